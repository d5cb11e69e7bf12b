// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>

#include "core/MistakeRecord.h"
#include "core/QuizRun.h"
#include "picture/PictureWorkers.h"

class DueRunStarter;
class HistoryRecorder;
class ProgressOpener;
class QApplication;
class QuizWindow;
class StartPage;

// Application-wide settings: quitting only on request, the Czech catalogue.
void SetUpApplication(QApplication& app);

struct StartupOptions {
    bool history = false; ///< keep the answers in the history file
    QString historyPath;  ///< that file
};

// The program: the quiz run's state, its history and mistakes, and the two
// windows, made in order at start-up and destroyed at exit. The quiz window
// comes first (hidden; its creation sets up the quiz and reports any error
// before anything is on screen), then the start page, shown centred as the
// first window the user meets. The one place where the two windows meet.
class Startup {
public:
    explicit Startup(const StartupOptions& options);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    QuizWindow& Quiz() const { return *quizWindow_; }
    StartPage& Page() const { return *startPage_; }
    const QuizState& State() const { return state_; }
    // None with --no-history.
    HistoryRecorder* History() const { return history_.get(); }

private:
    PictureWorkers pictureWorkers_; ///< first made, last ended: the windows' pictures decode on it
    QuizState state_;
    // The runs' wrong answers: recorded by the quiz window, reviewed from the start page.
    MistakeRecord mistakes_;
    // The answers' history, written as they are given.
    std::unique_ptr<HistoryRecorder> history_;
    // "Pokrok", opened from the start page and the review.
    std::unique_ptr<ProgressOpener> progress_;
    // "Opakování", started from the start page and from "Pokrok".
    std::unique_ptr<DueRunStarter> dueRun_;
    std::unique_ptr<QuizWindow> quizWindow_;
    std::unique_ptr<StartPage> startPage_;
};
