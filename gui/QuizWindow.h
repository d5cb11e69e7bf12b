// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include <QPointer>
#include <QWidget>

#include "core/QuizRun.h"
#include "core/QuizView.h"
#include "gui/WindowLinks.h"

class AnswerLog;
class AutoSizeLabel;
class GroupFrame;
class MistakeRecord;
class PictureControl;
class QComboBox;
class QLineEdit;
class QPushButton;
class SeedWarmUp;

// The quiz window: four seed photographs over a fixed background, the answer
// inputs, the action button whose caption shows the run's phase, the
// feedback box, and the intro panel that covers everything at the first
// showing. Its controls carry their designed names as object names
// ("Image1", "BitBtn1", ...), by which screen readers and tests find them.
class QuizWindow : public QWidget, public QuizView, public QuizWindowLink, public PractiseLink {
    Q_OBJECT

public:
    // Builds the window and its controls as designed over the run's state;
    // the quiz is not set up until SetUpQuiz. The random generator is the
    // run's; nullptr takes a clock-seeded one of the window's own.
    explicit QuizWindow(QuizState& state, QuizRandom* random = nullptr);
    ~QuizWindow() override;

    // The start page that the hand-over reads and ShowResults goes to; none
    // (nullptr) means the beginner mode and no results shown.
    void LinkStartPage(StartPageLink* startPage) { startPage_ = startPage; }
    // Where the run's wrong answers are recorded for the review; none (nullptr) records none.
    void RecordMistakesIn(MistakeRecord* mistakes) { mistakes_ = mistakes; }
    // Where every answer is reported as it is given; none (nullptr) reports none.
    void RecordAnswersIn(AnswerLog* answers) { answers_ = answers; }

    // The window is created: the quiz is set up (pick list, seed 0). Runs
    // inside the error guard, as every handler of the window does.
    void SetUpQuiz();

    // QuizWindowLink. Shown from the start page, the window comes to the
    // front, active, and reads the difficulty: the only path that reads it,
    // so returning from another program or from an error box never does.
    void TakeOverFromStartPage() override;
    void HideQuizWindow() override;

    // PractiseLink
    bool PrepareSubsetRun(const std::vector<std::int32_t>& seeds) override;
    bool PrepareDueRun(const std::vector<std::int32_t>& seeds) override;

    // QuizView
    void ShowSeedPictures(std::int32_t seed) override;
    void SetSeedCounterText(const std::string& text) override;
    void ShowCorrection(const std::string& name, const std::string& errorText) override;
    void HideCorrection() override;
    void SetActionCaption(const std::string& caption) override;
    std::string PickedName() const override;
    std::string TypedName() const override;
    void SetAnswerInputsEnabled(bool on) override;
    void ClearAnswerInputs() override;
    void AddPickListItem(const std::string& name) override;
    void ShowResults(const std::string& text) override;

    // The photographs of the seeds still to come, decoded while the window waits.
    SeedWarmUp* WarmUp() const { return warmUp_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The construction steps, in creation order.
    void CreateBackgroundAndSlots(const QFont& font);
    void CreateFeedbackBox(const QFont& font);
    void CreateAnswerInputs();
    void CreateIntroPanel(const QFont& font);
    void SetUpKeyboard();
    void LoadArtwork();

    // The action button: one press of the run, in whatever phase.
    void ActionButtonClicked();
    // "Start" on the intro panel: the panel goes, the seed is on view.
    void StartClicked();
    // The hand-over from the start page: the chosen difficulty's answer input.
    void ReadDifficulty();
    // The window has become active: from another program, an error box, or
    // the start page's OK.
    void WindowActivated();
    // None of the window's controls has the keyboard focus: the window itself has it.
    bool NoControlFocused() const;
    void HideAnswerInput(QWidget* input);
    // The photo viewer over the window, on the seed's photograph of that view,
    // or on its first photograph for -1; nothing when there is none.
    void OpenPhotograph(int view);
    // The viewer has closed: it held the window's input, so the focus is as it was.
    void ViewerClosed();

    QuizRun Run() { return QuizRun{state_, *this, *random_, mistakes_, &subset_, answers_}; }
    // The seed now current has come on view: its time to answer starts.
    void SeedOnView();

    // The controls, in stacking order; parents own them.
    PictureControl* falcon_;                             ///< "Image5", the photograph behind the slots
    std::array<PictureControl*, ViewCount> seedSlots_{}; ///< "Image1" to "Image4", by view
    PictureControl* panel_;                              ///< "Image6", the two-tone panel on the right
    AutoSizeLabel* nameLabel_;                           ///< "Label1", "Název"
    AutoSizeLabel* counterLabel_;                        ///< "Label6", "1. semínko"
    GroupFrame* correctionBox_;                          ///< "GroupBox3", the feedback box
    AutoSizeLabel* correctNameLabel_;                    ///< "Label3"
    AutoSizeLabel* errorLabel_;                          ///< "Label7", " Chyb: 1/1 "
    QLineEdit* typedAnswer_;                             ///< "Edit1", the advanced mode's input
    QComboBox* pickedAnswer_;                            ///< "ComboBox1", the beginner mode's pick list
    QPushButton* actionButton_;                          ///< "BitBtn1"
    GroupFrame* introPanel_;                             ///< "GroupBox1"
    PictureControl* introPicture_;                       ///< "Image7"
    QPushButton* startButton_;                           ///< "Button1", "Start"

    QuizState& state_;
    StartPageLink* startPage_ = nullptr;
    // The answer input that had the focus when the inputs were disabled. It
    // keeps the focus while disabled: the keyboard focus itself waits on the
    // window, where only Enter does anything (it presses the action button).
    QPointer<QWidget> answerFocus_;
    // The start page's OK showed the window and settled its focus; the
    // activation that follows is that one, not a return from elsewhere.
    bool takingOver_ = false;
    // The photo viewer has closed while the window itself had the focus; the
    // activation that follows returns to it, and the focus stays there.
    bool returningFromViewer_ = false;
    MistakeRecord* mistakes_ = nullptr;
    AnswerLog* answers_ = nullptr;
    RunSubset subset_;
    SeedWarmUp* warmUp_ = nullptr;
    QuizRandom* random_;
    ClockSeededRandom ownRandom_;
};
