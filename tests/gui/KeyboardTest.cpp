// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QKeyEvent>

#include "tests/gui/WindowFixture.h"

namespace {

// Each test starts with the program already running via Start(), with the start page (F2) showing,
// so tests only add the steps that lead to their case.
class Keyboard : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
    }

    void Key(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }
    // QTest::keyClicks takes ASCII only; Czech letters go in as key events with their text.
    void TypeText(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            // The key code is Key_unknown and the character travels as the event's text, so any
            // letter reaches the widget, diacritics included. A press and a release are both sent,
            // as a real keystroke would be.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
    // Keys go where the focus is, as they would from the keyboard.
    void KeyToFocus(QWidget* window, Qt::Key key)
    {
        // With nothing focused, the key goes to the window itself. Several tests rely on this to
        // check what a window does with Enter when no control holds the focus.
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, key);
    }
};

TEST_F(Keyboard, StartPageEnterOnRadioButtonActsAsOk)
{
    // After start-up the first difficulty button holds the focus, and Return on it must act as OK:
    // the quiz window (F1) shows and the start page hides.
    EXPECT_EQ(F2().focusWidget(), Page().RadioButton1);
    KeyToFocus(&F2(), Qt::Key_Return);
    EXPECT_TRUE(F1().isVisible());
    EXPECT_FALSE(F2().isVisible());
}

TEST_F(Keyboard, StartPageEscapeDoesNothing)
{
    KeyToFocus(&F2(), Qt::Key_Escape);
    EXPECT_TRUE(F2().isVisible());
    EXPECT_TRUE(Page().GroupBox1->isVisible());
}

// ShowResults switches the start page to its results group. With no button focused, Return goes to
// the default "Znovu", which brings back the difficulty group (GroupBox1).
TEST_F(Keyboard, ResultsEnterWithoutFocusedButtonActsAsZnovu)
{
    F1().ShowResults("Začátečník: Skore: 3 / 39");
    KeyToFocus(&F2(), Qt::Key_Return);
    EXPECT_TRUE(Page().GroupBox1->isVisible());
    EXPECT_FALSE(Page().GroupBox2->isVisible());
}

// A focused button takes the key itself instead of the default. The results group stays on view,
// so Return did not reach "Znovu".
TEST_F(Keyboard, FocusedButtonTakesEnterAndSpace)
{
    F1().ShowResults("x");
    Page().Button2->setFocus();
    bool quitRequested = false;
    QObject::connect(Page().Button2, &QPushButton::clicked, [&] { quitRequested = true; });
    KeyToFocus(&F2(), Qt::Key_Return);
    EXPECT_TRUE(quitRequested); // "Konec", not the default "Znovu"
    EXPECT_TRUE(Page().GroupBox2->isVisible());

    quitRequested = false;
    // Space also clicks a focused push button.
    KeyToFocus(&F2(), Qt::Key_Space);
    EXPECT_TRUE(quitRequested);
}

TEST_F(Keyboard, IntroTakesEnterOnStartAndFocusPassesToTheWindow)
{
    // The start page's OK opens the quiz with its intro group in front and its Start button
    // focused. Return there hides the intro and leaves the focus on the window, not on a control.
    Page().Button1->click();
    EXPECT_EQ(F1().focusWidget(), Quiz().Button1);
    KeyToFocus(&F1(), Qt::Key_Return);
    EXPECT_FALSE(Quiz().GroupBox1->isVisible());
    EXPECT_EQ(F1().focusWidget(), &F1());
    // The run beneath is untouched.
    EXPECT_EQ(State().AskedCount, 1);
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK");
    EXPECT_FALSE(Quiz().GroupBox3->isVisible());
}

TEST_F(Keyboard, EnterPressesTheActionButtonFromTheWindowTheListAndTheEdit)
{
    EnterQuiz();
    KeyToFocus(&F1(), Qt::Key_Return); // the window itself: nothing picked, wrong
    EXPECT_EQ(Quiz().BitBtn1->text(), "NEXT");
    // A second Return moves from NEXT to the next seed, so the button reads OK again.
    KeyToFocus(&F1(), Qt::Key_Return);
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK");

    Quiz().ComboBox1->setFocus();
    // Picking the expected name, then pressing Return from the list, answers right: AskedCount
    // rises by one.
    Quiz().ComboBox1->setCurrentIndex(Quiz().ComboBox1->findText(Q(ExpectedName())));
    const std::int32_t asked = State().AskedCount;
    Key(Quiz().ComboBox1, Qt::Key_Return);
    EXPECT_EQ(State().AskedCount, asked + 1);

    // From the results, "Znovu", the advanced button and OK switch to typed answers in Edit1.
    // Key_Enter (the keypad key) is checked here, where Return was used before.
    F1().ShowResults("x");
    Page().Button3->click();
    Page().RadioButton2->click();
    Page().Button1->click();
    Quiz().Edit1->setFocus();
    TypeText(Quiz().Edit1, Q(ExpectedName()));
    const std::int32_t typedAt = State().AskedCount;
    Key(Quiz().Edit1, Qt::Key_Enter);
    EXPECT_EQ(State().AskedCount, typedAt + 1);
}

// Typed answers follow one another without reaching for the mouse.
TEST_F(Keyboard, TheAnswerInputKeepsTheFocusFromSeedToSeed)
{
    Page().RadioButton2->click();
    EnterQuiz();
    Quiz().Edit1->setFocus();
    TypeText(Quiz().Edit1, Q(ExpectedName()));
    Key(Quiz().Edit1, Qt::Key_Return);
    // One right answer gives 2, since the first seed shown already counts as asked.
    EXPECT_EQ(State().AskedCount, 2);
    EXPECT_EQ(F1().focusWidget(), Quiz().Edit1);

    // A wrong answer leaves the edit disabled and the button at NEXT, so the next Return must
    // reach the button from the window.
    TypeText(Quiz().Edit1, QStringLiteral("nic"));
    Key(Quiz().Edit1, Qt::Key_Return);
    EXPECT_EQ(Quiz().BitBtn1->text(), "NEXT");
    KeyToFocus(&F1(), Qt::Key_Return); // the disabled edit gave the focus away; Enter still goes on
    EXPECT_EQ(State().AskedCount, 3);
    EXPECT_EQ(F1().focusWidget(), Quiz().Edit1);
    EXPECT_TRUE(Quiz().Edit1->text().isEmpty());
}

TEST_F(Keyboard, EscapeInTheQuizDoesNothing)
{
    EnterQuiz();
    AnswerWrong();
    KeyToFocus(&F1(), Qt::Key_Escape);
    EXPECT_EQ(Quiz().BitBtn1->text(), "NEXT");
    EXPECT_TRUE(F1().isVisible());
}

// Return in the open list only picks row 3 and closes the list. AskedCount still at 1 and the
// button still reading OK show that nothing was submitted.
TEST_F(Keyboard, EnterInTheOpenedListOnlyClosesIt)
{
    EnterQuiz();
    Quiz().ComboBox1->setFocus();
    Quiz().ComboBox1->showPopup();
    QAbstractItemView* list = Quiz().ComboBox1->view();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Quiz().ComboBox1->currentText(), "Čočka jedlá");
    EXPECT_EQ(State().AskedCount, 1); // not answered
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK");
}

TEST_F(Keyboard, OpenedListShowsThirtyRowsOfNineteenPixels)
{
    EnterQuiz();
    Quiz().ComboBox1->showPopup();
    QAbstractItemView* list = Quiz().ComboBox1->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 19);
    // Integer division lets up to 18 spare pixels pass: a viewport of 570 px and one of 588 px
    // both give 30 rows.
    const int rowsShown = list->viewport()->height() / 19;
    EXPECT_EQ(rowsShown, 30);
    // Names that differ only at their end are shown whole, with the margins
    // the style gives each row.
    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance("Hrách setý polní zelenosemenný"));
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    Quiz().ComboBox1->hidePopup();
}

// Hiding a focused list when the difficulty changes must not leave the focus on a hidden widget,
// so it passes to the window.
TEST_F(Keyboard, ChangingDifficultyHidesTheFocusedInputAndFocusPassesToTheWindow)
{
    EnterQuiz();
    Quiz().ComboBox1->setFocus();
    F1().ShowResults("x");
    Page().Button3->click();
    Page().RadioButton2->click();
    Page().Button1->click();
    EXPECT_FALSE(Quiz().ComboBox1->isVisible());
    EXPECT_EQ(F1().focusWidget(), &F1());
}

} // namespace
