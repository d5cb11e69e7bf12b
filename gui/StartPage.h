// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "gui/WindowLinks.h"

class AutoSizeLabel;
class GroupFrame;
class MistakeRecord;
class PictureControl;
class QPushButton;
class QRadioButton;

// The start page: the difficulty choice before a run and the score after it,
// one group at a time in the same place. Its controls carry their designed
// names as object names ("RadioButton1", "Button3", ...).
class StartPage : public QWidget, public StartPageLink {
    Q_OBJECT

public:
    StartPage();
    ~StartPage() override;

    // The quiz window that "OK" shows and the results hide; none (nullptr)
    // leaves "OK" hiding the start page alone.
    void LinkQuizWindow(QuizWindowLink* quizWindow) { quizWindow_ = quizWindow; }
    // The record whose last finished run the review key reviews; none (nullptr) reviews nothing.
    void LinkMistakes(const MistakeRecord* mistakes) { mistakes_ = mistakes; }
    // The run over the missed seeds that the review starts; none (nullptr) offers none.
    void LinkPractise(PractiseLink* practise) { practise_ = practise; }
    // The progress window that its key opens; none (nullptr) opens none.
    void LinkProgress(ProgressLink* progress) { progress_ = progress; }
    // The due run that its key starts; none (nullptr) starts none.
    void LinkDueRun(DueRunLink* dueRun) { dueRun_ = dueRun; }

    // The window is created: it opens, centred, as the first window seen.
    // Runs inside the error guard, as every handler of the window does.
    void ShowFirstTime();

    // StartPageLink
    void HideStartPage() override;
    bool BeginnerChosen() const override;
    bool AdvancedChosen() const override;
    // Shows the start page with the results group and the text.
    void ShowResults(const std::string& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // "OK": on to the quiz window.
    void HandOverToQuiz();
    // "Znovu": back to the difficulty choice.
    void ChooseAgain();
    // "Konec", or the window closed: the program ends.
    void Quit();
    // "Přehled chyb" over the start page, while the results show and a run has ended.
    void OpenMistakeReview();
    // "Pokrok" over the start page.
    void OpenProgress();
    // "Procvičit chyby": the missed seeds in a run of their own, in the quiz window.
    void StartPractise(const std::vector<std::int32_t>& seeds);

    // The controls; parents own them.
    PictureControl* picture_;     ///< "Image6", the panel picture on the right
    GroupFrame* difficultyGroup_; ///< "GroupBox1", "   Obtížnost   "
    QRadioButton* beginner_;      ///< "RadioButton1", "Začátečník"
    QRadioButton* advanced_;      ///< "RadioButton2", "Pokročilý"
    QPushButton* okButton_;       ///< "Button1", "OK"
    GroupFrame* resultsGroup_;    ///< "GroupBox2"
    AutoSizeLabel* scoreLabel_;   ///< "Label1", the score
    QPushButton* quitButton_;     ///< "Button2", "Konec"
    QPushButton* againButton_;    ///< "Button3", "Znovu"

    QuizWindowLink* quizWindow_ = nullptr;
    const MistakeRecord* mistakes_ = nullptr;
    PractiseLink* practise_ = nullptr;
    ProgressLink* progress_ = nullptr;
    DueRunLink* dueRun_ = nullptr;
};
