// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds' schedule rebuilt from a long history: 100,000 answers of a
// student who plays about three runs a day for two and a half years, with a
// practise run after most of them. The replay alone, and the history file
// read (the schedule's columns only) and replayed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "core/SeedCatalogue.h"
#include "core/SeedSchedule.h"
#include "history/HistoryStore.h"
#include "history/ScheduleHistory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t HistoryAnswers = 100'000;
constexpr double ReplayGoalMs = 20.0;
// The progress window's first paint, which the schedule must not hold up.
constexpr double FirstPaintMs = 50.0;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The history, made once: its rows, the file they are kept in, and the
// answers as the schedule reads them.
struct LongHistory {
    QTemporaryDir dir;
    QString path;
    std::vector<SeedAnswer> answers;
    bool written = false;
};

// One answer of the student, `millis` after the one before.
AnswerRow StudentAnswer(const std::string& run, bool practise, bool advanced, std::int32_t position, std::int32_t seed,
                        bool right, std::mt19937& random, std::int64_t& at)
{
    std::uniform_real_distribution<double> unit(0, 1);
    AnswerRow row;
    row.runId = run + (practise ? "-p" : "");
    row.mode = advanced ? ModeAdvanced : ModeBeginner;
    row.kind = practise ? KindPractise : KindFull;
    row.position = position;
    row.seed = seed;
    // Wrong: a neighbour's name, or a typed name one letter short.
    const std::int32_t other = (seed + 1 + static_cast<std::int32_t>(unit(random) * 3)) % SeedCount;
    row.answer = SeedNames[static_cast<std::size_t>(right ? seed : other)];
    if (advanced && !right && unit(random) < 0.5)
        row.answer.pop_back();
    row.correct = right;
    row.millis = 2000 + static_cast<std::int64_t>(unit(random) * 6000);
    row.pictureFolder = "/home/student/Dokumenty/Sorvita/obr";
    at += row.millis;
    row.answeredAt = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
    row.runStarted = row.answeredAt;
    return row;
}

// Full runs, each followed by a practise run of its misses.
std::vector<AnswerRow> StudentHistory()
{
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<AnswerRow> rows;
    rows.reserve(HistoryAnswers);
    std::int64_t at = QDateTime(QDate(2024, 9, 2), QTime(7, 30), Qt::UTC).toMSecsSinceEpoch();
    std::vector<std::int32_t> seeds(SeedCount);
    for (int run = 0; rows.size() < HistoryAnswers; ++run) {
        std::iota(seeds.begin(), seeds.end(), 0);
        std::shuffle(seeds.begin() + 1, seeds.end(), random);
        // As long as the program's run ids.
        const std::string id = "00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + run);
        const bool advanced = run % 3 == 0;
        std::vector<std::int32_t> missed;
        for (const bool practise : {false, true}) {
            const std::vector<std::int32_t> playing = practise ? missed : seeds;
            for (std::size_t k = 0; k < playing.size() && rows.size() < HistoryAnswers; ++k) {
                const bool right = unit(random) < (practise ? 0.9 : 0.75);
                rows.push_back(StudentAnswer(id, practise, advanced, static_cast<std::int32_t>(k) + 1, playing[k],
                                             right, random, at));
                if (!right && !practise)
                    missed.push_back(playing[k]);
            }
        }
        // Three runs a day on average, at any hour.
        at += static_cast<std::int64_t>(unit(random) * 16 * 3600 * 1000);
    }
    return rows;
}

LongHistory& TheHistory()
{
    static LongHistory history = [] {
        LongHistory h;
        h.path = h.dir.filePath(QStringLiteral("history.sqlite"));
        {
            HistoryConnection connection(h.path, 1000);
            h.written = connection.OpenForWriting() == HistoryProblem::None
                && connection.Insert(StudentHistory()) == HistoryProblem::None;
        }
        QString detail;
        ScheduleHistory read;
        h.written = h.written && ReadScheduleHistory(h.path, read, detail) == HistoryProblem::None;
        h.answers = std::move(read.answers);
        return h;
    }();
    return history;
}

void ReportMs(const std::string& name, const std::vector<double>& times, double goal, const std::string& what)
{
    Report({name, Median(times), goal, "ms", "median of " + std::to_string(times.size()) + ", " + what, true,
            TheHistory().written});
}

void ScheduleReplay(benchmark::State& state)
{
    const LongHistory& history = TheHistory();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ReplayedSchedule replay = ReplayAnswers(history.answers);
        benchmark::DoNotOptimize(replay.seeds[0].stability);
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
    }
    ReportMs("schedule of 39 seeds from 100,000 answers: replay", times, ReplayGoalMs,
             std::to_string(history.answers.size()) + " answers in memory");
}

void ScheduleReadAndReplay(benchmark::State& state)
{
    const LongHistory& history = TheHistory();
    std::vector<double> times;
    std::vector<double> reading;
    for (auto _ : state) {
        const auto start = Clock::now();
        ScheduleHistory read;
        QString detail;
        ReadScheduleHistory(history.path, read, detail);
        reading.push_back(MillisecondsSince(start));
        const ReplayedSchedule replay = ReplayAnswers(read.answers);
        benchmark::DoNotOptimize(replay.seeds[0].stability);
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
    }
    ReportMs("the same read from the history file and replayed", times, FirstPaintMs,
             "the read alone " + std::to_string(Median(reading)).substr(0, 5) + " ms");
}

} // namespace

void RegisterScheduleBenchmarks()
{
    auto* replay = benchmark::RegisterBenchmark("Schedule/Replay/100000", ScheduleReplay);
    auto* read = benchmark::RegisterBenchmark("Schedule/ReadAndReplay/100000", ScheduleReadAndReplay);
    for (auto* b : {replay, read}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        b->Iterations(SmokeRun() ? 1 : 21);
    }
}
