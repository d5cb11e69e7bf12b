// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the quiz window's keyboard focus goes: a disabled answer input keeps
// it, the end of a run does not lose it, a change of difficulty passes it to
// the window, and an activation with no control focused gives it to the
// first control that can take it.
#include <QKeyEvent>

#include "tests/gui/WindowFixture.h"

namespace {

class Focus : public ProgramFixture {
protected:
    QWidget other; ///< another window, to take the activation away

    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
        other.setObjectName(QStringLiteral("other"));
        other.resize(100, 100);
    }

    // Keys go where the focus is, as they would from the keyboard.
    void KeyToFocus(Qt::Key key)
    {
        QWidget* focus = F1().focusWidget() ? F1().focusWidget() : &F1();
        QTest::keyClick(focus, key);
    }

    // The quiz window and its answer input, entered with the focus in the input.
    void EnterWithFocusInTheInput(bool advanced)
    {
        (advanced ? Page().RadioButton2 : Page().RadioButton1)->click();
        EnterQuiz();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
        QWidget* input = advanced ? static_cast<QWidget*>(Quiz().Edit1) : Quiz().ComboBox1;
        input->setFocus();
        ASSERT_EQ(F1().focusWidget(), input);
    }

    // Every answer empty, by Enter: 39 wrong answers, each passed by Enter.
    void FinishRunByEnter()
    {
        while (F1().isVisible())
            KeyToFocus(Qt::Key_Return);
    }

    void AgainWith(QRadioButton* difficulty)
    {
        Page().Button3->click();
        difficulty->click();
        Page().Button1->click();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    }

    // Another window takes the activation, then the quiz window gets it back.
    void SwitchAwayAndBack()
    {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        F1().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    }
};

TEST_F(Focus, TheDisabledInputKeepsTheFocusAndSpacePressesNothing)
{
    EnterWithFocusInTheInput(/*advanced=*/true);
    KeyToFocus(Qt::Key_Return); // empty: wrong
    ASSERT_EQ(Quiz().BitBtn1->text(), "NEXT");
    EXPECT_NE(F1().focusWidget(), Quiz().BitBtn1);
    KeyToFocus(Qt::Key_Space);
    EXPECT_EQ(Quiz().BitBtn1->text(), "NEXT");
    EXPECT_EQ(State().AskedCount, 1);

    SwitchAwayAndBack(); // the disabled input still has the focus: nothing moves
    EXPECT_NE(F1().focusWidget(), Quiz().BitBtn1);

    KeyToFocus(Qt::Key_Return); // NEXT
    EXPECT_EQ(State().AskedCount, 2);
    EXPECT_EQ(F1().focusWidget(), Quiz().Edit1);
}

// A click on NEXT gives the button the focus, and it keeps it.
TEST_F(Focus, ClickedActionButtonKeepsTheFocus)
{
    EnterWithFocusInTheInput(/*advanced=*/true);
    KeyToFocus(Qt::Key_Return);
    QTest::mouseClick(Quiz().BitBtn1, Qt::LeftButton);
    EXPECT_EQ(State().AskedCount, 2);
    EXPECT_EQ(F1().focusWidget(), Quiz().BitBtn1);
}

TEST_F(Focus, TheInputKeepsTheFocusIntoTheNextRunsInBothModes)
{
    for (bool advanced : {true, false}) {
        SCOPED_TRACE(advanced ? "advanced" : "beginner");
        EnterWithFocusInTheInput(advanced);
        QWidget* input = F1().focusWidget();
        for (int run = 2; run <= 3; ++run) {
            FinishRunByEnter();
            ASSERT_TRUE(Page().GroupBox2->isVisible());
            AgainWith(advanced ? Page().RadioButton2 : Page().RadioButton1);
            EXPECT_EQ(F1().focusWidget(), input) << "run " << run;
        }
        FinishRunByEnter();
        Page().Button3->click();
    }
}

TEST_F(Focus, AChangeOfDifficultyFocusesTheWindowAndAReturnTheVisibleInput)
{
    EnterWithFocusInTheInput(/*advanced=*/true);
    FinishRunByEnter();
    AgainWith(Page().RadioButton1);
    EXPECT_EQ(F1().focusWidget(), &F1());
    KeyToFocus(Qt::Key_Space);
    EXPECT_EQ(Quiz().BitBtn1->text(), "OK"); // nothing pressed

    SwitchAwayAndBack();
    EXPECT_EQ(F1().focusWidget(), Quiz().ComboBox1);
}

TEST_F(Focus, AReturnWithTheWindowFocusedGivesTheFocusToTheFirstControlThatCanTakeIt)
{
    Page().RadioButton2->click();
    EnterQuiz();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&F1()));
    EXPECT_EQ(F1().focusWidget(), &F1()); // "Start" hid the intro panel

    // With the inputs disabled, the action button is the first that can take it.
    KeyToFocus(Qt::Key_Return);
    ASSERT_EQ(Quiz().BitBtn1->text(), "NEXT");
    SwitchAwayAndBack();
    EXPECT_EQ(F1().focusWidget(), Quiz().BitBtn1);
    KeyToFocus(Qt::Key_Return);
    EXPECT_EQ(State().AskedCount, 2);

    F1().setFocus();
    SwitchAwayAndBack();
    EXPECT_EQ(F1().focusWidget(), Quiz().Edit1);
}

} // namespace
