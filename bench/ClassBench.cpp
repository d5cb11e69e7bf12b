// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's results at the size of a large class: 40 students' exports of
// 10,000 answers each (400,000 answers), made at the start through the
// quiz's own export code, read and merged into the window to its first full
// paint; and a filter applied again on them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "classroom/ClassFolder.h"
#include "core/SeedCatalogue.h"
#include "history/HistoryRows.h"
#include "history/HistorySummary.h"
#include "text/Utf8Text.h"
#include "tools/class/window/ClassWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall time on the steady clock, in fractional milliseconds, so that sub-millisecond steps still
// count toward a median.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ClassSize {
    int students;
    int answers; ///< each
};

// Smoke runs use 4 students of 1,000 answers (4,000 rows), full runs 40 of 10,000 (400,000).
// ClassFolder and the first-paint figure's name both call this, so the data and the reported label
// agree.
ClassSize Size()
{
    return SmokeRun() ? ClassSize{4, 1000} : ClassSize{40, 10'000};
}

// A fixed-format UTC timestamp built from a day index and seconds. For example, day 31 and seconds
// 3603 give month 10, day-of-month 2, hour 9, minute 0 and second 3. The hour is 8 plus the whole
// hours modulo 10, so it stays between 8 and 17.
std::string TimeText(int day, int seconds)
{
    char text[40];
    std::snprintf(text, sizeof text, "2026-%02d-%02dT%02d:%02d:%02d.000Z", 9 + day / 30, 1 + day % 30,
                  8 + seconds / 3600 % 10, seconds / 60 % 60, seconds % 60);
    return text;
}

// One student's answers: full runs of the seeds in random order, about one
// answer in eight wrong (another seed's name when picking, a typo or another
// name when typing), the last run cut short where the answers end.
std::vector<AnswerRow> StudentRows(int student, int answers, std::mt19937& random)
{
    std::vector<AnswerRow> rows;
    std::vector<int> seeds(static_cast<std::size_t>(SeedCount));
    // Each run is a fresh shuffle of every seed index. The outer test stops as soon as the row
    // count reaches `answers`, which can leave the last run partial.
    for (int run = 0; static_cast<int>(rows.size()) < answers; ++run) {
        std::iota(seeds.begin(), seeds.end(), 0);
        std::shuffle(seeds.begin(), seeds.end(), random);
        // Offsetting by the student makes different students advanced on different runs, so both
        // modes appear in the merge.
        const bool advanced = (student + run) % 3 == 0;
        const std::string id = "s" + std::to_string(student) + "-r" + std::to_string(run);
        for (int k = 0; k < SeedCount && static_cast<int>(rows.size()) < answers; ++k) {
            AnswerRow row;
            row.runId = id;
            // Three runs a day, an hour apart. Run 4, for example, starts on day 1 at 3600 s.
            row.runStarted = TimeText(run / 3, run % 3 * 3600);
            row.mode = advanced ? ModeAdvanced : ModeBeginner;
            row.kind = KindFull;
            row.position = k + 1;
            row.seed = seeds[static_cast<std::size_t>(k)];
            // A draw divisible by 8 marks the answer wrong, about one answer in eight.
            row.correct = random() % 8 != 0;
            std::string name(SeedNames[static_cast<std::size_t>(row.seed)]);
            // Only advanced, wrong answers can become a typo, and only half of them. The typo
            // drops one character of the decoded name at index name.size() / 3.
            if (!row.correct && advanced && random() % 2 == 0)
                name = ToUtf8(FromUtf8(name).remove(static_cast<qsizetype>(name.size() / 3), 1)); // a letter missed
            else if (!row.correct)
                name =
                    SeedNames[static_cast<std::size_t>((row.seed + 1 + static_cast<int>(random() % 38)) % SeedCount)];
            row.answer = name;
            // Answer times range from 1500 to 7499 ms.
            row.millis = 1500 + static_cast<int>(random() % 6000);
            row.pictureFolder = "/home/student" + std::to_string(student) + "/obr";
            // Answers fall 3 s apart by position after the run's start.
            row.answeredAt = TimeText(run / 3, run % 3 * 3600 + 3 * (k + 1));
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

const QString& ClassFolder()
{
    // The directory is static, so the exports live until the program ends and every benchmark
    // reads the same files.
    static QTemporaryDir dir;
    // The exports are written once, on the first call, from a fixed random seed, so each run
    // produces the same data. If any open or write fails, the returned path is empty.
    static const bool made = [] {
        std::mt19937 random(29);
        const ClassSize size = Size();
        for (int student = 0; student < size.students; ++student) {
            const std::string csv = HistoryCsv(StudentRows(student, size.answers, random),
                                               "Žák " + std::to_string(student + 1), "/home/student");
            QFile file(dir.filePath(QStringLiteral("žák-%1.csv").arg(student + 1)));
            if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0)
                return false;
        }
        return true;
    }();
    static const QString path = made ? dir.path() : QString();
    return path;
}

// The demo's picture folder, given to the windows whose first paint is timed.
const QString Pictures = QStringLiteral(SORVITA_DEMO_DIR "/obr");

// Until the window shows the folder's results, then its paint, synchronous.
bool OpenAndPaint(ClassWindow& window, const QString& folder)
{
    QEventLoop loop;
    bool shown = false;
    QObject::connect(&window, &ClassWindow::ResultsShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    // The loop gives up after 120 s. `shown` then stays false, and the callers skip the benchmark
    // with an error.
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    window.Open(folder);
    loop.exec();
    // Repainting at once keeps the first full paint inside the caller's timing.
    window.repaint();
    return shown;
}

void ClassFirstPaint(benchmark::State& state)
{
    const QString& folder = ClassFolder();
    std::vector<double> times;
    std::size_t answers = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A new window is built on each iteration, so construction, reading, merging and paint are
        // all timed together.
        ClassWindow window(Pictures);
        window.show();
        if (!OpenAndPaint(window, folder)) {
            state.SkipWithError("the window never showed the results");
            return;
        }
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
        // The merged answer count is taken from the last iteration and used only in the figure's
        // detail text.
        answers = window.Data()->answers.size();
    }
    const ClassSize size = Size();
    Report({"class results: " + std::to_string(size.students) + " exports of " + std::to_string(size.answers)
                + " answers to the window's first paint",
            Median(times), 1000.0, "ms",
            "median of " + std::to_string(times.size()) + "; " + std::to_string(answers) + " answers merged", true,
            true});
}

void ClassReadAlone(benchmark::State& state)
{
    const QString& folder = ClassFolder();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ClassData data = ReadClassFolder(folder);
        // This keeps the read and merge from being optimised away, since `data` is never used.
        benchmark::DoNotOptimize(data.answers.data());
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
    }
    Report({"class results: reading and merging alone", Median(times), 1000.0, "ms",
            "median of " + std::to_string(times.size()) + " (part of the figure above)", true, true});
}

void ClassRefilter(benchmark::State& state)
{
    // No picture folder is given here, because only refiltering and repainting are timed.
    ClassWindow window{QString()};
    window.show();
    if (!OpenAndPaint(window, ClassFolder())) {
        state.SkipWithError("the window never showed the results");
        return;
    }
    // The combo box is found by its object name. The index then cycles 1, 2, 0, … so each
    // iteration selects an index different from the last.
    auto* mode = window.findChild<QComboBox*>(QStringLiteral("Mode"));
    std::vector<double> times;
    int next = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        mode->setCurrentIndex(next); // the tables are filled again at once
        window.repaint();
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
        next = (next + 1) % 3;
    }
    Report({"class results: a filter applied again (mode)", Median(times), 100.0, "ms",
            "median of " + std::to_string(times.size()) + ", the summary, the tables and their paint", true, true});
}

} // namespace

void RegisterClassBenchmarks()
{
    const bool smoke = SmokeRun();
    auto* paint = benchmark::RegisterBenchmark("ClassResults/FirstPaint", ClassFirstPaint);
    auto* read = benchmark::RegisterBenchmark("ClassResults/ReadAlone", ClassReadAlone);
    auto* filter = benchmark::RegisterBenchmark("ClassResults/Filter", ClassRefilter);
    for (auto* b : {paint, read, filter}) {
        // Manual time makes the benchmark library report the durations passed to SetIterationTime
        // rather than its own loop timing.
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
    }
    // Full runs use fixed counts: 7 first paints, 7 reads and 30 refilters. Each figure is a
    // median over these rounds.
    if (!smoke) {
        paint->Iterations(7);
        read->Iterations(7);
        filter->Iterations(30);
    }
}
