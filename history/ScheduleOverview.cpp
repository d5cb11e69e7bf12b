// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ScheduleOverview.h"

#include <QDate>

void ApplyExam(ScheduleOverview& overview, const std::optional<ExamDate>& exam)
{
    const std::int64_t now = overview.now;
    // Cleared first so that an earlier exam does not survive when the new one is none or not after
    // now; an exam exactly at now is dropped too.
    overview.exam.reset();
    if (exam && exam->day > now)
        overview.exam = exam;
    // The due order reads the seeds, the exam and the pairs, so all three must be set before this
    // runs; OverviewAt sets the pairs before calling ApplyExam.
    overview.due = DueRunOrder(overview.seeds, now, overview.exam, overview.pairs);
    overview.next = NextFallsDue(overview.seeds, now, overview.exam);
    // With no exam, the forecast is for now, so `expected` is the recall expected at this moment.
    overview.forecastAt = overview.exam ? overview.exam->day : now;
    overview.expected = ExpectedRecalled(overview.seeds, overview.forecastAt);
    overview.expectedAfterDue =
        ExpectedRecalledAfterAnswers(overview.seeds, now, LocalDay(now), overview.forecastAt, overview.due);
}

ScheduleOverview OverviewAt(const ScheduleHistory& history, std::int64_t now, const std::optional<ExamDate>& exam)
{
    ScheduleOverview overview;
    overview.now = now;
    overview.answers = static_cast<std::int32_t>(history.answers.size());
    const ReplayedSchedule replayed = ReplayAnswers(history.answers);
    overview.seeds = replayed.seeds;
    overview.track = replayed.track;
    // The pairs come from both the answers and the drills, while the seeds come only from the
    // answers.
    overview.pairs = ConfusedPairs(history.answers, history.drills);
    ApplyExam(overview, exam);
    return overview;
}

HistoryProblem ReadScheduleOverview(const QString& path, std::int64_t now, const QDate& examDay,
                                    ScheduleOverview& overview, QString& detail)
{
    ScheduleHistory history;
    const HistoryProblem problem = ReadScheduleHistory(path, history, detail);
    std::optional<ExamDate> exam;
    if (examDay.isValid())
        exam = ExamOn(examDay);
    // The overview is built from whatever `history` holds even when reading reported a problem;
    // the caller gets both.
    overview = OverviewAt(history, now, exam);
    return problem;
}
