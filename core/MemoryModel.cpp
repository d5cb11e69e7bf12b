// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MemoryModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const auto& w = Fsrs6Weights;
constexpr double MinStability = 0.001;
constexpr double MaxStability = 36500.0;

enum Rating : int {
    Again = 1,
    Hard = 2,
    Good = 3,
    Easy = 4,
};

// JavaScript's Math.round: halves go up.
double RoundHalfUp(double x)
{
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

double Round8(double x)
{
    return RoundHalfUp(x * 1e8) / 1e8;
}

double Clamp(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

// The constants the formulas are made of, worked out once as the reference
// works them out each time.
struct Constants {
    double decay;
    double factor;           ///< of the forgetting curve
    double intervalModifier; ///< the interval at which recall reaches the desired retention, per day of stability
    double easyDifficulty;   ///< the first difficulty of an Easy answer, the mean difficulties revert to
    double recallGrowth;     ///< exp(w8)
    double failFloor;        ///< exp(w17 w18): the most a wrong answer divides stability by
};

double InitDifficulty(int rating)
{
    return Round8(w[4] - std::exp((rating - 1) * w[5]) + 1);
}

const Constants& The()
{
    static const Constants constants = [] {
        const double decay = -w[20];
        const double factor = Round8(std::exp(std::pow(decay, -1.0) * std::log(0.9)) - 1.0);
        return Constants{decay,
                         factor,
                         Round8((std::pow(DesiredRetention, 1 / decay) - 1) / factor),
                         InitDifficulty(Easy),
                         std::exp(w[8]),
                         std::exp(w[17] * w[18])};
    }();
    return constants;
}

double ForgettingCurve(double elapsedDays, double stability)
{
    const Constants& c = The();
    return Round8(std::pow(1 + (c.factor * elapsedDays) / stability, c.decay));
}

double NextDifficulty(double d, int rating)
{
    const double delta = -w[6] * (rating - 3);
    const double damped = d + Round8((delta * (10 - d)) / 9);
    const double reverted = Round8(w[7] * The().easyDifficulty + (1 - w[7]) * damped);
    return Clamp(reverted, 1, 10);
}

double RecallStability(double d, double s, double r, int rating)
{
    const double hardPenalty = rating == Hard ? w[15] : 1;
    const double easyBonus = rating == Easy ? w[16] : 1;
    const double growth =
        The().recallGrowth * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus;
    return Round8(Clamp(s * (1 + growth), MinStability, MaxStability));
}

double ForgetStability(double d, double s, double r)
{
    return Round8(Clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
                        MinStability, MaxStability));
}

double SameDayStability(double s, int rating)
{
    const double growth = std::pow(s, -w[19]) * std::exp(w[17] * (rating - 3 + w[18]));
    const double masked = rating >= Hard ? std::max(growth, 1.0) : growth;
    return Round8(Clamp(s * masked, MinStability, MaxStability));
}

// How an answer meets the state before it.
struct Meeting {
    std::int32_t elapsedDays; ///< calendar days since the previous answer
    double recall;            ///< predicted then; unused on the same day
};

Meeting Meet(const MemoryState& before, std::int32_t day)
{
    const std::int32_t elapsed = std::max(day - before.lastDay, 0);
    return {elapsed, elapsed == 0 ? 1.0 : ForgettingCurve(elapsed, before.stability)};
}

// The stability after a rating of a seed answered before.
double NextStability(const MemoryState& s, const Meeting& m, int rating)
{
    if (m.elapsedDays == 0)
        return SameDayStability(s.stability, rating);
    if (rating == Again) {
        const double floor = Round8(s.stability / The().failFloor);
        return Clamp(floor, MinStability, ForgetStability(s.difficulty, s.stability, m.recall));
    }
    return RecallStability(s.difficulty, s.stability, m.recall, rating);
}

double FirstStability(int rating)
{
    return std::max(w[static_cast<std::size_t>(rating - 1)], 0.1);
}

std::int32_t NextInterval(double stability)
{
    const double days = RoundHalfUp(stability * The().intervalModifier);
    return static_cast<std::int32_t>(std::min(std::max(1.0, days), static_cast<double>(MaximumIntervalDays)));
}

} // namespace

MemoryState Answered(const MemoryState& before, std::int64_t at, std::int32_t day, bool right)
{
    const int rating = right ? Good : Again;
    MemoryState after;
    after.lastAnswer = std::max(at, before.lastAnswer);
    after.lastDay = std::max(day, before.lastDay);
    after.answers = before.answers + 1;
    if (before.answers == 0) {
        after.difficulty = Clamp(InitDifficulty(rating), 1, 10);
        after.stability = FirstStability(rating);
        return after;
    }
    after.difficulty = NextDifficulty(before.difficulty, rating);
    after.stability = NextStability(before, Meet(before, day), rating);
    return after;
}

std::int32_t IntervalDaysAfter(const MemoryState& before, std::int64_t at, std::int32_t day, bool right)
{
    if (before.answers == 0)
        return NextInterval(FirstStability(right ? Good : Again));
    const std::int32_t interval = NextInterval(Answered(before, at, day, right).stability);
    if (!right)
        return interval;
    // A right answer's interval stays above the one a hesitant right answer
    // (Hard) would get.
    const Meeting meeting = Meet(before, day);
    const std::int32_t hard = std::min(NextInterval(NextStability(before, meeting, Hard)), interval);
    return std::max(interval, hard + 1);
}

double PredictedRecall(const MemoryState& state, std::int64_t at)
{
    if (state.answers == 0)
        return 0;
    const std::int64_t elapsed = at > state.lastAnswer ? (at - state.lastAnswer) / MillisecondsPerDay : 0;
    return elapsed == 0 ? 1.0 : ForgettingCurve(static_cast<double>(elapsed), state.stability);
}

std::int64_t FallsDueAt(const MemoryState& state)
{
    if (state.answers == 0)
        return std::numeric_limits<std::int64_t>::min();
    // The recall is 90 % after `stability` days: the first whole day below
    // it is close to there.
    auto days = static_cast<std::int64_t>(std::max(std::floor(state.stability) - 2, 0.0));
    while (ForgettingCurve(static_cast<double>(days), state.stability) >= DesiredRetention)
        ++days;
    return state.lastAnswer + days * MillisecondsPerDay;
}
