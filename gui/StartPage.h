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
// one group at a time in the same place.
class TForm2 : public QWidget, public StartPageLink {
public:
    TForm2();
    ~TForm2() override;

    // The quiz window that "OK" shows and the results hide; none (nullptr)
    // leaves "OK" hiding the start page alone.
    void LinkQuizWindow(QuizWindowLink* quizWindow) { quizWindow_ = quizWindow; }
    // The record whose last finished run F2 reviews; none (nullptr) reviews nothing.
    void LinkMistakes(const MistakeRecord* mistakes) { mistakes_ = mistakes; }
    // The run over the missed seeds that the review starts; none (nullptr) offers none.
    void LinkPractise(PractiseLink* practise) { practise_ = practise; }
    // The progress window that F4 opens; none (nullptr) opens none.
    void LinkProgress(ProgressLink* progress) { progress_ = progress; }

    // Handlers. Each runs inside the error guard.
    void FormCreate();   ///< the window is created: it opens, centred, as the first window seen
    void Button1Click(); ///< "OK": on to the quiz window
    void Button2Click(); ///< "Konec": the program ends
    void Button3Click(); ///< "Znovu": back to the difficulty choice
    void FormClose();    ///< the user closed the window: the program ends

    // StartPageLink
    void HideStartPage() override;
    bool BeginnerChosen() const override;
    bool AdvancedChosen() const override;
    // Shows the start page with the results group and the text.
    void ShowResults(const std::string& text) override;

    // The controls, named as designed; parents own them.
    GroupFrame* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    GroupFrame* GroupBox2;
    QPushButton* Button2;
    QPushButton* Button3;
    AutoSizeLabel* Label1;
    PictureControl* Image6;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // "Přehled chyb" over the start page, while the results show and a run has ended.
    void OpenMistakeReview();
    // "Procvičit chyby": the missed seeds in a run of their own, in the quiz window.
    void StartPractise(const std::vector<std::int32_t>& seeds);

    QuizWindowLink* quizWindow_ = nullptr;
    const MistakeRecord* mistakes_ = nullptr;
    PractiseLink* practise_ = nullptr;
    ProgressLink* progress_ = nullptr;
};

// The one start page, set before its creation handler runs.
extern TForm2* Form2;
