// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Pokrok" on a year of answers: a history file of 100,000 answers (one
// account shared by a class for a year), made at the start. Its data read as
// the window read them before, every row with each wrong answer compared with
// all 39 names, against the sums the file makes itself; the same a run later,
// from the counts the window keeps; and the whole program, from F4 to the
// window drawn with them.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "bench/ProcessRuns.h"
#include "core/SeedCatalogue.h"
#include "history/HistoryProgress.h"
#include "history/HistoryStore.h"
#include "history/HistorySummary.h"
#include "history/ProgressTally.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int YearOfAnswers = 100'000;

// The rule before the file summed itself up (1cfe2b0): the full letter
// distance to every name, for every wrong answer.
std::int32_t TakenForSeedBefore(std::int32_t seed, std::string_view answer)
{
    if (seed < 0 || seed >= SeedCount || answer.empty())
        return -1;
    const std::int32_t toRight = LetterDistance(answer, SeedNames[static_cast<std::size_t>(seed)]);
    if (toRight == 0)
        return -1;
    std::int32_t best = -1;
    std::int32_t bestDistance = 2;
    for (std::int32_t other = 0; other < SeedCount; ++other) {
        const std::int32_t d = other == seed ? 2 : LetterDistance(answer, SeedNames[static_cast<std::size_t>(other)]);
        if (d < bestDistance && d < toRight) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

// What a class types wrong: mostly a neighbouring seed's name, picked or
// typed, then typos of either name at any letter, now and then anything.
std::string WrongAnswer(std::mt19937& random, std::int32_t seed, bool typed)
{
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::int32_t other = (seed + 1 + pick(3)) % SeedCount;
    std::string name(SeedNames[static_cast<std::size_t>(other)]);
    if (!typed)
        return name;
    switch (pick(6)) {
    case 0:
    case 1:
        return name;
    case 2:
        name = SeedNames[static_cast<std::size_t>(seed)];
        [[fallthrough]];
    case 3:
        name.erase(static_cast<std::size_t>(pick(static_cast<int>(name.size()))), 1);
        return name;
    case 4:
        return name.substr(0, name.find(' '));
    default:
        return pick(2) == 0 ? "nevím" : "";
    }
}

std::vector<AnswerRow> Year()
{
    std::mt19937 random(2026);
    std::vector<AnswerRow> rows;
    rows.reserve(YearOfAnswers);
    for (int run = 0; static_cast<int>(rows.size()) < YearOfAnswers; ++run) {
        const bool practise = run % 5 == 4;
        const bool typed = run % 2 == 1;
        const int length = practise ? 3 + run % 9 : SeedCount;
        // A class a day, one run after another: ISO times that sort as text.
        const int day = run / 7;
        const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        const std::string started =
            "2026-" + two(day / 28 % 12 + 1) + "-" + two(day % 28 + 1) + "T" + two(8 + run % 7) + ":00:00.000Z";
        for (int k = 1; k <= length && static_cast<int>(rows.size()) < YearOfAnswers; ++k) {
            AnswerRow row;
            row.runId = "run-" + std::to_string(run);
            row.runStarted = started;
            row.mode = typed ? ModeAdvanced : ModeBeginner;
            row.kind = practise ? KindPractise : KindFull;
            row.position = k;
            row.seed = practise ? static_cast<std::int32_t>(random() % SeedCount) : (k * 7 + run) % SeedCount;
            row.correct = random() % 4 != 0;
            row.answer = row.correct ? std::string(SeedNames[static_cast<std::size_t>(row.seed)])
                                     : WrongAnswer(random, row.seed, typed);
            row.millis = 2000 + static_cast<std::int64_t>(random() % 9000);
            row.pictureFolder = "/home/ucebna/obr";
            row.answeredAt = started.substr(0, 14) + two(k) + ":00.000Z";
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The file, made once for the whole run of the benchmarks.
const QString& HistoryFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QString file = dir.filePath(QStringLiteral("history.sqlite"));
        HistoryConnection writer(file, 1000);
        if (writer.OpenForWriting() != HistoryProblem::None || writer.Insert(Year()) != HistoryProblem::None)
            return QString();
        return file;
    }();
    return path;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The data as the window read them before: every row, each wrong answer
// compared with every name.
double ReadBefore(const QString& file, std::size_t& seeds)
{
    const auto start = Clock::now();
    HistoryConnection connection(file, 250);
    std::vector<AnswerRow> rows;
    if (connection.OpenForReading() == HistoryProblem::None)
        connection.ReadAll(rows);
    seeds = SeedRecords(rows, TakenForSeedBefore).size() + FinishedFullRuns(rows).size();
    return MsSince(start);
}

double ReadNow(const QString& file, std::size_t& seeds)
{
    const auto start = Clock::now();
    HistoryConnection connection(file, 250);
    ProgressSummary summary;
    if (connection.OpenForReading() == HistoryProblem::None)
        SummariseProgress(connection, summary);
    seeds = summary.seeds.size() + summary.runs.size();
    return MsSince(start);
}

// A run later: the counts the window kept from its last opening take in the
// run's 39 answers, added to the file (not timed) before each round.
double ReadRunLater(const QString& file, ProgressTally& tally, int round)
{
    std::vector<AnswerRow> run = Year();
    run.resize(SeedCount);
    for (AnswerRow& row : run)
        row.runId = "later-" + std::to_string(round);
    {
        HistoryConnection writer(file, 1000);
        if (writer.OpenForWriting() != HistoryProblem::None || writer.Insert(run) != HistoryProblem::None)
            return -1;
    }
    const auto start = Clock::now();
    HistoryConnection connection(file, 250);
    if (connection.OpenForReading() != HistoryProblem::None || tally.Update(connection) != HistoryProblem::None)
        return -1;
    const ProgressSummary summary = tally.Summary();
    benchmark::DoNotOptimize(summary.runs.size());
    return MsSince(start);
}

void ProgressData(benchmark::State& state)
{
    const QString& file = HistoryFile();
    if (file.isEmpty()) {
        state.SkipWithError("the history file could not be made");
        return;
    }
    std::vector<double> before, now;
    std::size_t seedsBefore = 0, seedsNow = 0;
    for (auto _ : state) {
        before.push_back(ReadBefore(file, seedsBefore));
        now.push_back(ReadNow(file, seedsNow));
        state.SetIterationTime(now.back() / 1000);
    }
    if (seedsBefore != seedsNow) {
        state.SkipWithError("the two readings differ");
        return;
    }
    const std::string detail = "medians " + std::to_string(Median(now)).substr(0, 5) + " / "
        + std::to_string(Median(before)).substr(0, 6) + " ms, " + std::to_string(now.size()) + " alternated rounds";
    state.counters["before_ms"] = Median(before);
    state.counters["now_ms"] = Median(now);
    Report({"Pokrok's data, 100,000 answers / as read before", Median(now) / Median(before), 0.05, "x", detail, true,
            true});
    Report({"the same in ms (within the window's 50 ms)", Median(now), 50, "ms", detail, true, true});

    // The window keeps its counts: what it reads again after a run.
    ProgressTally tally;
    std::vector<double> later;
    for (int round = 0; round <= static_cast<int>(now.size()); ++round) {
        const double ms = ReadRunLater(file, tally, round);
        if (ms < 0) {
            state.SkipWithError("the history file could not be added to");
            return;
        }
        if (round > 0) // the first reading is the whole file's
            later.push_back(ms);
    }
    Report({"Pokrok's data a run later, counts kept, in ms", Median(later), 50, "ms",
            "median of " + std::to_string(later.size()) + ", whole readings " + std::to_string(tally.WholeReadings()),
            true, true});
}

// F4 on the start page to "Pokrok" drawn with its chart, the whole program on
// the X server. SORVITA_BENCH_BEFORE_PROGRAM times an earlier build too, in
// alternation, for the figure before.
void ProgressOnScreen(benchmark::State& state)
{
    const std::string figure = "Pokrok on screen after F4, 100,000 answers";
    if (!DisplayAvailable()) {
        state.SkipWithError("no X server: run under xvfb-run");
        Report({figure, 0, 0, "", "no X server on DISPLAY", true, false});
        return;
    }
    const QString& file = HistoryFile();
    const char* other = std::getenv("SORVITA_BENCH_PROGRAM");
    const std::string program = other && *other ? other : SORVITA_BINARY;
    const char* earlier = std::getenv("SORVITA_BENCH_BEFORE_PROGRAM");
    ::setenv("SORVITA_HISTORY", file.toLocal8Bit().constData(), 1);
    const int rounds = SmokeRun() ? 1 : 5;
    std::vector<double> now, before;
    for (auto _ : state) {
        const SeedTimes a = TimeProgressWindow(program, SORVITA_DEMO_DIR, rounds);
        if (!a.ok) {
            state.SkipWithError(a.error.c_str());
            break;
        }
        now.insert(now.end(), a.ms.begin(), a.ms.end());
        if (earlier && *earlier) {
            const SeedTimes b = TimeProgressWindow(earlier, SORVITA_DEMO_DIR, SmokeRun() ? 1 : 3);
            before.insert(before.end(), b.ms.begin(), b.ms.end());
        }
    }
    ::unsetenv("SORVITA_HISTORY");
    if (now.empty())
        return;
    std::string detail = "median of " + std::to_string(now.size()) + ", slowest "
        + std::to_string(*std::max_element(now.begin(), now.end())).substr(0, 5) + " ms";
    if (!before.empty())
        detail += "; the earlier build " + std::to_string(Median(before)).substr(0, 6) + " ms (median of "
            + std::to_string(before.size()) + ")";
    state.counters["on_screen_ms"] = Median(now);
    Report({figure, Median(now), 50, "ms", detail, true, true});
}

} // namespace

void RegisterProgressBenchmarks()
{
    const bool smoke = SmokeRun();
    benchmark::RegisterBenchmark("ProgressData", ProgressData)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 1 : 5);
    benchmark::RegisterBenchmark("ProgressOnScreen", ProgressOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
}
