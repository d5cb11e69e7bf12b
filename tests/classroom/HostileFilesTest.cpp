// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files in a class folder that are not what they claim: each is listed with
// its reason, the good ones are still merged, nothing is written into the
// folder, and nothing waits.
#include <functional>
#include <random>
#include <string>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "classroom/ClassFolder.h"
#include "classroom/ExportFile.h"
#include "tests/classroom/ClassFixtures.h"

namespace {

std::vector<AnswerRow> GoodRows(const char* id)
{
    // One beginner run with one wrong answer; the other seeds count as right, so a whole export of
    // it gives 39 answers.
    return RowsOf(PlayedRun{id, "2026-11-02T08:00:00.000Z", false, {{17, "Oves nahý"}}});
}

// An export whose line `line` (from 1, the header being line 1) is replaced.
std::string WithLine(int line, const std::string& text)
{
    // The header and then one line per answer, each ended by CRLF.
    std::string csv = CurrentExport(GoodRows("h"), "Hana");
    std::size_t at = 0;
    // Skips line - 1 line ends; the requested line must exist in the export.
    for (int i = 1; i < line; ++i)
        at = csv.find('\n', at) + 1;
    const std::size_t end = csv.find('\n', at) + 1;
    // The replacement keeps a CRLF ending, so every other line keeps its number.
    return csv.replace(at, end - at, text + "\r\n");
}

void Junk(const QString& path)
{
    // A fixed seed makes the junk the same in every run of the test.
    std::mt19937 random(7);
    QByteArray bytes(100'000, '\0');
    // Each 32-bit value is cut down to one byte.
    for (char& c : bytes)
        c = static_cast<char>(random());
    WriteBytes(path, bytes);
}

void Newer(const QString& path)
{
    // A valid history first, so that the version mark set below is the only thing wrong.
    WriteHistory(path, GoodRows("n"));
    {
        // The block ends this QSqlDatabase object before removeDatabase, which Qt expects to find
        // no handle still in use for the connection name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path);
        db.open();
        // A user_version the reader doesn't know must make it refuse the file as coming from a
        // newer version.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
}

void Damaged(const QString& path)
{
    WriteHistory(path, GoodRows("d"));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    // Read only to learn the size; the position then moves back to byte 100.
    const QByteArray bytes = file.readAll();
    // The header stays; the pages after it are overwritten.
    file.seek(100);
    // 100 bytes is the size of SQLite's file header, so the file still begins like a database
    // while nothing after it is valid.
    file.write(QByteArray(static_cast<int>(bytes.size()) - 100, '\x5a'));
}

// One hostile file: how to make it, and the problem line, reason text and answer count expected
// from reading it.
struct HostileCase {
    const char* name;
    std::function<void(const QString&)> make;
    std::int64_t line; ///< 0: the whole file is refused
    // A fragment of the expected problem text, matched with contains.
    const char* reason;
    int answers; ///< taken from it
};

// Lets gtest print a case by its file name instead of its raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, ListedWithItsReasonTheRestMerged)
{
    QTemporaryDir folder;
    // A good export beside the hostile one shows that a bad file doesn't stop the rest being
    // merged.
    WriteText(folder.filePath(QStringLiteral("good.csv")), CurrentExport(GoodRows("g"), "Gustav"));
    const QString path = folder.filePath(QString::fromUtf8(GetParam().name));
    GetParam().make(path);
    // Taken after both files exist, so any file the reader creates or changes, such as a journal,
    // shows up as a difference.
    const auto before = FolderSnapshot(folder.path());

    const ClassData data = ReadClassFolder(folder.path());

    EXPECT_EQ(FolderSnapshot(folder.path()), before) << "something was written into the folder";
    ASSERT_EQ(data.files.size(), 2U);
    // The order of data.files isn't assumed; the good entry is picked by its folder-relative path.
    const ClassFile& good = data.files[0].path == QLatin1String("good.csv") ? data.files[0] : data.files[1];
    // Compared by address, so bad is whichever entry good is not.
    const ClassFile& bad = &good == &data.files[0] ? data.files[1] : data.files[0];
    EXPECT_EQ(good.answers, 39);
    EXPECT_TRUE(good.problems.empty());
    ASSERT_FALSE(bad.problems.empty()) << GetParam().name;
    EXPECT_EQ(bad.problems[0].line, GetParam().line);
    EXPECT_TRUE(bad.problems[0].text.contains(QString::fromUtf8(GetParam().reason)))
        << bad.problems[0].text.toStdString();
    EXPECT_EQ(bad.answers, GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        HostileCase{"huge.csv",
                    [](const QString& p) {
                        QFile f(p);
                        f.open(QIODevice::WriteOnly);
                        // Sets a 1 GiB size without writing data; the reader must refuse it by
                        // size, against its 64 MB limit, before reading it.
                        f.resize(std::int64_t{1} << 30);
                    },
                    0, "větší než 64 MB", 0},
        HostileCase{"junk.csv", Junk, 0, "není to export Sorvity", 0},
        HostileCase{"junk.sqlite", Junk, 0, "poškozený", 0},
        HostileCase{"empty.csv", [](const QString& p) { WriteBytes(p, {}); }, 0, "prázdný soubor", 0},
        HostileCase{"fifo.csv", [](const QString& p) { ::mkfifo(p.toUtf8().constData(), 0600); }, 0,
                    "není to obyčejný soubor", 0},
        HostileCase{"utf8.csv",
                    [](const QString& p) {
                        WriteText(p,
                                  WithLine(5,
                                           "Hana;h;2026-11-02T08:00:00.000Z;beginner;full;4;3;x;\xC3\x28;0;1;~;"
                                           "2026-11-02T08:00:12.000Z"));
                    },
                    5, "není text v UTF-8", 38},
        HostileCase{"long.csv",
                    [](const QString& p) {
                        WriteText(p,
                                  WithLine(7,
                                           "Hana;h;2026-11-02T08:00:00.000Z;beginner;full;6;5;x;"
                                               + std::string(1'000'000, 'x') + ";0;1;~;2026-11-02T08:00:18.000Z"));
                    },
                    7, "delší než 128 KiB", 38},
        HostileCase{"fields.csv", [](const QString& p) { WriteText(p, WithLine(3, "Hana;h;1;2")); }, 3,
                    "má 4 polí, záhlaví 13", 38},
        HostileCase{"seed.csv",
                    [](const QString& p) {
                        // Seed 39 lies outside 0 to SeedCount - 1, so the line is refused as
                        // naming an unknown seed.
                        WriteText(p,
                                  WithLine(2,
                                           "Hana;h;2026-11-02T08:00:00.000Z;beginner;full;1;39;x;x;0;1;~;"
                                           "2026-11-02T08:00:03.000Z"));
                    },
                    2, "neznámé číslo semínka", 38},
        HostileCase{"quote.csv", [](const QString& p) { WriteText(p, CurrentExport(GoodRows("q"), "Q") + "Q;\"q;x"); },
                    41, "uvozovky", 39},
        HostileCase{"newer.sqlite", Newer, 0, "novější verze", 0},
        HostileCase{"damaged.sqlite", Damaged, 0, "poškozený", 0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // A test name is the file's stem, with "History" added for .sqlite files, so junk.csv and
        // junk.sqlite get distinct names and no name holds a dot.
        std::string name = info.param.name;
        return name.substr(0, name.find('.')) + (name.ends_with(".sqlite") ? "History" : "");
    });

TEST(HostileFiles, ProblemsOfAMillionBadLinesAreCountedNotKept)
{
    QTemporaryDir folder;
    // A header and no rows, then lines whose 2 fields don't match the header's 13.
    std::string csv = CurrentExport({}, "");
    for (int i = 0; i < 200'000; ++i)
        csv += "x;y\r\n";
    WriteText(folder.filePath(QStringLiteral("bad.csv")), csv);
    const ClassData data = ReadClassFolder(folder.path());
    ASSERT_EQ(data.files.size(), 1U);
    // Only the first ListedProblems problems are stored and the rest merely counted, so memory
    // stays bounded however many lines are bad.
    EXPECT_EQ(data.files[0].problems.size(), ListedProblems);
    EXPECT_EQ(data.files[0].unlisted, 200'000 - static_cast<std::int64_t>(ListedProblems));
}

TEST(HostileFiles, MergingStopsAtItsBoundAndSaysWhere)
{
    // The merger takes at most 50 answers in all, across every file added.
    ClassMerger merger(50);
    for (const char* id : {"a", "b"}) {
        FileAnswers file;
        file.file.path = QString::fromLatin1(id) + QStringLiteral(".csv");
        // Reads the export text into file, filling its answers and problems, before the merger
        // takes it.
        ReadExport(CurrentExport(GoodRows(id), id), file);
        merger.Add(std::move(file));
    }
    const ClassData data = merger.Take();
    // The first file's 39 and 11 of the second fill the bound exactly.
    EXPECT_EQ(data.answers.size(), 50U);
    EXPECT_TRUE(data.files[0].problems.empty());
    // Only the file at which the bound was reached gets the problem.
    ASSERT_EQ(data.files[1].problems.size(), 1U);
    EXPECT_TRUE(data.files[1].problems[0].text.contains(QStringLiteral("víc než 50 odpovědí")));
}

TEST(HostileFiles, AMissingFolderIsSaidAndNothingRead)
{
    // A missing folder is reported in folderProblem, not as a problem of some file.
    const ClassData data = ReadClassFolder(QStringLiteral("/nonexistent/třída"));
    EXPECT_TRUE(data.answers.empty());
    EXPECT_TRUE(data.folderProblem.contains(QStringLiteral("neexistuje"))) << data.folderProblem.toStdString();
}

TEST(HostileFiles, ALeftOverWalIsReadAndLeftAsItWas)
{
    // The live database sits in another folder, so only the copies are in the class folder.
    QTemporaryDir elsewhere;
    const QString live = elsewhere.filePath(QStringLiteral("history.sqlite"));
    WriteHistory(live, GoodRows("w"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite"));
    {
        // A copy taken while the quiz ran: its last answers are still in the -wal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("live"));
        db.setDatabaseName(live);
        ASSERT_TRUE(db.open());
        // With automatic checkpoints off, the update below stays in the -wal file instead of being
        // moved into the main file.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("UPDATE answers SET answer = 'Len setý' WHERE seed = 0")));
        // Both copies are made while the connection is still open, so the copied main file lacks
        // the update and only the copied -wal holds it.
        ASSERT_TRUE(QFile::copy(live, path));
        ASSERT_TRUE(QFile::copy(live + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("live"));
    const auto before = FolderSnapshot(folder.path());
    const ClassData data = ReadClassFolder(folder.path());
    // Reading must neither checkpoint the copied -wal into the main file nor leave new files such
    // as a -shm beside it.
    EXPECT_EQ(FolderSnapshot(folder.path()), before) << "the copy handed in was changed";
    ASSERT_EQ(data.answers.size(), 39U);
    // Answers refer to their text by index into data.texts; this text can only have come from the
    // copied -wal.
    EXPECT_EQ(data.texts[static_cast<std::size_t>(data.answers[0].text)], "Len setý");
}

} // namespace
