// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// inputs, the action button whose caption holds the run's phase, the feedback
// box, and the intro panel that covers everything at the first showing.
class TForm1 : public QWidget, public QuizView, public QuizWindowLink, public PractiseLink {
public:
    // Builds the window and its controls as designed; the quiz is not started
    // until FormCreate. The random generator is the run's; nullptr takes a
    // clock-seeded one of the window's own.
    explicit TForm1(QuizState& state = Quiz, QuizRandom* random = nullptr);
    ~TForm1() override;

    // The start page that FormActivate reads and ShowResults goes to; none
    // (nullptr) means the beginner mode and no results shown.
    void LinkStartPage(StartPageLink* startPage) { startPage_ = startPage; }
    // Where the run's wrong answers are recorded for the review; none (nullptr) records none.
    void RecordMistakesIn(MistakeRecord* mistakes) { mistakes_ = mistakes; }
    // Where every answer is reported as it is given; none (nullptr) reports none.
    void RecordAnswersIn(AnswerLog* answers) { answers_ = answers; }

    // Handlers. Each runs inside the error guard.
    void FormCreate();   ///< the window is created: the quiz is set up
    void FormActivate(); ///< the window takes over from the start page
    void BitBtn1Click(); ///< the action button
    void Button1Click(); ///< "Start" on the intro panel

    // QuizWindowLink. Shown from the start page, the window comes to the
    // front, active, and FormActivate reads the difficulty: the only path that
    // runs FormActivate, so returning from another program or from an error
    // box never does.
    void TakeOverFromStartPage() override;
    void HideQuizWindow() override;

    // PractiseLink
    bool PrepareSubsetRun(const std::vector<std::int32_t>& seeds) override;

    // QuizView
    void ShowSeedPictures(std::int32_t seed) override;
    void SetSeedCounterText(const std::string& text) override;
    void ShowCorrection(const std::string& name, const std::string& errorText) override;
    void HideCorrection() override;
    std::string ActionCaption() const override;
    void SetActionCaption(const std::string& caption) override;
    std::string PickedName() const override;
    std::string TypedName() const override;
    void SetAnswerInputsEnabled(bool on) override;
    void ClearAnswerInputs() override;
    void AddPickListItem(const std::string& name) override;
    void ShowResults(const std::string& text) override;

    QuizState& State() { return state_; }
    // The photographs of the seeds still to come, decoded while the window waits.
    SeedWarmUp* WarmUp() const { return warmUp_; }

    // The controls, named as designed; parents own them.
    PictureControl* Image5;
    PictureControl* Image3;
    PictureControl* Image1;
    PictureControl* Image6;
    PictureControl* Image4;
    AutoSizeLabel* Label1;
    AutoSizeLabel* Label6;
    PictureControl* Image2;
    GroupFrame* GroupBox3;
    AutoSizeLabel* Label3;
    AutoSizeLabel* Label7;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    GroupFrame* GroupBox1;
    PictureControl* Image7;
    QPushButton* Button1;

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

    // The window has become active: from another program, an error box, or
    // the start page's OK.
    void WindowActivated();
    // None of the window's controls has the keyboard focus: the window itself has it.
    bool NoControlFocused() const;
    void HideAnswerInput(QWidget* input);
    // The photo viewer over the window, on the seed's photograph of that view,
    // or on its first photograph for -1; nothing when there is none.
    void OpenPhotograph(int view);

    QuizRun Run() { return QuizRun{state_, *this, *random_, mistakes_, &subset_, answers_}; }
    // The seed now current has come on view: its time to answer starts.
    void SeedOnView();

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

// The one quiz window, set before its creation handler runs.
extern TForm1* Form1;
