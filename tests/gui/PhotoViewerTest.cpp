// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Fotografie": a double-click on a seed photograph of the quiz window, or
// F3, opens the photograph the window draws at that point, decoded from what
// the slot holds; zoom and the other views in it; closing it leaves the quiz
// window as it was, its keyboard focus included.
#include <algorithm>

#include <QTest>
#include <QWheelEvent>

#include "gui/PhotoViewer.h"
#include "gui/PictureControl.h"
#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"
#include "tests/gui/WindowFixture.h"
#include "tests/picture/JpegFixtures.h"

namespace {

// Every seed picture 200 x 150: the square slots draw it whole and centred,
// Image3 whole from its corner, Image4 shrunk to 161 x 120 (see SeedSlots).
constexpr int PictureWidth = 200;
constexpr int PictureHeight = 150;

bool Near(QRgb pixel, SeedColour colour)
{
    return std::abs(qRed(pixel) - colour.red) <= 4 && std::abs(qGreen(pixel) - colour.green) <= 4
        && std::abs(qBlue(pixel) - colour.blue) <= 4;
}

class Viewer : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start(true, PictureWidth, PictureHeight);
    }

    void EnterAdvanced()
    {
        Page().RadioButton2->click();
        EnterQuiz();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    }

    PhotoViewer* OpenViewer() { return F1().findChild<PhotoViewer*>(); }

    // As the mouse does it: to the control under the point, whence it passes to the window.
    void DoubleClick(QPoint at)
    {
        QWidget* target = F1().childAt(at);
        if (!target)
            target = &F1();
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&F1(), at));
    }

    PhotoViewer* WaitForViewer()
    {
        PhotoViewer* viewer = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (viewer = OpenViewer()) && viewer->isVisible(); }));
        if (viewer)
            UntilActive(viewer);
        return viewer;
    }

    void CloseByEscape(PhotoViewer* viewer)
    {
        QTest::keyClick(viewer->View(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !OpenViewer(); }));
    }

    // The centre of what the viewer shows.
    static QRgb CentrePixel(PhotoViewer* viewer)
    {
        const QImage& image = viewer->View()->Image();
        return image.pixel(image.width() / 2, image.height() / 2);
    }
};

struct ClickCase {
    const char* what;
    QPoint at;
    int view; ///< -1: no viewer opens
};

// Image2 over Image1 over Image3; the panel and the labels over Image3;
// Image4 over the panel. A slot draws only its picture's rectangle.
const ClickCase ClickCases[] = {
    {"Image1", {300, 280}, 0},
    {"Image2", {450, 450}, 1},
    {"Image3", {50, 350}, 2},
    {"Image4", {650, 350}, 3},
    {"Image2's box beside its picture shows Image1", {340, 340}, 0},
    {"Image1's box beside its picture shows Image3", {160, 320}, 2},
    {"Image4's box below its picture shows the panel", {700, 450}, -1},
    {"the background photograph", {100, 100}, -1},
    {"the seed counter", {580, 90}, -1},
};

TEST_F(Viewer, ADoubleClickOpensThePhotographDrawnThere)
{
    EnterAdvanced();
    for (const ClickCase& c : ClickCases) {
        SCOPED_TRACE(c.what);
        DoubleClick(c.at);
        QApplication::processEvents();
        if (c.view < 0) {
            EXPECT_FALSE(OpenViewer());
            continue;
        }
        PhotoViewer* viewer = WaitForViewer();
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->windowTitle(), "Fotografie");
        EXPECT_EQ(viewer->View()->Shown().view, c.view);
        EXPECT_TRUE(Near(CentrePixel(viewer), ColourOf(0, c.view)));
        // Larger than the slot draws it.
        EXPECT_GT(viewer->View()->Zoom().scale * PictureHeight, SeedSlots[static_cast<std::size_t>(c.view)].height);
        EXPECT_EQ(QApplication::activeModalWidget(), viewer) << "the quiz window takes no input";
        CloseByEscape(viewer);
    }
}

// What the slot holds is shown: the file is not read again.
TEST_F(Viewer, ThePhotographComesFromTheSlotNotTheFile)
{
    EnterAdvanced();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(SeedPicturePaths(0)[3])));
    DoubleClick({650, 350});
    PhotoViewer* viewer = WaitForViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->View()->Shown().picture, Quiz().Image4->CurrentPicture());
    EXPECT_TRUE(Near(CentrePixel(viewer), ColourOf(0, 3)));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Viewer, ZoomKeysWheelAndDragThenTheOtherViews)
{
    EnterAdvanced();
    DoubleClick({300, 280});
    PhotoViewer* viewer = WaitForViewer();
    ASSERT_TRUE(viewer);
    PhotoView* view = viewer->View();
    const double fit = view->Zoom().scale;
    ASSERT_EQ(view->Zoom(), FittedZoom({PictureWidth, PictureHeight}, view->size()));

    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view->Zoom().scale, fit * ZoomStep);
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(view->Zoom().scale, fit / ZoomStep);
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_DOUBLE_EQ(view->Zoom().scale, 1.0);
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_EQ(view->Zoom(), FittedZoom({PictureWidth, PictureHeight}, view->size()));

    // Two notches of the wheel, and the photograph's point under the pointer stays there.
    const QPointF at(view->width() / 3.0, view->height() / 2.0);
    const QPointF before = (at - view->Zoom().origin) / view->Zoom().scale;
    QWheelEvent wheel(at, view->mapToGlobal(at), {}, {0, 240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_DOUBLE_EQ(view->Zoom().scale, fit * ZoomStep * ZoomStep);
    const QPointF after = (at - view->Zoom().origin) / view->Zoom().scale;
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);

    // A drag moves the enlarged photograph with the pointer.
    const QPointF origin = view->Zoom().origin;
    QTest::mousePress(view, Qt::LeftButton, {}, {300, 300});
    QTest::mouseMove(view, {280, 290});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {280, 290});
    EXPECT_EQ(view->Zoom().origin, origin + QPointF(-20, -10));

    // The seed's other photographs, round and back, each fitted.
    for (int expected : {1, 2, 3, 0}) {
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(view->Shown().view, expected);
        EXPECT_TRUE(Near(CentrePixel(viewer), ColourOf(0, expected)));
        EXPECT_DOUBLE_EQ(view->Zoom().scale, fit);
    }
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(view->Shown().view, 3);
    EXPECT_EQ(view->accessibleName(), "Pohled 4");
}

// F3 opens the first photograph; placeholders are no photographs and are skipped.
TEST_F(Viewer, TheKeyOpensTheFirstPhotographAndPlaceholdersAreSkipped)
{
    QTest::keyClick(&F1(), KeyOf(KeyCommand::Photograph)); // hidden, intro panel up: nothing
    QApplication::processEvents();
    EXPECT_FALSE(OpenViewer()) << "a hidden window";
    EnterAdvanced();
    // Seed 4 has no photographs of views 0 and 1.
    F1().ShowSeedPictures(4);
    QApplication::processEvents();

    DoubleClick({300, 280});
    QApplication::processEvents();
    EXPECT_FALSE(OpenViewer()) << "a placeholder";

    QTest::keyClick(F1().focusWidget() ? F1().focusWidget() : &F1(), KeyOf(KeyCommand::Photograph));
    PhotoViewer* viewer = WaitForViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->View()->Shown().view, 2);
    EXPECT_TRUE(Near(CentrePixel(viewer), ColourOf(4, 2)));
    QTest::keyClick(viewer->View(), Qt::Key_Right);
    EXPECT_EQ(viewer->View()->Shown().view, 3);
    QTest::keyClick(viewer->View(), Qt::Key_Right);
    EXPECT_EQ(viewer->View()->Shown().view, 2);
}

TEST_F(Viewer, NothingOpensOverTheIntroPanel)
{
    Page().Button1->click();
    ASSERT_TRUE(Quiz().GroupBox1->isVisible());
    UntilActive(&F1());
    DoubleClick({650, 350});
    QTest::keyClick(Quiz().Button1, KeyOf(KeyCommand::Photograph));
    QApplication::processEvents();
    EXPECT_FALSE(OpenViewer());
}

// A photograph whose data fail after its last row was reported once at its
// first draw; the viewer shows it and reports nothing more.
TEST_F(Viewer, ADamagedPhotographIsShownWithoutASecondReport)
{
    const QString path = QString::fromStdString(SeedPicturePaths(0)[3]);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    file.close();
    Bytes bytes(content.begin(), content.end());
    AppendSecondFrameHeader(bytes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    F1().ShowSeedPictures(0);

    EnterAdvanced();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reporter.messages.size() == 1; }));
    DoubleClick({650, 350});
    PhotoViewer* viewer = WaitForViewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(Near(CentrePixel(viewer), ColourOf(0, 3)));
    QTest::keyClick(viewer->View(), Qt::Key_Plus);
    viewer->grab();
    QApplication::processEvents();
    EXPECT_EQ(reporter.messages.size(), 1u);
}

// Everything the quiz window shows and where its focus is.
struct QuizLook {
    QuizState state;
    QString counter, caption, typed, correction;
    bool correcting;
    bool inputEnabled;
    QWidget* focus;
    std::shared_ptr<const Picture> pictures[ViewCount];

    friend bool operator==(const QuizLook& a, const QuizLook& b)
    {
        return a.state == b.state && a.counter == b.counter && a.caption == b.caption && a.typed == b.typed
            && a.correction == b.correction && a.correcting == b.correcting && a.inputEnabled == b.inputEnabled
            && a.focus == b.focus && std::equal(std::begin(a.pictures), std::end(a.pictures), std::begin(b.pictures));
    }
};

struct FocusCase {
    const char* what;
    void (*arrange)(const QuizWindowControls&);
};

const FocusCase FocusCases[] = {
    {"the window itself, after Start", [](const QuizWindowControls&) {}},
    {"the typing field, with a half-typed answer",
     [](const QuizWindowControls& f) {
         f.Edit1->setFocus();
         f.Edit1->setText(QStringLiteral("Bob ko"));
     }},
    {"the disabled typing field after a wrong answer",
     [](const QuizWindowControls& f) {
         f.Edit1->setFocus();
         QTest::keyClick(f.Edit1, Qt::Key_Return);
     }},
    {"the action button", [](const QuizWindowControls& f) { f.BitBtn1->setFocus(); }},
};

TEST_F(Viewer, ClosingReturnsToTheQuizAsItWas)
{
    EnterAdvanced();
    for (const FocusCase& c : FocusCases) {
        SCOPED_TRACE(c.what);
        c.arrange(Quiz());
        const auto look = [this] {
            return QuizLook{State(),
                            Quiz().Label6->Caption(),
                            Quiz().BitBtn1->text(),
                            Quiz().Edit1->text(),
                            Quiz().Label3->Caption(),
                            Quiz().GroupBox3->isVisible(),
                            Quiz().Edit1->isEnabled(),
                            F1().focusWidget(),
                            {Quiz().Image1->CurrentPicture(), Quiz().Image2->CurrentPicture(),
                             Quiz().Image3->CurrentPicture(), Quiz().Image4->CurrentPicture()}};
        };
        const QuizLook before = look();
        DoubleClick({650, 350});
        PhotoViewer* viewer = WaitForViewer();
        ASSERT_TRUE(viewer);
        QTest::keyClick(viewer->View(), Qt::Key_Plus);
        QTest::keyClick(viewer->View(), Qt::Key_Right);
        CloseByEscape(viewer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return F1().isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_TRUE(look() == before);
        EXPECT_EQ(F1().focusWidget(), before.focus);
    }
}

// The viewer's return is one activation: a later return from another
// program still gives the focus to the first control when the window had it.
TEST_F(Viewer, AReturnFromElsewhereAfterTheViewerFollowsTheWindowsRule)
{
    EnterAdvanced();
    ASSERT_EQ(F1().focusWidget(), &F1());
    DoubleClick({650, 350});
    CloseByEscape(WaitForViewer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return F1().isActiveWindow(); }));
    EXPECT_EQ(F1().focusWidget(), &F1());

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    F1().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    EXPECT_EQ(F1().focusWidget(), Quiz().Edit1);
}

// The windows go at exit whatever is open over them.
TEST_F(Viewer, TheProgramEndsWithTheViewerOpen)
{
    EnterAdvanced();
    DoubleClick({650, 350});
    ASSERT_TRUE(WaitForViewer());
    program.reset();
    QApplication::processEvents();
}

} // namespace
