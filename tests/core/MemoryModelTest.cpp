// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MemoryModel.h"

extern const char* const Fsrs6Reference;

namespace {

// One row of the reference fixture: an answer (again, good) with the state
// after it, or a look at the predicted recall alone.
struct ReferenceRow {
    std::int64_t at = 0;
    std::string event;
    double recall = 0;
    double stability = 0;
    double difficulty = 0;
    std::int32_t interval = 0;
    int line = 0;
};

struct Reference {
    std::vector<double> weights;
    std::map<std::string, std::vector<ReferenceRow>> sequences;
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

const Reference& TheReference()
{
    static const Reference reference = [] {
        Reference r;
        std::istringstream in(Fsrs6Reference);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty() || line[0] == '#' || line.rfind("sequence\t", 0) == 0)
                continue;
            const std::vector<std::string> f = Fields(line);
            if (f[0] == "w") {
                for (std::size_t i = 1; i < f.size(); ++i)
                    r.weights.push_back(std::stod(f[i]));
                continue;
            }
            ReferenceRow row;
            row.at = std::stoll(f.at(1));
            row.event = f.at(2);
            row.recall = std::stod(f.at(3));
            if (row.event != "recall") {
                row.stability = std::stod(f.at(4));
                row.difficulty = std::stod(f.at(5));
                row.interval = std::stoi(f.at(6));
            }
            row.line = number;
            r.sequences[f[0]].push_back(row);
        }
        return r;
    }();
    return reference;
}

// The reference counts calendar days in UTC.
std::int32_t UtcDay(std::int64_t at)
{
    return static_cast<std::int32_t>(at / MillisecondsPerDay);
}

void ExpectNear(double actual, double expected, const char* what, int line)
{
    EXPECT_LE(std::abs(actual - expected), 1e-6 * std::abs(expected)) << what << " on line " << line;
}

TEST(MemoryModelTest, UsesTheReferenceParameters)
{
    ASSERT_EQ(TheReference().weights.size(), Fsrs6Weights.size());
    for (std::size_t i = 0; i < Fsrs6Weights.size(); ++i)
        EXPECT_EQ(TheReference().weights[i], Fsrs6Weights[i]) << "w" << i;
}

// Every value after every answer of every sequence, replayed from an empty
// state. One test, not one a sequence: under Wine each test is a process.
TEST(MemoryModelTest, AgreesWithTheReferenceOnEverySequence)
{
    ASSERT_GE(TheReference().sequences.size(), 15U);
    for (const auto& [name, rows] : TheReference().sequences) {
        SCOPED_TRACE(name);
        MemoryState state;
        for (const ReferenceRow& row : rows) {
            ExpectNear(PredictedRecall(state, row.at), row.recall, "recall", row.line);
            if (row.event == "recall")
                continue;
            const bool right = row.event == "good";
            const MemoryState after = Answered(state, row.at, UtcDay(row.at), right);
            ExpectNear(after.stability, row.stability, "stability", row.line);
            ExpectNear(after.difficulty, row.difficulty, "difficulty", row.line);
            EXPECT_EQ(IntervalDaysAfter(state, row.at, UtcDay(row.at), right), row.interval)
                << "interval on line " << row.line;
            state = after;
        }
    }
}

// The moment a seed falls due is the first at which its predicted recall is
// below the desired retention.
TEST(MemoryModelTest, FallsDueAtTheFirstMomentBelowTheRetention)
{
    for (const double stability : {0.001, 0.212, 0.99, 1.0, 2.3065, 3.0, 10.96433194, 889.5, 36500.0}) {
        SCOPED_TRACE(stability);
        MemoryState state;
        state.stability = stability;
        state.difficulty = 5;
        state.lastAnswer = 1'788'249'600'000;
        state.answers = 3;
        const std::int64_t due = FallsDueAt(state);
        EXPECT_GT(due, state.lastAnswer);
        EXPECT_EQ((due - state.lastAnswer) % MillisecondsPerDay, 0);
        EXPECT_GE(PredictedRecall(state, due - 1), DesiredRetention);
        EXPECT_LT(PredictedRecall(state, due), DesiredRetention);
    }
}

TEST(MemoryModelTest, ASeedNeverAnsweredIsForgottenAndDueFromTheStart)
{
    const MemoryState never;
    EXPECT_EQ(PredictedRecall(never, 1'788'249'600'000), 0);
    EXPECT_LT(FallsDueAt(never), 0);
}

// A clock set back: the later answer is dated before the one it follows. It
// counts as an answer of the same day, and the state keeps the later time.
TEST(MemoryModelTest, AnAnswerDatedBeforeThePreviousCountsAsTheSameDay)
{
    const std::int64_t t0 = 1'788'249'600'000;
    const MemoryState first = Answered({}, t0, UtcDay(t0), true);
    const std::int64_t earlier = t0 - 3 * MillisecondsPerDay;
    for (const bool right : {false, true}) {
        const MemoryState back = Answered(first, earlier, UtcDay(earlier), right);
        EXPECT_EQ(back, Answered(first, t0, UtcDay(t0), right));
        EXPECT_EQ(IntervalDaysAfter(first, earlier, UtcDay(earlier), right),
                  IntervalDaysAfter(first, t0, UtcDay(t0), right));
        EXPECT_EQ(back.lastAnswer, t0);
    }
}

} // namespace
