// Whole programs on an X server: the quiz's start page against the least Qt
// Widgets program, and the quiz's memory playing camera photographs against
// playing the demo pictures. Skipped without DISPLAY (run under xvfb-run).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "bench/BenchPhotos.h"
#include "bench/ProcessRuns.h"
#include "core/SeedCatalogue.h"

namespace {

namespace fs = std::filesystem;

// SORVITA_BENCH_PROGRAM times another build of the quiz against the same
// baseline, e.g. an older one for a before-and-after figure.
std::string QuizProgram()
{
    const char* other = std::getenv("SORVITA_BENCH_PROGRAM");
    return other && *other ? other : SORVITA_BINARY;
}

const std::string Sorvita = QuizProgram();
const std::string MinimalWindow = MINIMAL_WINDOW_BINARY;
const std::string DemoFolder = SORVITA_DEMO_DIR;

bool NeedsDisplay(benchmark::State& state, const std::string& figure)
{
    if (DisplayAvailable())
        return true;
    state.SkipWithError("no X server: run under xvfb-run");
    Report({figure, 0, 0, "", "no X server on DISPLAY", true, false});
    return false;
}

// The start page's yellow, and the minimal program's window painted the same.
constexpr int Yellow = 0xFFFF00;

// From exec to the first window mapped (the start page, or the minimal
// program's one window) and to its centre drawn. The two programs take turns;
// the first round of each only warms the file cache.
void StartUp(benchmark::State& state)
{
    const std::string mappedFigure = "start page mapped / minimal Qt window";
    const std::string drawnFigure = "start page drawn / minimal Qt window";
    if (!NeedsDisplay(state, mappedFigure))
        return;
    RunUntilMapped(Sorvita, DemoFolder, Yellow);
    RunUntilMapped(MinimalWindow, DemoFolder, Yellow);
    std::vector<double> quizMapped, minimalMapped, quizDrawn, minimalDrawn;
    for (auto _ : state) {
        const ProcessRun a = RunUntilMapped(Sorvita, DemoFolder, Yellow);
        const ProcessRun b = RunUntilMapped(MinimalWindow, DemoFolder, Yellow);
        if (!a.ok || !b.ok) {
            state.SkipWithError((a.ok ? b.error : a.error).c_str());
            return;
        }
        quizMapped.push_back(a.mappedMs);
        minimalMapped.push_back(b.mappedMs);
        quizDrawn.push_back(a.drawnMs);
        minimalDrawn.push_back(b.drawnMs);
        state.SetIterationTime(a.mappedMs / 1000);
    }
    const auto ratio = [&](const std::string& figure, const std::vector<double>& quiz,
                           const std::vector<double>& minimal) {
        Report({figure, Median(quiz) / Median(minimal), 1.25, "x",
                "medians " + std::to_string(Median(quiz)).substr(0, 5) + " / "
                    + std::to_string(Median(minimal)).substr(0, 5) + " ms, " + std::to_string(quiz.size())
                    + " alternated runs",
                true, true});
        return Median(quiz) / Median(minimal);
    };
    state.counters["sorvita_mapped_ms"] = Median(quizMapped);
    state.counters["minimal_mapped_ms"] = Median(minimalMapped);
    state.counters["mapped_ratio"] = ratio(mappedFigure, quizMapped, minimalMapped);
    state.counters["drawn_ratio"] = ratio(drawnFigure, quizDrawn, minimalDrawn);
}

// A picture folder like the demo's, each seed photograph replaced by a link
// to a 4000 x 3000 photo of its view.
std::string CameraFolder(const std::string& root)
{
    const std::vector<std::string>& photos = BenchPhotos(4000, 3000);
    const fs::path obr = fs::path(root) / "obr";
    fs::copy(fs::path(DemoFolder) / "obr", obr, fs::copy_options::recursive);
    for (int view = 0; view < ViewCount; ++view) {
        for (int seed = 0; seed < SeedCount; ++seed) {
            const fs::path file = obr / std::to_string(view) / (std::to_string(seed) + ".jpg");
            if (fs::exists(file)) {
                fs::remove(file);
                fs::create_symlink(photos[static_cast<std::size_t>(view)], file);
            }
        }
    }
    return root;
}

// Enter on the start page, Enter on the intro panel, then for each seed an
// unanswered Enter (wrong: the correction) and Enter again (the next seed).
std::vector<std::string> PlayKeys(int seeds)
{
    std::vector<std::string> keys = {"Return", "Return"};
    for (int i = 0; i < seeds; ++i) {
        keys.emplace_back("Return");
        keys.emplace_back("Return");
    }
    return keys;
}

void PeakMemory(benchmark::State& state)
{
    const std::string figure = "peak RSS, 4000 x 3000 folder - demo folder";
    if (!NeedsDisplay(state, figure))
        return;
    QTemporaryDir root;
    const std::string camera = CameraFolder(root.path().toStdString());
    const int seeds = SmokeRun() ? 2 : SeedCount;
    const int delayMs = SmokeRun() ? 50 : 250; // time for each seed to be drawn
    long cameraKb = 0, demoKb = 0;
    for (auto _ : state) {
        const ProcessRun a = RunUntilMapped(Sorvita, camera, -1, PlayKeys(seeds), delayMs);
        const ProcessRun b = RunUntilMapped(Sorvita, DemoFolder, -1, PlayKeys(seeds), delayMs);
        if (!a.ok || !b.ok) {
            state.SkipWithError((a.ok ? b.error : a.error).c_str());
            return;
        }
        cameraKb = std::max(cameraKb, a.peakRssKb);
        demoKb = std::max(demoKb, b.peakRssKb);
    }
    const double extraMb = static_cast<double>(cameraKb - demoKb) / 1024;
    state.counters["camera_MB"] = static_cast<double>(cameraKb) / 1024;
    state.counters["demo_MB"] = static_cast<double>(demoKb) / 1024;
    Report({figure, extraMb, 60, "MB",
            std::to_string(cameraKb / 1024) + " / " + std::to_string(demoKb / 1024) + " MB, " + std::to_string(seeds)
                + " seeds played",
            true, true});
}

} // namespace

void RegisterProcessBenchmarks()
{
    const bool smoke = SmokeRun();
    benchmark::RegisterBenchmark("StartUp", StartUp)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 1 : 21);
    benchmark::RegisterBenchmark("PeakMemory", PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}
