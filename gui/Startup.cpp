// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Startup.h"

#include <chrono>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include "gui/DueRun.h"
#include "gui/ProgressWindow.h"
#include "gui/QuizWindow.h"
#include "gui/StartPage.h"
#include "gui/Translation.h"
#include "history/HistoryRecorder.h"
#include "resources/ArtworkPaths.h"

namespace {

constexpr std::chrono::milliseconds ReadProgressAheadAfter{1500};

void SetProgramIcon()
{
    QIcon icon;
    for (const char* size : IconArtworkSizes)
        icon.addFile(QString::fromLatin1(size));
    QApplication::setWindowIcon(icon);
}

} // namespace

void SetUpApplication(QApplication& app)
{
    // The windows hide and show each other; only "Konec" or closing a window ends the program.
    app.setQuitOnLastWindowClosed(false);
    InstallCzechCatalogue(app);
}

Startup::Startup(const StartupOptions& options)
{
    // The file is opened on the history's own thread: nothing here waits for it.
    if (options.history)
        history_ = std::make_unique<HistoryRecorder>(options.historyPath,
                                                     QDir::current().absoluteFilePath(QStringLiteral("obr")));
    progress_ = std::make_unique<ProgressOpener>(options.historyPath, history_.get());
    dueRun_ = std::make_unique<DueRunStarter>(options.historyPath, history_.get());
    quizWindow_ = std::make_unique<QuizWindow>(state_);
    quizWindow_->RecordMistakesIn(&mistakes_);
    quizWindow_->RecordAnswersIn(history_.get());
    quizWindow_->SetUpQuiz();

    startPage_ = std::make_unique<StartPage>();
    quizWindow_->LinkStartPage(startPage_.get());
    startPage_->LinkQuizWindow(quizWindow_.get());
    startPage_->LinkMistakes(&mistakes_);
    startPage_->LinkPractise(quizWindow_.get());
    startPage_->LinkProgress(progress_.get());
    startPage_->LinkDueRun(dueRun_.get());
    dueRun_->Link(quizWindow_.get(), quizWindow_.get(), startPage_.get(), progress_.get());
    progress_->LinkDueRun(dueRun_.get());
    startPage_->ShowFirstTime();
    // The icon's four sizes are decoded and sent to the X server with every
    // window that has one: the start page is drawn first, the icon a moment
    // later (queued behind the start page's first paint).
    QTimer::singleShot(0, qApp, SetProgramIcon);
    // "Pokrok" then opens with only what was answered since. Not at once: the
    // start-up's own loading of libraries would wait on a thread of the lowest
    // priority that loads SQLite's.
    QTimer::singleShot(ReadProgressAheadAfter, startPage_.get(),
                       [progress = progress_.get()] { progress->ReadAhead(); });
}

Startup::~Startup()
{
    // Each window refers to the other: unlink them, then the start page goes first.
    if (quizWindow_)
        quizWindow_->LinkStartPage(nullptr);
    startPage_.reset();
    quizWindow_.reset();
}
