// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The unpacked package's menu entry, run as a desktop menu runs it: its Exec
// command, in an empty home folder, with the package's data folder as the only
// system one. It must play the packaged demo, or the user's own folder when
// there is one; started plainly it must still report the missing folder.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "picture/JpegDecoder.h"
#include "picture/SeedSlots.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

const QString Root = QStringLiteral(PACKAGE_ROOT);

// Visible top-level windows with exactly this title.
QStringList Windows(const QString& title)
{
    const QString ids = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"});
    return ids.isEmpty() ? QStringList() : ids.split('\n');
}

QPoint Origin(const QString& id)
{
    QPoint origin(-1, -1);
    for (const QString& line : Xdo({"getwindowgeometry", "--shell", id}).split('\n')) {
        if (line.startsWith("X="))
            origin.setX(line.mid(2).toInt());
        if (line.startsWith("Y="))
            origin.setY(line.mid(2).toInt());
    }
    return origin;
}

// The demo's view 3 pictures, decoded as the program decodes them.
std::vector<QImage> PackagedViewThree()
{
    std::vector<QImage> pictures;
    for (int seed = 0; seed < SeedCount; ++seed) {
        std::ifstream in((Root + "/usr/share/sorvita/obr/3/" + QString::number(seed) + ".jpg").toStdString(),
                         std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const JpegDecodeResult decoded = DecodeJpegRgb(bytes.data(), bytes.size());
        QImage image(decoded.pixels.data(), decoded.width, decoded.height, qsizetype{decoded.width} * 3,
                     QImage::Format_RGB888);
        pictures.push_back(image.copy());
    }
    return pictures;
}

// Mean difference per channel between a screen area and a picture drawn at
// its natural size at the area's corner.
double Difference(const QImage& screen, QPoint at, const QImage& picture)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            const QRgb s = screen.pixel(at + QPoint(x, y));
            const QRgb p = picture.pixel(x, y);
            sum += std::abs(qRed(s) - qRed(p)) + std::abs(qGreen(s) - qGreen(p)) + std::abs(qBlue(s) - qBlue(p));
            count += 3;
        }
    }
    return sum / count;
}

class MenuCommand : public ::testing::Test {
protected:
    QTemporaryDir home;
    QProcess program;
    QPoint quiz;

    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // The command of the packaged menu entry, its program taken from the package.
    static QStringList MenuArguments()
    {
        QFile entry(Root + "/usr/share/applications/" SORVITA_APP_ID ".desktop");
        if (!entry.open(QIODevice::ReadOnly))
            return {};
        QTextStream text(&entry);
        while (!text.atEnd()) {
            const QString line = text.readLine();
            if (line.startsWith("Exec=sorvita"))
                return line.mid(int(sizeof "Exec=sorvita") - 1).split(' ', Qt::SkipEmptyParts);
        }
        return {};
    }

    void Start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_DIRS", Root + "/usr/share");
        environment.insert("LANG", "C.UTF-8");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path()); // where desktop menus start programs
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(Root + "/usr/bin/sorvita", arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    // The start page comes first, with no error report before it: the quiz
    // window is still hidden, so a window titled "Sorvita" is the report.
    void ExpectStartPageWithoutReport()
    {
        ASSERT_TRUE(WaitUntil([] { return !Windows("Start page").isEmpty() || !Windows("Sorvita").isEmpty(); }));
        ASSERT_TRUE(Windows("Sorvita").isEmpty()) << "an error report came before the start page";
        const QPoint start = Origin(Windows("Start page").front());
        Click(start + QPoint(24 + 248 + 37, 24 + 72 + 12)); // OK
        ASSERT_TRUE(WaitUntil([] { return !Windows("Sorvita").isEmpty(); })) << "no quiz window";
        quiz = Origin(Windows("Sorvita").front());
        ASSERT_TRUE(WaitUntil([&] { return GrabScreen().pixel(quiz + QPoint(100, 300)) == qRgb(255, 255, 255); }))
            << "no intro panel";
        Xdo({"key", "Return"}); // Start
    }

    QPoint ViewThree() const
    {
        const PictureBox& box = SeedSlots[3];
        return quiz + QPoint(box.left, box.top);
    }
};

TEST_F(MenuCommand, PlaysThePackagedDemoForAnEmptyHome)
{
    const QStringList arguments = MenuArguments();
    ASSERT_EQ(arguments, QStringList{"--find-pictures"});
    const std::vector<QImage> demo = PackagedViewThree();
    Start(arguments);
    ExpectStartPageWithoutReport();

    // The view 3 slot shows the demo's seed 0, nearer to it than to any other seed.
    int best = -1;
    ASSERT_TRUE(WaitUntil([&] {
        const QImage screen = GrabScreen();
        double nearest = std::numeric_limits<double>::max();
        for (int seed = 0; seed < SeedCount; ++seed) {
            const double difference = Difference(screen, ViewThree(), demo[static_cast<std::size_t>(seed)]);
            if (difference < nearest) {
                nearest = difference;
                best = nearest < 8 ? seed : -1;
            }
        }
        return best >= 0;
    })) << "the demo's pictures are not shown";
    EXPECT_EQ(best, 0);
    EXPECT_EQ(Windows("Sorvita").size(), 1) << "an error report beside the quiz window";
}

TEST_F(MenuCommand, PlaysTheUsersOwnFolder)
{
    const std::filesystem::path data = std::filesystem::path(home.path().toStdString()) / ".local/share/sorvita";
    std::filesystem::create_directories(data);
    MakeTestPictureFolder(data.string());
    Start(MenuArguments());
    ExpectStartPageWithoutReport();

    // The test pictures' red names the seed.
    ASSERT_TRUE(WaitUntil([&] {
        const QRgb p = GrabScreen().pixel(ViewThree() + QPoint(5, 5));
        return std::abs(qGreen(p) - ColourOf(0, 3).green) <= 4 && SeedOfRed(qRed(p)) == 0;
    })) << "seed 0 of the user's folder is not shown";
    EXPECT_EQ(Windows("Sorvita").size(), 1) << "an error report beside the quiz window";
}

TEST_F(MenuCommand, StartedPlainlyItStillReportsTheMissingFolder)
{
    // The user's folder is there, but only the option looks for it.
    const std::filesystem::path data = std::filesystem::path(home.path().toStdString()) / ".local/share/sorvita";
    std::filesystem::create_directories(data);
    MakeTestPictureFolder(data.string());
    Start({});
    ASSERT_TRUE(WaitUntil([] { return !Windows("Sorvita").isEmpty(); })) << "no error report";
    EXPECT_TRUE(Windows("Start page").isEmpty()) << "the start page came before the error report";
}

} // namespace
