// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The photo viewer and the review of mistakes on a real X server under a
// window manager (openbox), with the accessibility tree read over AT-SPI as a
// screen reader reads it: a double-click on Image4 opens "Fotografie" with
// that photograph larger than the slot, Escape gives the quiz window back as
// it was; after a run with a typed near miss, F2 on the start page opens
// "Přehled chyb" with every mistake listed.

#include <cstdlib>
#include <string_view>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "tests/e2e/AccessibleDesktop.h"
#include "tests/e2e/QuizScreen.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

namespace {

const auto* const Desktop = ::testing::AddGlobalTestEnvironment(new AccessibleDesktop);

QString Name(std::int32_t seed)
{
    const std::string_view name = SeedNames[static_cast<std::size_t>(seed)];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool Near(QRgb pixel, SeedColour colour)
{
    return std::abs(qRed(pixel) - colour.red) <= 6 && std::abs(qGreen(pixel) - colour.green) <= 6
        && std::abs(qBlue(pixel) - colour.blue) <= 6;
}

class ViewerAndReview : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess program;
    QRect quiz; // the quiz window's client area on the screen

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 200 x 150: Image4 shrinks it to 161 x 120 at its top-left corner.
        MakeTestPictureFolder(dir.path().toStdString(), 200, 150);
        BindSeedNameLetters();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        ASSERT_TRUE(StartQuizIn(program, dir.path()));
    }

    void TearDown() override
    {
        program.kill();
        program.waitForFinished();
    }

    static std::string Snapshot(const char* what) { return SaveScreen(FAILURE_SHOT_DIR, "viewer", what); }

    // The window with this title is on view and has the keyboard.
    static bool Active(const QString& title)
    {
        const QString id = Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
        return !id.isEmpty() && Xdo({"getactivewindow"}) == id;
    }

    QImage QuizShot() { return GrabScreen().copy(quiz); }

    // The quiz window without the typing field, whose caret blinks.
    QImage QuizShotButTypingField()
    {
        QImage shot = QuizShot();
        for (int y = 32; y < 32 + 25; ++y)
            for (int x = 576; x < 576 + 169; ++x)
                shot.setPixel(x, y, 0);
        return shot;
    }

    // The start page in the advanced mode, then past the intro panel.
    void EnterAdvancedQuiz()
    {
        ASSERT_TRUE(WaitUntil([] { return Active("Start page"); })) << Snapshot("no start page");
        Click(WindowArea("Start page").topLeft() + QPoint(24 + 16 + 100, 24 + 72 + 8)); // "Pokročilý"
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([] { return Active("Sorvita"); })) << Snapshot("no quiz window");
        quiz = WindowArea("Sorvita");
        ASSERT_TRUE(WaitUntil([&] { return QuizShot().pixel(100, 300) == qRgb(255, 255, 255); })) << "no intro panel";
        Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return Near(QuizShot().pixel(650, 350), ColourOf(0, 3)); }))
            << Snapshot("no seed 0");
    }

    // The client area of the window with this title, as the X server places it.
    static QRect WindowArea(const QString& title) { return WindowClientArea(title); }
};

// The extent of the seed's colour along the viewer's middle row and column.
QSize ColouredExtent(const QImage& shot, const QRect& area, SeedColour colour)
{
    QSize extent(0, 0);
    const QPoint centre = area.center();
    for (int x = area.left(); x <= area.right(); ++x)
        extent.rwidth() += Near(shot.pixel(x, centre.y()), colour);
    for (int y = area.top(); y <= area.bottom(); ++y)
        extent.rheight() += Near(shot.pixel(centre.x(), y), colour);
    return extent;
}

TEST_F(ViewerAndReview, ViewerThenANearMissRunThenItsReview)
{
    EnterAdvancedQuiz();

    // The slots are named in the accessibility tree.
    QStringList objects;
    EXPECT_TRUE(WaitUntil([&] {
        return (objects = AccessibleObjects(QStringLiteral("sorvita"))).join('\n').contains("Pohled 4");
    })) << objects.join('\n').toStdString();
    for (int view = 1; view <= ViewCount; ++view)
        EXPECT_EQ(objects.filter(QRegularExpression(QStringLiteral("^image\tPohled %1\t").arg(view))).size(), 1)
            << "Pohled " << view;

    // Half an answer typed, then the viewer on Image4.
    Keys({"Tab"});
    Type(QStringLiteral("Bob kon"));
    const QImage before = QuizShotButTypingField();
    Xdo({"mousemove", QString::number(quiz.left() + 650), QString::number(quiz.top() + 350), "click", "--repeat", "2",
         "--delay", "60", "1"});
    ASSERT_TRUE(WaitUntil([] { return Active("Fotografie"); })) << Snapshot("no viewer");
    const QRect viewer = WindowArea("Fotografie").intersected(QRect(QPoint(0, 0), GrabScreen().size()));
    QSize shown;
    EXPECT_TRUE(WaitUntil([&] {
        shown = ColouredExtent(GrabScreen(), viewer, ColourOf(0, 3));
        return shown.width() > 2 * 161 && shown.height() > 2 * 120;
    })) << "the photograph shows "
        << shown.width() << " x " << shown.height() << ", " << Snapshot("viewer");
    Keys({"plus", "plus", "Right", "Left"});

    Keys({"Escape"});
    ASSERT_TRUE(WaitUntil([] { return !WindowVisible("Fotografie") && Active("Sorvita"); })) << Snapshot("no return");
    EXPECT_TRUE(WaitUntil([&] { return QuizShotButTypingField() == before; }))
        << "the quiz window changed: " << Snapshot("after");

    // The typing field kept the focus: the answer goes on where it was left.
    Type(QStringLiteral("sky"));
    Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QuizShot().pixel(300, 60) == qRgb(255, 255, 0); }))
        << "no correction for the near miss: " << Snapshot("near miss");
    Keys(QStringList(1 + qsizetype{2} * (SeedCount - 1), QStringLiteral("Return")));
    ASSERT_TRUE(WaitUntil([] { return Active("Start page"); })) << Snapshot("no results");

    Keys({"F2"});
    ASSERT_TRUE(WaitUntil([] { return Active("Přehled chyb"); })) << Snapshot("no review");
    EXPECT_TRUE(WaitUntil([&] {
        objects = AccessibleObjects(QStringLiteral("sorvita"));
        return objects.filter(QRegularExpression("^label\tBob konsky\t")).size() == 1;
    })) << "the near miss as typed: "
        << objects.join('\n').toStdString();
    for (std::int32_t seed = 0; seed < SeedCount; ++seed)
        EXPECT_GE(objects.filter(QRegularExpression("^label\t" + QRegularExpression::escape(Name(seed)) + "\t")).size(),
                  1)
            << Name(seed).toStdString();
    EXPECT_EQ(objects.filter(QRegularExpression("^label\t\\(bez odpovědi\\)\t")).size(), SeedCount - 1);

    Keys({"Escape"});
    ASSERT_TRUE(WaitUntil([] { return !WindowVisible("Přehled chyb") && Active("Start page"); }))
        << Snapshot("no start page again");
    Keys({"Return", "Return"}); // "Znovu", "OK": the start page took its keys as before
    EXPECT_TRUE(WaitUntil([] { return Active("Sorvita"); })) << Snapshot("no next run");
}

} // namespace
