// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sorvita_bench: every figure of the picture path and of start-up, each
// measured side by side with its baseline in the same run, then a table of
// them against their goals. Google Benchmark's flags apply; --smoke runs each
// benchmark once, briefly, to prove it still runs.

#include <cstdio>
#include <cstring>
#include <vector>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "picture/PictureWorkers.h"

void RegisterPictureBenchmarks();
void RegisterProcessBenchmarks();
void RegisterScheduleBenchmarks();
void RegisterClassBenchmarks();
void RegisterProgressBenchmarks();

namespace {

bool smoke = false;

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

} // namespace

bool SmokeRun()
{
    return smoke;
}

void Report(const Figure& figure)
{
    for (Figure& known : Figures()) {
        if (known.name == figure.name) {
            known = figure;
            return;
        }
    }
    Figures().push_back(figure);
}

void PrintFigures()
{
    std::printf("\n%-46s %10s %10s  %-6s %s\n", "figure", "value", "goal", "", "measured side by side");
    for (const Figure& f : Figures()) {
        if (!f.measured) {
            std::printf("%-46s %10s %10s  %-6s %s\n", f.name.c_str(), "-", "-", "SKIP", f.detail.c_str());
            continue;
        }
        const bool met = f.atMostGoal ? f.value <= f.goal : f.value >= f.goal;
        const std::string unit = f.unit == "x" ? "" : " " + f.unit;
        std::printf("%-46s %9.3f%s %s%8.3f%s  %-6s %s\n", f.name.c_str(), f.value, f.unit == "x" ? "x" : "",
                    f.atMostGoal ? "<=" : ">=", f.goal, unit.c_str(), met ? "met" : "MISSED", f.detail.c_str());
    }
}

int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    // The picture benchmarks draw into images only, the class results' window
    // offscreen; the windows of the process benchmarks are other programs', on DISPLAY.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(count, args.data());
    // The program's decoding and warming threads, as the quiz has them.
    const PictureWorkers workers;

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    RegisterPictureBenchmarks();
    RegisterProcessBenchmarks();
    RegisterScheduleBenchmarks();
    RegisterClassBenchmarks();
    RegisterProgressBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
