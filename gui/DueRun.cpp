// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DueRun.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include "gui/ErrorReport.h"
#include "gui/ScheduleView.h"
#include "history/HistoryRecorder.h"
#include "history/ScheduleOverview.h"

namespace {

// How long the reading waits for the answers this program is still writing.
constexpr int PendingWriteMs = 250;

} // namespace

// One reading of the schedule for F6; the starter lets go of it when it ends.
struct DueReading {
    DueRunStarter* starter = nullptr;
    QPointer<QWidget> over;
    bool done = false;
};

DueRunStarter::~DueRunStarter()
{
    if (reading_)
        reading_->starter = nullptr;
}

void DueRunStarter::Link(PractiseLink* run, QuizWindowLink* quiz, StartPageLink* page, ProgressLink* progress)
{
    run_ = run;
    quiz_ = quiz;
    page_ = page;
    progress_ = progress;
}

void DueRunStarter::StartDueRun(QWidget* over)
{
    if (reading_ && !reading_->done)
        return; // F6 again while the schedule is read
    if (!recorder_) {
        // No history, no schedule: the progress window says why.
        if (progress_)
            progress_->OpenProgress(over);
        return;
    }
    auto reading = std::make_shared<DueReading>();
    reading->starter = this;
    reading->over = over;
    reading_ = reading;
    const QDate exam = ExamDaySetting();
    QThreadPool::globalInstance()->start([reading, path = path_, recorder = recorder_, exam] {
        recorder->Writer().WaitIdle(PendingWriteMs);
        ScheduleOverview overview;
        QString detail;
        const bool read = ReadScheduleOverview(path, QDateTime::currentMSecsSinceEpoch(), exam, overview, detail)
            == HistoryProblem::None;
        QMetaObject::invokeMethod(
            qApp,
            [reading, read, due = std::move(overview.due)] {
                reading->done = true;
                DueRunStarter* starter = reading->starter;
                // Gone, or the start page left meanwhile: the key's moment has passed.
                if (!starter || !reading->over || !reading->over->isVisible())
                    return;
                Guarded([&] {
                    if (read && !due.empty())
                        starter->PlayDueSeeds(due);
                    else if (starter->progress_)
                        starter->progress_->OpenProgress(reading->over);
                });
            },
            Qt::QueuedConnection);
    });
}

void DueRunStarter::PlayDueSeeds(const std::vector<std::int32_t>& seeds)
{
    if (!run_ || !quiz_ || !page_)
        return;
    // The windows over the start page ("Pokrok", "Přehled chyb") give way to the run.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->close();
    }
    if (!run_->PrepareDueRun(seeds))
        return;
    quiz_->TakeOverFromStartPage();
    page_->HideStartPage();
}
