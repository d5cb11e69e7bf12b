// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's picture manager as a teacher uses it, under openbox: opened by
// the menu entry's command, a folder of photographs added through the folder
// dialog, a photograph dragged onto a cell, and the quiz started on the result.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "picture/JpegEncoder.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"

namespace fs = std::filesystem;

namespace {

const QString ManagerTitle = QStringLiteral("Sorvita – fotografie");

// Where the window's controls are in its client area (1180 x 820, the size it opens at).
constexpr QPoint AddPhotosAt{952, 22};
constexpr QPoint TryQuizAt{1128, 22};
constexpr QPoint FirstUnplacedAt{953, 72};
// The middle of a cell: seeds in rows, views in columns.
QPoint CellAt(int seed, int view)
{
    static constexpr int columns[] = {318, 441, 612, 783};
    return {columns[view], 129 + seed * 142};
}

void WritePhoto(const fs::path& file, int width, int height, QRgb colour)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = static_cast<std::uint8_t>(qRed(colour));
        pixels[i + 1] = static_cast<std::uint8_t>(qGreen(colour));
        pixels[i + 2] = static_cast<std::uint8_t>(qBlue(colour));
    }
    fs::create_directories(file.parent_path());
    WriteFileBytes(file.string(), EncodeJpeg(pixels.data(), width, height));
}

// The top-left corner of a shown window's client area on the screen.
QPoint ClientOrigin(const QString& title)
{
    const std::vector<XWindow> windows = WindowsTitled(title);
    return windows.empty() ? QPoint(-1, -1) : windows.front().frame.topLeft();
}

QRect CellArea(QPoint window, int seed, int view)
{
    return {window + CellAt(seed, view) - QPoint(50, 60), QSize(100, 120)};
}

constexpr QRgb Blue = qRgb(20, 40, 230);
constexpr QRgb Green = qRgb(30, 200, 30);
constexpr QRgb Marker = qRgb(0xd0, 0x10, 0x10);

class PictureManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(StartOpenbox(openbox)) << "openbox does not frame windows";
        // The folder the menu entry plays: the drawn demo, with one file that is not a JPEG.
        const fs::path folder = fs::path(home.path().toStdString()) / ".local/share/sorvita/obr";
        fs::create_directories(folder.parent_path());
        fs::copy(SORVITA_DEMO_FOLDER, folder, fs::copy_options::recursive);
        std::ofstream(folder / "2/1.jpg") << "Seeds\n";
        for (int seed = 0; seed < 20; ++seed)
            WritePhoto(photos / (std::to_string(seed) + "-3.jpg"), 1200, 1600, Blue);
        WritePhoto(photos / "pole.jpg", 400, 400, Green);
    }

    void TearDown() override
    {
        for (QProcess* program : {&quiz, &manager, &openbox}) {
            program->terminate();
            if (!program->waitForFinished(5000))
                program->kill();
            program->waitForFinished();
        }
    }

    bool StartManager()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        // "Vyzkoušet" finds the quiz on the PATH, as beside an installed tool.
        environment.insert(QStringLiteral("PATH"),
                           QFileInfo(QStringLiteral(SORVITA_BINARY)).absolutePath() + QLatin1Char(':')
                               + environment.value(QStringLiteral("PATH")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        manager.setProcessEnvironment(environment);
        manager.setProcessChannelMode(QProcess::ForwardedChannels);
        // The menu entry's command: Exec=sorvita-pictures.
        manager.start(QStringLiteral(SORVITA_PICTURES_BINARY), {});
        return manager.waitForStarted();
    }

    std::string Shot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "e2e-picture-manager", what); }

    QTemporaryDir home;
    const fs::path photos = fs::path(home.path().toStdString()) / "Fotky osiv";
    QProcess openbox;
    QProcess manager;
    QProcess quiz;
};

TEST_F(PictureManager, AddsPhotographsMarksDamageTakesADropAndTriesTheQuiz)
{
    ASSERT_TRUE(StartManager());
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(ManagerTitle); })) << Shot("no window");
    const QPoint window = ClientOrigin(ManagerTitle);

    // The file that is not a JPEG is framed in red; no photograph of ours shows yet.
    ASSERT_TRUE(WaitUntil([&] { return CountNear(GrabScreen(), CellArea(window, 1, 2), Marker) > 300; }))
        << Shot("no mark");
    const QRect grid(window + QPoint(0, 40), QSize(880, 660));
    EXPECT_LT(CountNear(GrabScreen(), grid, Blue), 50);
    const QRect summary(window + QPoint(0, 730), QSize(860, 30));
    const QImage summaryBefore = GrabScreen().copy(summary);

    // "Přidat fotky…": the folder dialog takes a typed path.
    Click(window + AddPhotosAt);
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Složka s fotkami")); }))
        << "window at " << window.x() << "," << window.y() << " " << Shot("no dialog");
    Type(QString::fromStdString(photos.string()));
    Keys({"Return"});

    // The progress shows in the title while the photographs are read: looked
    // for as often as a search of the titles allows (no screen grabs between),
    // since twenty photographs are read in a fraction of a second.
    bool progressSeen = false;
    int looks = 0;
    WaitUntil(
        [&] {
            progressSeen = !Xdo({"search", "--name", "přidávání [0-9]+/20$"}).isEmpty();
            // Now and then: done already, the photographs in the grid?
            return progressSeen || (++looks % 25 == 0 && CountNear(GrabScreen(), grid, Blue) > 4 * 2000);
        },
        60000);
    ASSERT_TRUE(
        WaitUntil([&] { return WindowVisible(ManagerTitle) && CountNear(GrabScreen(), grid, Blue) > 4 * 2000; }, 60000))
        << Shot("photographs not shown");
    EXPECT_TRUE(progressSeen);
    EXPECT_NE(GrabScreen().copy(summary), summaryBefore) << Shot("summary unchanged");
    EXPECT_GT(CountNear(GrabScreen(), CellArea(window, 0, 3), Blue), 2000);

    // pole.jpg follows no naming rule: listed, and dragged onto view 0 of seed 0.
    EXPECT_LT(CountNear(GrabScreen(), CellArea(window, 0, 0), Green), 50);
    const QPoint from = window + FirstUnplacedAt;
    const QPoint to = window + CellAt(0, 0);
    Xdo({"mousemove", QString::number(from.x()), QString::number(from.y())});
    Xdo({"mousedown", "1"});
    // A hand drags at a hand's pace: the drag starts on the first moves, and
    // the drop target sees the pointer rest over the cell before the release
    // (a slow build takes its time to enter the drag).
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        Xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
        std::this_thread::sleep_for(std::chrono::milliseconds(step == 1 ? 300 : 50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(WaitUntil([&] { return CountNear(GrabScreen(), CellArea(window, 0, 0), Green) > 2000; }))
        << Shot("drop not taken");
    EXPECT_TRUE(fs::exists(photos / "pole.jpg")); // the teacher's photograph is only read

    // "Vyzkoušet": the quiz on this folder shows seed 0's new photographs.
    Click(window + TryQuizAt);
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Start page")); }))
        << "the quiz did not start " << Shot("no quiz");
    Click(ClientOrigin(QStringLiteral("Start page")) + StartPageOkAt);
    ASSERT_TRUE(WaitUntil([] { return WindowVisible(QStringLiteral("Sorvita")); })) << Shot("no quiz window");
    const QPoint quizWindow = ClientOrigin(QStringLiteral("Sorvita"));
    ASSERT_TRUE(WaitUntil([&] { return GrabScreen().pixel(quizWindow + QPoint(100, 300)) == qRgb(255, 255, 255); }))
        << Shot("no intro panel");
    Keys({"Return"});
    const QRect view3(quizWindow + QPoint(600, 288), QSize(161, 289));
    const QRect view0(quizWindow + QPoint(152, 216), QSize(233, 233));
    EXPECT_TRUE(WaitUntil([&] {
        const QImage screen = GrabScreen();
        return CountNear(screen, view3, Blue) > 161 * 200 && CountNear(screen, view0, Green) > 100 * 100;
    })) << Shot("quiz without the new photographs");
}

} // namespace
