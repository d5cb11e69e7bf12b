// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz window built alone, with a stand-in for the start page: what it
// asks of the start page, and when.

#include <string>
#include <vector>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/QuizRun.h"
#include "core/SeedCatalogue.h"
#include "gui/QuizWindow.h"
#include "tests/gui/ErrorRecorder.h"
#include "tests/gui/WindowControls.h"
#include "tests/support/TestPictureFolder.h"

namespace {

// Records each call the quiz window makes on its start page as a string, in order, and answers the
// difficulty from advanced.
class StandInStartPage : public StartPageLink {
public:
    bool advanced = false;
    std::vector<std::string> calls;

    void HideStartPage() override { calls.push_back("hide"); }
    bool BeginnerChosen() const override { return !advanced; }
    bool AdvancedChosen() const override { return advanced; }
    void ShowResults(const std::string& text) override { calls.push_back("results " + text); }
};

// The window is built inside a temporary picture folder made the current directory; TearDown
// destroys the window before restoring the old directory.
class QuizWindowAlone : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ErrorRecorder recorder;
    QuizState state;
    StandInStartPage startPage;
    std::unique_ptr<QuizWindow> form;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MakeTestPictureFolder(dir.path().toStdString());
        QDir::setCurrent(dir.path());
        form = std::make_unique<QuizWindow>(state);
        form->LinkStartPage(&startPage);
        form->SetUpQuiz();
    }
    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(previousDir);
    }
};

// Taking over hides the start page once and reads advanced mode, which shows the Edit1 text field
// instead of ComboBox1.
TEST_F(QuizWindowAlone, TakingOverHidesTheStartPageAndReadsTheDifficulty)
{
    startPage.advanced = true;
    form->TakeOverFromStartPage();
    EXPECT_EQ(startPage.calls, std::vector<std::string>{"hide"});
    EXPECT_EQ(state.AdvancedMode, 1);
    EXPECT_TRUE(QuizWindowControls(*form).Edit1->isVisibleTo(form.get()));
    EXPECT_FALSE(QuizWindowControls(*form).ComboBox1->isVisibleTo(form.get()));
}

TEST_F(QuizWindowAlone, TheEndOfARunGoesToTheStartPage)
{
    form->TakeOverFromStartPage();
    // Button1 starts the run; the calls so far are cleared so that only those made at its end
    // remain.
    QuizWindowControls(*form).Button1->click();
    startPage.calls.clear();
    // Nothing picked: each seed is answered wrong, then "NEXT" (the last one "Start page").
    for (int press = 0; press < 2 * SeedCount; ++press)
        QuizWindowControls(*form).BitBtn1->click();
    // With nothing picked, 2 x SeedCount clicks answer each seed wrong and then press NEXT, so all
    // 39 are wrong and the end of the run sends the results text to the start page, with no error
    // recorded.
    EXPECT_EQ(startPage.calls, std::vector<std::string>{"results Začátečník: Skore: 39 / 39"});
    EXPECT_TRUE(recorder.messages.empty());
}

} // namespace
