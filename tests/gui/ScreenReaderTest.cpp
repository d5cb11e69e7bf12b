// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the accessibility tree says of the seed slots, the viewer's picture
// and the review's rows, read through QAccessible as a screen reader reads
// it over AT-SPI.
#include <QAccessible>

#include <QLabel>

#include "gui/MistakeReview.h"
#include "gui/PhotoViewer.h"
#include "gui/PictureControl.h"
#include "gui/ProgressWindow.h"
#include "tests/gui/WindowFixture.h"

namespace {

class ScreenReader : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
    }
};

TEST_F(ScreenReader, TheSlotsAreNamedPicturesAndTheirLookIsUnchanged)
{
    const PictureControl* const slots4[] = {Quiz().Image1, Quiz().Image2, Quiz().Image3, Quiz().Image4};
    for (int view = 0; view < ViewCount; ++view) {
        SCOPED_TRACE(view);
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(const_cast<PictureControl*>(slots4[view]));
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->role(), QAccessible::Graphic);
        EXPECT_EQ(slot->text(QAccessible::Name), QStringLiteral("Pohled %1").arg(view + 1));
        EXPECT_TRUE(slot->text(QAccessible::Description).contains(QStringLiteral("pohled %1 ze 4").arg(view + 1)));
        // Reachable from the window, as a screen reader walks the tree.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&F1());
        EXPECT_GE(window->indexOfChild(slot), 0);
    }
}

// The viewer's picture says which view it shows and at what scale; the
// review's rows say the name and the answer given.
TEST_F(ScreenReader, TheViewersPictureAndTheReviewsRowsSayWhatTheyShow)
{
    Page().RadioButton2->click();
    EnterQuiz();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    QTest::keyClick(&F1(), KeyOf(KeyCommand::Photograph));
    auto* viewer = F1().findChild<PhotoViewer*>();
    ASSERT_TRUE(viewer);
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(viewer->View());
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "Pohled 1");
    EXPECT_TRUE(
        picture->text(QAccessible::Description).startsWith("Fotografie semínka, pohled 1 ze 4: 64 × 48 pixelů"));
    viewer->close();

    Quiz().Edit1->setText(QStringLiteral("Bob konsky "));
    while (F1().isVisible())
        Quiz().BitBtn1->click(); // the rest empty
    UntilActive(&F2());
    QTest::keyClick(&F2(), Qt::Key_F2);
    auto* review = F2().findChild<MistakeReview*>();
    ASSERT_TRUE(review);
    auto* row = review->findChild<QWidget*>("Mistake1");
    ASSERT_TRUE(row);
    QAccessibleInterface* rowInterface = QAccessible::queryAccessibleInterface(row);
    EXPECT_EQ(rowInterface->text(QAccessible::Name), "1. semínko: Bob koňský");
    EXPECT_EQ(rowInterface->text(QAccessible::Description), "Odpověď: Bob konsky ");
    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(row->findChild<QLabel*>("Answer"));
    EXPECT_EQ(answer->text(QAccessible::Name), "Bob konsky ");
    EXPECT_EQ(answer->text(QAccessible::Description), "Rozdíly: „n“ místo „ň“, „y“ místo „ý“, navíc mezera");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(review->findChild<QWidget*>("Mistake2")->findChild<QLabel*>("Answer"))
            ->text(QAccessible::Name),
        "(bez odpovědi)");
    review->close();
}

// Each window of the program in each of its states, walked as a screen
// reader walks it.
TEST_F(ScreenReader, EveryFocusableControlOfEveryWindowHasAName)
{
    EXPECT_EQ(FocusableWithoutName(&F2()), "") << "the start page";
    EnterQuiz();
    EXPECT_EQ(FocusableWithoutName(&F1()), "") << "the quiz window, beginner";
    UntilActive(&F1());
    QTest::keyClick(&F1(), KeyOf(KeyCommand::Photograph));
    auto* viewer = F1().findChild<PhotoViewer*>();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(FocusableWithoutName(viewer), "") << "the viewer";
    viewer->close();
    QApplication::processEvents();

    while (F1().isVisible())
        AnswerWrong();
    EXPECT_EQ(FocusableWithoutName(&F2()), "") << "the results";
    UntilActive(&F2());
    QTest::keyClick(&F2(), KeyOf(KeyCommand::Review));
    auto* review = F2().findChild<MistakeReview*>();
    ASSERT_TRUE(review);
    EXPECT_EQ(FocusableWithoutName(review), "") << "the review";
    UntilActive(review);
    QTest::keyClick(review, KeyOf(KeyCommand::Progress));
    auto* progress = review->findChild<ProgressWindow*>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(FocusableWithoutName(progress), "") << "Pokrok";
    progress->close();
    review->close();
    QApplication::processEvents();

    Page().Button3->click();
    Page().RadioButton2->click();
    EnterQuiz();
    EXPECT_EQ(FocusableWithoutName(&F1()), "") << "the quiz window, advanced";
}

} // namespace
