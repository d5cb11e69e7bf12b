// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole programs on an X server: the quiz's start page against the least Qt
// Widgets program, and the quiz's memory playing camera photographs against
// playing the demo pictures. Skipped without DISPLAY (run under xvfb-run).

#include <algorithm>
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
const std::string MinimalTextWindow = MINIMAL_TEXT_WINDOW_BINARY;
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
// program's one window) and to its centre drawn. The programs take turns; the
// first round of each only warms the file cache. The minimal window is timed
// bare and with one line of text: the bare one never starts the font system,
// which any window with text pays.
void StartUp(benchmark::State& state)
{
    const std::string mappedFigure = "start page mapped / minimal Qt window";
    if (!NeedsDisplay(state, mappedFigure))
        return;
    struct Side {
        const std::string& program;
        std::string name;
        std::vector<double> mapped, drawn;
    };
    Side sides[] = {{Sorvita, "start page", {}, {}},
                    {MinimalWindow, "minimal Qt window", {}, {}},
                    {MinimalTextWindow, "minimal Qt window with text", {}, {}}};
    for (const Side& side : sides)
        RunUntilMapped(side.program, DemoFolder, Yellow);
    for (auto _ : state) {
        for (Side& side : sides) {
            const ProcessRun run = RunUntilMapped(side.program, DemoFolder, Yellow);
            if (!run.ok) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            side.mapped.push_back(run.mappedMs);
            side.drawn.push_back(run.drawnMs);
        }
        state.SetIterationTime(sides[0].mapped.back() / 1000);
    }
    for (const char* what : {"mapped", "drawn"}) {
        const bool mapped = std::string(what) == "mapped";
        const std::vector<double>& quiz = mapped ? sides[0].mapped : sides[0].drawn;
        for (std::size_t i = 1; i < std::size(sides); ++i) {
            const std::vector<double>& reference = mapped ? sides[i].mapped : sides[i].drawn;
            const double value = Median(quiz) / Median(reference);
            // Against the window with text, which starts the font system too: 1.15.
            Report({std::string("start page ") + what + " / " + sides[i].name, value, i == 2 ? 1.15 : 1.25, "x",
                    "medians " + std::to_string(Median(quiz)).substr(0, 5) + " / "
                        + std::to_string(Median(reference)).substr(0, 5) + " ms, " + std::to_string(quiz.size())
                        + " alternated runs",
                    true, true});
            if (i == 1)
                state.counters[mapped ? "mapped_ratio" : "drawn_ratio"] = value;
        }
    }
    state.counters["sorvita_mapped_ms"] = Median(sides[0].mapped);
    state.counters["minimal_mapped_ms"] = Median(sides[1].mapped);
    state.counters["text_mapped_ms"] = Median(sides[2].mapped);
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

// Enter to the next seed on screen, the whole program on the X server, with
// four 4000 x 3000 photographs a seed: after 2 s on the seed, and answered at
// once (keys closer than the warm-up's quiet time), each in a program of its
// own, against the plain decode of the same four files in this process. Every
// seed links to the same four files, so after the first seeds everything is
// warm: the figure is the steady state of a student who looks at each seed.
void NextSeedOnScreen(benchmark::State& state)
{
    const std::string figure = "next seed on screen after 2 s, 4000 x 3000 / plain decode";
    const std::string atOnceFigure = "next seed on screen answered at once / plain decode";
    if (!NeedsDisplay(state, figure))
        return;
    QTemporaryDir root;
    const std::string camera = CameraFolder(root.path().toStdString());
    const int rounds = SmokeRun() ? 1 : 8;
    std::vector<double> idle, atOnce;
    for (auto _ : state) {
        const SeedTimes a = TimeNextSeeds(Sorvita, camera, rounds, SmokeRun() ? 300 : 2000);
        const SeedTimes b = TimeNextSeeds(Sorvita, camera, rounds, 0);
        if (!a.ok || !b.ok) {
            state.SkipWithError((a.ok ? b.error : a.error).c_str());
            return;
        }
        idle.insert(idle.end(), a.ms.begin(), a.ms.end());
        atOnce.insert(atOnce.end(), b.ms.begin(), b.ms.end());
    }
    const double plain = PlainDecodeMedianMs(BenchPhotos(4000, 3000), SmokeRun() ? 1 : 9);
    const auto detail = [&](const std::vector<double>& times) {
        return "medians " + std::to_string(Median(times)).substr(0, 5) + " / " + std::to_string(plain).substr(0, 5)
            + " ms, slowest " + std::to_string(*std::max_element(times.begin(), times.end())).substr(0, 5) + " ms, "
            + std::to_string(times.size()) + " seeds";
    };
    state.counters["idle_ms"] = Median(idle);
    state.counters["at_once_ms"] = Median(atOnce);
    Report({figure, Median(idle) / plain, 0.02, "x", detail(idle), true, true});
    Report({"the same in ms (one frame)", Median(idle), 20, "ms", detail(idle), true, true});
    Report({atOnceFigure, Median(atOnce) / plain, 0.35, "x", detail(atOnce), true, true});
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
    benchmark::RegisterBenchmark("NextSeedOnScreen", NextSeedOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
}
