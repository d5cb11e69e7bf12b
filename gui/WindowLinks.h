// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// What each window needs of the other. Neither window knows the other's
// class: start-up (Startup) links the two, and tests link each to a stand-in.

// The start page, as the quiz window sees it.
class StartPageLink {
public:
    virtual ~StartPageLink() = default;
    virtual void HideStartPage() = 0;
    // The difficulty radio buttons: exactly one of them is selected.
    virtual bool BeginnerChosen() const = 0; ///< "Začátečník"
    virtual bool AdvancedChosen() const = 0; ///< "Pokročilý"
    // The end of a run: the start page comes back with the score, the quiz
    // window is hidden.
    virtual void ShowResults(const std::string& text) = 0;
};

// The quiz window, as the start page sees it.
class QuizWindowLink {
public:
    virtual ~QuizWindowLink() = default;
    // "OK": the quiz window comes to the front, active, and reads the difficulty.
    virtual void TakeOverFromStartPage() = 0;
    virtual void HideQuizWindow() = 0;
};

// The quiz window's run over some seeds only ("Procvičit chyby"), as the
// start page sees it.
class PractiseLink {
public:
    virtual ~PractiseLink() = default;
    // Replaces the prepared run with one over these seeds; false when there
    // is none to play. The start page then hands over as for "OK".
    virtual bool PrepareSubsetRun(const std::vector<std::int32_t>& seeds) = 0;
    // The same in the order given: a due run, most forgotten first.
    virtual bool PrepareDueRun(const std::vector<std::int32_t>& seeds) = 0;
};

// The progress window ("Pokrok"), as the windows that open it see it.
class ProgressLink {
public:
    virtual ~ProgressLink() = default;
    // Opens it over the given window, modal to it.
    virtual void OpenProgress(QWidget* over) = 0;
};

// The due run ("Opakování"): the seeds the schedule says are due, played in
// the quiz window, as the windows that start it see it.
class DueRunLink {
public:
    virtual ~DueRunLink() = default;
    // Reads the schedule off the GUI thread, then plays the due seeds; with
    // none due, opens the progress window over the window, which says when
    // the next one falls due.
    virtual void StartDueRun(QWidget* over) = 0;
    // Plays these seeds, in this order, closing the windows open over the
    // start page.
    virtual void PlayDueSeeds(const std::vector<std::int32_t>& seeds) = 0;
};
