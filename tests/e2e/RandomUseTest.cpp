// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded stream of random clicks and keys over both windows of the real
// program, first on a sound picture folder and then on a damaged one. After
// every event the program must still answer; every error box it shows must be
// one of the reports its damaged files give; closing a window ends it with
// exit code 0, and it is started again. The seed is printed, and
// SORVITA_RANDOM_SEED replays a run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "gui/ErrorReport.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/HostileFolder.h"
#include "tests/support/TestPictureFolder.h"

namespace {

const QString QuizTitle = QStringLiteral("Sorvita");
const QString StartPageTitle = QStringLiteral("Start page");
// The error report's title: the program file's name, "sorvita".
const QString ErrorBoxTitle = QStringLiteral("sorvita");

// SORVITA_RANDOM_EVENTS plays longer, or shorter.
int EventsPerFolder()
{
    const char* given = std::getenv("SORVITA_RANDOM_EVENTS");
    return given ? std::atoi(given) : 1500;
}

// Keys a user may press anywhere; the Czech letters are bound by BindSeedNameLetters.
const QStringList RandomKeys = {
    "Return", "KP_Enter", "space",  "Escape", "Tab",    "ISO_Left_Tab", "Up",     "Down",   "Left",
    "Right",  "Home",     "End",    "Prior",  "Next",   "BackSpace",    "Delete", "a",      "k",
    "o",      "S",        "z",      "aacute", "eacute", "iacute",       "yacute", "ccaron", "Ccaron",
    "ecaron", "ncaron",   "rcaron", "Rcaron", "scaron", "zcaron",       "Zcaron",
};

unsigned SeedOfThisRun()
{
    if (const char* given = std::getenv("SORVITA_RANDOM_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

// The dark pixels of a text, within `area` of an image: where they lie and
// which they are. The error box's text is black on grey, its icon red.
struct Ink {
    QRect bounds;
    QImage mask; ///< bounds-sized, white where the text is dark
};

Ink InkOf(const QImage& image, const QRect& area)
{
    QRect bounds;
    const QRect inside = area.intersected(image.rect());
    auto dark = [&image](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110;
    };
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (dark(x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    Ink ink{bounds, QImage(bounds.size(), QImage::Format_Mono)};
    ink.mask.fill(0);
    for (int y = 0; y < bounds.height(); ++y) {
        for (int x = 0; x < bounds.width(); ++x)
            ink.mask.setPixel(x, y, dark(bounds.left() + x, bounds.top() + y) ? 1 : 0);
    }
    return ink;
}

// A text as a label draws it, in the application's font.
Ink InkOfText(const QString& text)
{
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 16, metrics.height() + 16, QImage::Format_RGB32);
    image.fill(qRgb(239, 239, 239));
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(8, 8 + metrics.ascent(), text);
    }
    return InkOf(image, image.rect());
}

bool DarkAt(const Ink& ink, int x, int y)
{
    return x >= 0 && y >= 0 && x < ink.mask.width() && y < ink.mask.height() && ink.mask.pixelIndex(x, y) == 1;
}

// How far two inks are from showing the same text: the pixels dark in one
// and not in the other, at the best of a few shifts. The same text differs
// by a pixel of anti-aliasing at most; one other digit by twenty or more.
int Mismatch(const Ink& a, const Ink& b)
{
    if (a.bounds.isEmpty() || b.bounds.isEmpty())
        return 1 << 20;
    constexpr int Shift = 2;
    const int width = std::max(a.mask.width(), b.mask.width()) + Shift;
    const int height = std::max(a.mask.height(), b.mask.height()) + Shift;
    int best = 1 << 20;
    for (int dy = -Shift; dy <= Shift; ++dy) {
        for (int dx = -Shift; dx <= Shift; ++dx) {
            int differing = 0;
            for (int y = -Shift; y < height; ++y) {
                for (int x = -Shift; x < width; ++x)
                    differing += DarkAt(a, x, y) != DarkAt(b, x - dx, y - dy);
            }
            best = std::min(best, differing);
        }
    }
    return best;
}

// Dark pixels two renderings of the same text may differ by.
constexpr int MatchTolerance = 4;

class RandomUse : public ::testing::Test {
protected:
    unsigned seed = SeedOfThisRun();
    std::mt19937 random{seed};
    QTemporaryDir dir;
    QProcess program;
    std::set<QString> allowedBoxTexts;
    std::set<unsigned long> boxesRead; ///< of the program running now
    int boxesReadInAll = 0;
    std::map<QString, int> boxesSeen;
    int starts = 0;
    unsigned long pinged = 0; ///< the window that answered last

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        std::printf("random seed %u (SORVITA_RANDOM_SEED=%u replays it)\n", seed, seed);
        BindSeedNameLetters();
        program.setWorkingDirectory(dir.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // QProcess learns of the end only when asked.
    bool Ended() { return program.state() == QProcess::NotRunning || program.waitForFinished(0); }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    std::vector<XWindow> ProgramWindows(bool onlyViewable)
    {
        return WindowsTitled(QStringList{QuizTitle, StartPageTitle, ErrorBoxTitle}, onlyViewable);
    }

    void Launch()
    {
        program.start(QStringLiteral(SORVITA_BINARY), {});
        ASSERT_TRUE(program.waitForStarted());
        ++starts;
        boxesRead.clear(); // a new client may be given the window ids of the last
        pinged = 0;
        ASSERT_TRUE(WaitUntil([this] { return !ProgramWindows(true).empty(); })) << "no window after a start";
    }

    // A program that ended must have ended well: it is then started again.
    void RelaunchIfEnded()
    {
        if (!Ended())
            return;
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed";
        ASSERT_EQ(program.exitCode(), 0);
        ASSERT_NO_FATAL_FAILURE(Launch());
    }

    // Whether the program serves its event loop. The window that answered
    // last is asked first; then the windows on screen, as Qt also keeps an
    // untitled helper window that never answers.
    bool ProgramAnswers()
    {
        return WaitUntil([this] {
            if (Ended())
                return true;
            if (Answers(pinged, 1000))
                return true;
            std::vector<XWindow> windows = ProgramWindows(true);
            const std::vector<XWindow> hidden = ProgramWindows(false);
            windows.insert(windows.end(), hidden.begin(), hidden.end());
            const auto answering = std::find_if(windows.begin(), windows.end(),
                                                [](const XWindow& window) { return Answers(window.id, 1000); });
            if (answering == windows.end())
                return false;
            pinged = answering->id;
            return true;
        });
    }

    // Lets the program take the event in, paint, and show any report that
    // waits for the paint: each round trip lets its event loop go round once.
    bool Settle()
    {
        for (int i = 0; i < 3; ++i) {
            if (!ProgramAnswers())
                return false;
        }
        return true;
    }

    // Reads every error box on screen once, from the screen: its text is
    // the allowed report whose rendering matches its ink, pixel for pixel
    // but for a few; the row of its button is left out.
    void ReadErrorBoxes()
    {
        for (const XWindow& box : WindowsTitled(ErrorBoxTitle)) {
            if (boxesRead.count(box.id))
                continue;
            boxesRead.insert(box.id);
            ++boxesReadInAll;
            RaiseWindow(box.id);
            // A box just mapped may not be painted yet: look again for a while.
            QString best;
            int bestMismatch = 1 << 20;
            QImage shot;
            WaitUntil(
                [&] {
                    if (!Settle())
                        return true;
                    shot = GrabScreen();
                    best = NearestReport(shot, box.frame, &bestMismatch);
                    return bestMismatch <= MatchTolerance;
                },
                2000);
            if (bestMismatch <= MatchTolerance) {
                ++boxesSeen[best];
            } else {
                ++boxesSeen[QStringLiteral("(unexpected)")];
                const QString boxShot = QStringLiteral("%1/random-box-%2-%3.png")
                                            .arg(QStringLiteral(FAILURE_SHOT_DIR))
                                            .arg(seed)
                                            .arg(boxesReadInAll);
                shot.copy(box.frame).save(boxShot);
                ADD_FAILURE() << "an error box with none of the reports: " << boxShot.toStdString() << " (nearest "
                              << best.toStdString() << ", " << bestMismatch << " pixels off)";
            }
        }
    }

    // The allowed report whose rendering matches the box's ink best.
    QString NearestReport(const QImage& shot, const QRect& box, int* mismatch)
    {
        const Ink ink = InkOf(shot, QRect(box.left() + 48, box.top(), box.width() - 48, box.height() - 40));
        QString best;
        *mismatch = 1 << 20;
        for (const QString& allowed : allowedBoxTexts) {
            const int off = Mismatch(ink, InkOfText(allowed));
            if (off < *mismatch) {
                *mismatch = off;
                best = allowed;
            }
        }
        return best;
    }

    std::string Snapshot(const char* what)
    {
        const QString path = QStringLiteral("%1/random-%2-%3.png")
                                 .arg(QStringLiteral(FAILURE_SHOT_DIR), QLatin1String(what), QString::number(seed));
        GrabScreen().save(path);
        return path.toStdString();
    }

    void ClickSomewhere()
    {
        const std::vector<XWindow> windows = ProgramWindows(true);
        if (windows.empty() || Pick(8) == 0) {
            FastClick(QPoint(Pick(1024), Pick(768)));
            return;
        }
        const QRect frame = windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))].frame;
        FastClick(frame.topLeft() + QPoint(Pick(std::max(1, frame.width())), Pick(std::max(1, frame.height()))));
    }

    void TypeSeedName()
    {
        const std::string_view name = SeedNames[static_cast<std::size_t>(Pick(SeedCount))];
        FastType(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        FastKey(Pick(2) == 0 ? QStringLiteral("Return") : QStringLiteral("Tab"));
    }

    void CloseSomeWindow()
    {
        const std::vector<XWindow> windows = ProgramWindows(true);
        if (!windows.empty())
            CloseWindow(windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))].id);
    }

    void RandomEvent()
    {
        const int kind = Pick(1000);
        if (kind < 450)
            FastKey(RandomKeys[Pick(static_cast<int>(RandomKeys.size()))]);
        else if (kind < 900)
            ClickSomewhere();
        else if (kind < 995)
            TypeSeedName();
        else
            CloseSomeWindow();
    }

    void Play(int events)
    {
        ASSERT_NO_FATAL_FAILURE(Launch());
        for (int i = 0; i < events; ++i) {
            SCOPED_TRACE("random seed " + std::to_string(seed) + ", event " + std::to_string(i));
            ASSERT_NO_FATAL_FAILURE(RelaunchIfEnded());
            ASSERT_NO_FATAL_FAILURE(ReadErrorBoxes());
            RandomEvent();
            ASSERT_TRUE(Settle()) << "the program does not answer: " << Snapshot("no-answer");
        }
        ASSERT_NO_FATAL_FAILURE(RelaunchIfEnded());
        ASSERT_NO_FATAL_FAILURE(Quit());
    }

    // Told to quit: the error boxes closed, then the start page or the quiz
    // window closed, as the user would.
    void Quit()
    {
        ASSERT_TRUE(WaitUntil([this] {
            ReadErrorBoxes();
            for (const XWindow& box : WindowsTitled(ErrorBoxTitle))
                CloseWindow(box.id);
            if (!Settle())
                return false;
            return WindowsTitled(ErrorBoxTitle).empty();
        })) << "an error box does not close";
        for (const QString& title : {StartPageTitle, QuizTitle}) {
            for (const XWindow& window : WindowsTitled(title, false))
                CloseWindow(window.id);
        }
        ASSERT_TRUE(program.waitForFinished(WaitMs)) << "the program does not quit";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    void PrintSummary(const char* folder)
    {
        std::printf("%s folder: %d starts, %d error boxes read\n", folder, starts, boxesReadInAll);
        for (const auto& [text, count] : boxesSeen)
            std::printf("  %dx %s\n", count, text.toUtf8().constData());
    }
};

TEST_F(RandomUse, SoundFolderShowsNoErrorAndDamagedFolderOnlyItsReports)
{
    MakeTestPictureFolder(dir.path().toStdString());
    ASSERT_NO_FATAL_FAILURE(Play(EventsPerFolder()));
    PrintSummary("sound");
    EXPECT_TRUE(boxesSeen.empty());

    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("obr"))).removeRecursively());
    starts = 0;
    boxesReadInAll = 0;
    boxesSeen.clear();
    for (const HostileFile& file : MakeDamagedPictureFolder(dir.path().toStdString())) {
        if (!file.message.empty())
            allowedBoxTexts.insert(QString::fromStdString(ErrorBoxText(file.message)));
    }
    // The reports must be told apart on screen for the check to mean anything.
    for (const QString& a : allowedBoxTexts) {
        for (const QString& b : allowedBoxTexts) {
            if (a < b) {
                ASSERT_GT(Mismatch(InkOfText(a), InkOfText(b)), 3 * MatchTolerance)
                    << a.toStdString() << " | " << b.toStdString();
            }
        }
    }
    ASSERT_NO_FATAL_FAILURE(Play(EventsPerFolder()));
    PrintSummary("damaged");
    // The FIFO at obr/3/0.jpg is reported at every start, before the start
    // page: those boxes at least were all read.
    EXPECT_GE(boxesSeen[QStringLiteral("Cannot open file obr/3/0.jpg.")], starts);
}

} // namespace
