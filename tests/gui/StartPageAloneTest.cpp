// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start page built alone, with a stand-in for the quiz window: what it
// asks of the quiz window, and in which order.

#include <string>
#include <vector>

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "gui/Controls.h"
#include "gui/StartPage.h"
#include "tests/gui/ErrorRecorder.h"
#include "tests/gui/WindowControls.h"

namespace {

// Records each call in order, with a note of whether the start page was visible at that moment, so
// that tests can check when the page is shown or hidden relative to each call.
class StandInQuizWindow : public QuizWindowLink {
public:
    explicit StandInQuizWindow(const StartPage& startPage) : startPage_(startPage) {}
    std::vector<std::string> calls;

    void TakeOverFromStartPage() override
    {
        calls.push_back(startPage_.isVisible() ? "take over, start page visible" : "take over");
    }
    void HideQuizWindow() override { calls.push_back(startPage_.isVisible() ? "hide, start page visible" : "hide"); }

private:
    const StartPage& startPage_;
};

// Members are built in declaration order: recorder first, then form, then quizWindow, which keeps
// a reference to form. The link is made before ShowFirstTime.
class StartPageAlone : public ::testing::Test {
protected:
    ErrorRecorder recorder;
    StartPage form;
    StandInQuizWindow quizWindow{form};

    void SetUp() override
    {
        form.LinkQuizWindow(&quizWindow);
        form.ShowFirstTime();
    }
};

TEST_F(StartPageAlone, OkHandsOverThenHidesTheStartPage)
{
    StartPageControls(form).RadioButton2->click();
    EXPECT_TRUE(form.AdvancedChosen());
    EXPECT_FALSE(form.BeginnerChosen());
    StartPageControls(form).Button1->click();
    // The take-over happens while the page is still shown, and the page is hidden only afterwards.
    EXPECT_EQ(quizWindow.calls, std::vector<std::string>{"take over, start page visible"});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(StartPageAlone, ResultsShowTheStartPageBeforeHidingTheQuizWindow)
{
    // The page is hidden first, so "start page visible" in the record proves that ShowResults
    // showed the page before it hid the quiz window.
    form.hide();
    form.ShowResults("Pokročilý: Skore: 2 / 39");
    EXPECT_EQ(quizWindow.calls, std::vector<std::string>{"hide, start page visible"});
    EXPECT_TRUE(StartPageControls(form).GroupBox2->isVisible());
    EXPECT_FALSE(StartPageControls(form).GroupBox1->isVisible());
    EXPECT_TRUE(recorder.messages.empty());
}

} // namespace
