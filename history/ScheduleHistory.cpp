// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ScheduleHistory.h"

#include <map>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

namespace {

// ms since 1970 of an ISO 8601 time, in SQL, so that no text crosses into
// the program for it; NULL where SQLite cannot read the time.
QString EpochMs(const QString& column)
{
    return QStringLiteral("CAST(round((julianday(%1) - 2440587.5) * 86400000.0) AS INTEGER)").arg(column);
}

// Local days of times in order: the day's bounds are worked out once a day,
// not once an answer.
class LocalDays {
public:
    std::int32_t Of(std::int64_t at)
    {
        if (at >= start_ && at < end_)
            return day_;
        const QDate date = QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime).date();
        day_ = static_cast<std::int32_t>(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
        start_ = date.startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
        end_ = date.addDays(1).startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
        return day_;
    }

private:
    std::int32_t day_ = 0;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
};

// The seed a wrong answer names, worked out once for each answer text: the
// same few wrong names come back throughout a history.
class TakenFor {
public:
    std::int32_t Of(std::int32_t seed, const QString& answer)
    {
        auto [place, added] = known_.try_emplace({seed, answer}, -1);
        if (added)
            place->second = TakenForSeed(seed, ToUtf8(answer));
        return place->second;
    }

private:
    std::map<std::pair<std::int32_t, QString>, std::int32_t> known_;
};

HistoryProblem ReadAnswers(HistoryConnection& connection, ScheduleHistory& history)
{
    // A file of the first version has the run's start for every answer's time.
    const QString time =
        EpochMs(connection.FileVersion() >= 2 ? QStringLiteral("answered_at") : QStringLiteral("run_started"));
    LocalDays days;
    TakenFor takenFor;
    // Seed, result and whether the answer is of the last run in one number:
    // each column costs the reading of a value per answer. The last run's id
    // is a subquery SQLite works out once.
    return connection.Select(
        QStringLiteral("SELECT seed * 4 + (correct != 0) * 2 + (run_id = (SELECT run_id FROM answers ORDER BY id "
                       "DESC LIMIT 1)), %1, CASE WHEN correct THEN NULL ELSE answer END FROM answers ORDER BY id")
            .arg(time),
        [&](const QSqlQuery& query) {
            const QVariant at = query.value(1);
            if (at.isNull())
                return;
            const qint64 packed = query.value(0).toLongLong();
            SeedAnswer answer;
            answer.seed = static_cast<std::int32_t>(packed >> 2);
            answer.right = (packed & 2) != 0;
            answer.inLastRun = (packed & 1) != 0;
            answer.at = at.toLongLong();
            answer.day = days.Of(answer.at);
            if (!answer.right)
                answer.takenFor = takenFor.Of(answer.seed, query.value(2).toString());
            history.answers.push_back(answer);
        });
}

HistoryProblem ReadDrills(HistoryConnection& connection, ScheduleHistory& history)
{
    bool drills = false;
    HistoryProblem problem = connection.Select(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'drill_trials'"),
        [&drills](const QSqlQuery& query) { drills = query.value(0).toInt() > 0; });
    if (problem != HistoryProblem::None || !drills)
        return problem;
    return connection.Select(QStringLiteral("SELECT min(seed_a), min(seed_b), max(%1), count(*), sum(correct != 0) "
                                            "FROM drill_trials GROUP BY drill_id ORDER BY min(id)")
                                 .arg(EpochMs(QStringLiteral("answered_at"))),
                             [&history](const QSqlQuery& query) {
                                 history.drills.push_back({query.value(0).toInt(), query.value(1).toInt(),
                                                           query.value(2).toLongLong(), query.value(3).toInt(),
                                                           query.value(4).toInt()});
                             });
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void ClearUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// Qt's SQL driver lookup (QSqlDatabase::addDatabase, Qt 6.4) leaves the upper
// halves of the vector registers in use on processors with AVX. Until they
// are cleared, every SSE instruction of the thread waits on them: the replay
// after a read took five times as long (40 ms instead of 8 for 100,000
// answers) on an AVX-512 Xeon.
void LeaveVectorStateClean()
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx"))
        ClearUpperVectorHalves();
#endif
}

HistoryProblem ReadInto(const QString& path, ScheduleHistory& history, QString& detail)
{
    // The file's version and fitness are the store's to judge, over the
    // read-only connection that then reads the answers.
    HistoryConnection connection(path, 250);
    HistoryProblem problem = connection.OpenForReading();
    if (problem == HistoryProblem::None && !connection.Missing() && connection.FileVersion() != 0) {
        LeaveVectorStateClean();
        problem = ReadAnswers(connection, history);
        if (problem == HistoryProblem::None)
            problem = ReadDrills(connection, history);
    }
    if (problem != HistoryProblem::None)
        detail = connection.Detail();
    return problem;
}

} // namespace

HistoryProblem ReadScheduleHistory(const QString& path, ScheduleHistory& history, QString& detail)
{
    history = {};
    detail.clear();
    const HistoryProblem problem = ReadInto(path, history, detail);
    if (problem != HistoryProblem::None)
        history = {};
    LeaveVectorStateClean();
    return problem;
}

std::int32_t LocalDay(std::int64_t at)
{
    return LocalDays().Of(at);
}

ExamDate ExamOn(const QDate& date)
{
    return {date.addDays(-1).startOfDay(Qt::LocalTime).toMSecsSinceEpoch(),
            date.startOfDay(Qt::LocalTime).toMSecsSinceEpoch()};
}
