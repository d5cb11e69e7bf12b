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

struct Curve {
    double decay;
    double factor;
    double intervalModifier;
};

// The forgetting curve's shape, and the interval at which it reaches the
// desired retention, from the decay parameter.
const Curve& TheCurve()
{
    static const Curve curve = [] {
        const double decay = -w[20];
        const double factor = Round8(std::exp(std::pow(decay, -1.0) * std::log(0.9)) - 1.0);
        return Curve{decay, factor, Round8((std::pow(DesiredRetention, 1 / decay) - 1) / factor)};
    }();
    return curve;
}

double ForgettingCurve(double elapsedDays, double stability)
{
    const Curve& c = TheCurve();
    return Round8(std::pow(1 + (c.factor * elapsedDays) / stability, c.decay));
}

double InitDifficulty(int rating)
{
    return Round8(w[4] - std::exp((rating - 1) * w[5]) + 1);
}

double NextDifficulty(double d, int rating)
{
    const double delta = -w[6] * (rating - 3);
    const double damped = d + Round8((delta * (10 - d)) / 9);
    const double reverted = Round8(w[7] * InitDifficulty(Easy) + (1 - w[7]) * damped);
    return Clamp(reverted, 1, 10);
}

double RecallStability(double d, double s, double r, int rating)
{
    const double hardPenalty = rating == Hard ? w[15] : 1;
    const double easyBonus = rating == Easy ? w[16] : 1;
    const double growth =
        std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus;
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

// The stability after a rating, `elapsedDays` calendar days after the
// previous answer, whose predicted recall was `r`.
double NextStability(const MemoryState& s, std::int32_t elapsedDays, double r, int rating)
{
    if (elapsedDays == 0)
        return SameDayStability(s.stability, rating);
    if (rating == Again) {
        const double floor = Round8(s.stability / std::exp(w[17] * w[18]));
        return Clamp(floor, MinStability, ForgetStability(s.difficulty, s.stability, r));
    }
    return RecallStability(s.difficulty, s.stability, r, rating);
}

std::int32_t NextInterval(double stability)
{
    const double days = RoundHalfUp(stability * TheCurve().intervalModifier);
    return static_cast<std::int32_t>(std::min(std::max(1.0, days), static_cast<double>(MaximumIntervalDays)));
}

} // namespace

AnsweredState Answered(const MemoryState& before, std::int64_t at, std::int32_t day, bool right)
{
    const int rating = right ? Good : Again;
    AnsweredState after;
    MemoryState& s = after.state;
    s.lastAnswer = std::max(at, before.lastAnswer);
    s.lastDay = std::max(day, before.lastDay);
    s.answers = before.answers + 1;
    if (before.answers == 0) {
        s.difficulty = Clamp(InitDifficulty(rating), 1, 10);
        s.stability = std::max(w[static_cast<std::size_t>(rating - 1)], 0.1);
        after.intervalDays = NextInterval(s.stability);
        return after;
    }
    const std::int32_t elapsed = std::max(day - before.lastDay, 0);
    const double r = ForgettingCurve(elapsed, before.stability);
    s.difficulty = NextDifficulty(before.difficulty, rating);
    s.stability = NextStability(before, elapsed, r, rating);
    after.intervalDays = NextInterval(s.stability);
    if (rating == Good) {
        // A right answer's interval stays above the one a hesitant right
        // answer (Hard) would get.
        const std::int32_t hard = std::min(NextInterval(NextStability(before, elapsed, r, Hard)), after.intervalDays);
        after.intervalDays = std::max(after.intervalDays, hard + 1);
    }
    return after;
}

double PredictedRecall(const MemoryState& state, std::int64_t at)
{
    if (state.answers == 0)
        return 0;
    const std::int64_t elapsed = at > state.lastAnswer ? (at - state.lastAnswer) / MillisecondsPerDay : 0;
    return ForgettingCurve(static_cast<double>(elapsed), state.stability);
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
