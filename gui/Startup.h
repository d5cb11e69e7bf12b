// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>

#include "core/MistakeRecord.h"

class HistoryRecorder;
class ProgressOpener;
class QApplication;
class TForm1;
class TForm2;

// The program's two windows, created once at start-up and destroyed at exit.
struct Program {
    // The answers' history, written as they are given; none with --no-history.
    std::unique_ptr<HistoryRecorder> history;
    // "Pokrok", opened from the start page and the review.
    std::unique_ptr<ProgressOpener> progress;
    // The runs' wrong answers: recorded by the quiz window, reviewed from the start page.
    MistakeRecord mistakes;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    ~Program();
};

// Application-wide settings: title, icon, and quitting only on request.
void SetUpApplication(QApplication& app);

// Start-up: the quiz window first (hidden; its creation sets up the quiz and
// reports any error before anything is on screen), then the start page, shown
// centred as the first window the user meets.
struct ProgramOptions {
    bool history = false; ///< keep the answers in the history file
    QString historyPath;  ///< that file
};
std::unique_ptr<Program> StartProgram(const ProgramOptions& options = {});
