// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The figures the benchmarks report against their goals, printed together at
// the end of the run.
struct Figure {
    std::string name;
    double value = 0;
    double goal = 0;
    std::string unit;       ///< "x" for a ratio, else the unit of value and goal
    std::string detail;     ///< the two sides of a ratio, or what was counted
    bool atMostGoal = true; ///< the goal is a ceiling (false: a floor)
    bool measured = false;  ///< false: skipped, with the reason in detail
};

// Replaces an earlier figure of the same name.
void Report(const Figure& figure);
void PrintFigures();

// Runs of the benchmarks that start whole programs or play a whole quiz run
// are cut to the least that proves they still work.
bool SmokeRun();

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
