// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program plays a whole run under strace: it must read its picture
// folder and nothing else of the folder it is started in, open every picture
// read-only, write and create no file but its history (the SQLite file and
// SQLite's -wal, -shm and -journal files beside it, in the user's data
// folder), start no other program and open no network socket.
//
// Qt and fontconfig would otherwise act on their own, so the environment
// keeps them from it: XDG_RUNTIME_DIR names an existing private folder (Qt
// makes one in /tmp when unset), DBUS_SESSION_BUS_ADDRESS=disabled: keeps
// libdbus from starting a session bus with dbus-launch (Qt asks the bus for
// the accessibility bus), and XDG_CACHE_HOME and XDG_CONFIG_HOME point at
// empty folders, so that no user cache or setting of the machine's takes part.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// The calls that could write, create, start a program or reach a network.
const char* const TracedCalls = "execve,open,openat,openat2,creat,mkdir,mkdirat,mknod,mknodat,rename,renameat,"
                                "renameat2,unlink,unlinkat,rmdir,link,linkat,symlink,symlinkat,truncate,ftruncate,"
                                "chmod,fchmod,fchmodat,socket,memfd_create";

struct Call {
    QString name;
    QString args;
    QString result;

    QString Path() const
    {
        static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
        const auto match = quoted.match(args);
        return match.hasMatch() ? match.captured(1) : QString();
    }
    // The file behind the call's first argument when that is a descriptor
    // (strace -y writes it as 7</path>).
    QString DescriptorPath() const
    {
        static const QRegularExpression descriptor(QStringLiteral("^\\d+<([^>]*)>"));
        const auto match = descriptor.match(args);
        return match.hasMatch() ? match.captured(1) : QString();
    }
    bool Succeeded() const { return !result.startsWith(QLatin1Char('-')); }
    bool OpensForWriting() const
    {
        static const QRegularExpression writing(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE"));
        QString flags = args;
        flags.remove(QRegularExpression(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"")));
        return writing.match(flags).hasMatch();
    }
};

// strace's lines, with a call that another thread interrupted put together
// again from its "unfinished" and "resumed" halves.
std::vector<Call> ReadTrace(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral("^(\\d+)\\s+(.*)$"));
    static const QRegularExpression resumed(QStringLiteral("^<\\.\\.\\. \\w+ resumed>(.*)$"));
    static const QRegularExpression complete(QStringLiteral("^(\\w+)\\((.*)\\)\\s+= (.*)$"));
    std::map<QString, QString> pending;
    std::vector<Call> calls;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto parts = line.match(raw);
        if (!parts.hasMatch())
            continue;
        const QString pid = parts.captured(1);
        QString text = parts.captured(2);
        if (text.endsWith(QLatin1String(" <unfinished ...>"))) {
            pending[pid] = text.chopped(17);
            continue;
        }
        if (const auto rest = resumed.match(text); rest.hasMatch())
            text = pending[pid] + rest.captured(1);
        if (const auto call = complete.match(text); call.hasMatch())
            calls.push_back({call.captured(1), call.captured(2), call.captured(3)});
    }
    return calls;
}

class SystemCalls : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir aside; // the trace and the libraries' folders: the program's folder holds only obr
    QProcess program;
    QString tracePath;
    QString runtimeDir;
    QString dataHome;    // the user's data folder, where the history goes
    QString historyPath; // the one file the program may write, with its journals beside it

    bool IsHistoryFile(const QString& path) const
    {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (path == historyPath + QLatin1String(suffix))
                return true;
        }
        return false;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MakeTestPictureFolder(dir.path().toStdString());
        ASSERT_TRUE(aside.isValid());
        runtimeDir = aside.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtimeDir));
        QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* empty : {"cache", "config"})
            ASSERT_TRUE(QDir().mkpath(aside.filePath(QLatin1String(empty))));
        dataHome = aside.filePath(QStringLiteral("data"));
        historyPath = dataHome + QStringLiteral("/sorvita/history.sqlite");
        BindSeedNameLetters();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), aside.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), aside.filePath(QStringLiteral("config")));
        // The history's default place, in a data folder of the test's own.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.remove(QStringLiteral("SORVITA_HISTORY"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        // A sanitizer build's leak check cannot run under ptrace; the other tests run it.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(dir.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        tracePath = aside.filePath(QStringLiteral("trace.log"));
        program.start(QStringLiteral("strace"),
                      {"-f", "-qq", "-y", "--seccomp-bpf", "-s", "512", "-e",
                       QString::fromLatin1("trace=") + TracedCalls, "-e", "signal=none", "-o", tracePath, "--",
                       QStringLiteral(SORVITA_BINARY)});
        ASSERT_TRUE(program.waitForStarted());
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            // strace leaves its program running when it is killed itself.
            for (const XWindow& window : WindowsTitled(QStringLiteral("Start page"), false))
                CloseWindow(window.id);
            if (!program.waitForFinished(WaitMs))
                program.kill();
            program.waitForFinished();
        }
    }

    // Advanced mode, every name typed right, then Konec.
    void PlayOneRun()
    {
        QPoint start = WindowOrigin(QStringLiteral("Start page"));
        ASSERT_GE(start.x(), 0) << "no start page";
        Click(start + StartPageAdvancedAt);
        Click(start + StartPageOkAt);
        const QPoint quiz = WindowOrigin(QStringLiteral("Sorvita"));
        ASSERT_GE(quiz.x(), 0) << "no quiz window";
        ASSERT_TRUE(WaitUntil([&] { return IntroPanelShown(quiz); })) << "no intro panel";
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return !IntroPanelShown(quiz); })) << "intro panel stays";
        Click(quiz + QuizAnswerAt);
        std::int32_t seed = -1;
        for (int k = 1; k <= SeedCount; ++k) {
            seed = WaitForNewSeed(quiz, seed);
            ASSERT_GE(seed, 0) << "no seed shown at " << k;
            const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
            Type(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            Keys({"Return"});
        }
        ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Start page")); })) << "no results";
        start = WindowOrigin(QStringLiteral("Start page"));
        Click(start + StartPageKonecAt);
        ASSERT_TRUE(program.waitForFinished(WaitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
};

std::set<QString> PictureFiles()
{
    std::set<QString> files;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        for (const std::string& path : SeedPicturePaths(seed))
            files.insert(QString::fromStdString(path));
    }
    return files;
}

TEST_F(SystemCalls, WholeRunReadsOnlyItsPicturesWritesOnlyItsHistoryAndOpensNoNetworkSocket)
{
    ASSERT_NO_FATAL_FAILURE(PlayOneRun());
    const std::vector<Call> calls = ReadTrace(tracePath);
    ASSERT_FALSE(calls.empty()) << "no trace in " << tracePath.toStdString();

    static const QRegularExpression opening(QStringLiteral("^(open|openat|openat2|creat)$"));
    static const QRegularExpression changing(
        QStringLiteral("^(creat|mkdir|mkdirat|mknod|mknodat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|"
                       "linkat|symlink|symlinkat|truncate|ftruncate|chmod|fchmod|fchmodat|memfd_create)$"));
    std::set<QString> picturesOpened;
    int programsStarted = 0;
    bool historyOpenedForWriting = false;
    for (const Call& call : calls) {
        const QString text = call.name + "(" + call.args + ") = " + call.result;
        if (call.name == QLatin1String("execve")) {
            EXPECT_EQ(++programsStarted, 1) << "starts another program: " << text.toStdString();
        }
        if (call.name == QLatin1String("socket")) {
            EXPECT_FALSE(call.args.startsWith(QLatin1String("AF_INET"))) << "network socket: " << text.toStdString();
        }
        // Qt makes sure that its runtime folder exists; the one it is given does.
        const bool runtimeCheck = call.name == QLatin1String("mkdir") && call.Path() == runtimeDir
            && call.result.contains(QLatin1String("EEXIST"));
        // The history: its folder made, SQLite's files beside it sized and removed.
        const bool historyFolder = call.name.startsWith(QLatin1String("mkdir"))
            && (call.Path() == dataHome || call.Path() == QFileInfo(historyPath).path());
        const bool historyChange = IsHistoryFile(call.DescriptorPath())
            || (call.name.startsWith(QLatin1String("unlink")) && IsHistoryFile(call.Path())
                && call.Path() != historyPath);
        if (changing.match(call.name).hasMatch() && !runtimeCheck && !historyFolder && !historyChange)
            ADD_FAILURE() << "changes the file system: " << text.toStdString();
        if (!opening.match(call.name).hasMatch())
            continue;
        const QString path = call.Path();
        if (IsHistoryFile(path)) {
            historyOpenedForWriting = historyOpenedForWriting || (call.OpensForWriting() && call.Succeeded());
            continue;
        }
        EXPECT_FALSE(call.OpensForWriting()) << text.toStdString();
        if (path.startsWith(QLatin1String("obr/"))) {
            EXPECT_TRUE(call.args.contains(QLatin1String("O_RDONLY"))) << text.toStdString();
            if (call.Succeeded())
                picturesOpened.insert(path);
        } else if (!path.startsWith(QLatin1Char('/')) && call.Succeeded()) {
            ADD_FAILURE() << "reads outside its picture folder: " << text.toStdString();
        }
    }
    // A whole run shows every picture the folder holds, and nothing else of it.
    EXPECT_EQ(picturesOpened, PictureFiles());
    // The answers went to the history in the user's data folder, the owner's alone.
    EXPECT_TRUE(historyOpenedForWriting) << "the history was never written";
    const QFileInfo history(historyPath);
    EXPECT_TRUE(history.exists() && history.size() > 0) << historyPath.toStdString();
    EXPECT_EQ(history.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
}

} // namespace
