// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SeedSchedule.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Used to drop any answer, pair or drill that names a seed outside the catalogue before its number
// indexes a table.
bool KnownSeed(std::int32_t seed)
{
    return seed >= 0 && seed < SeedCount;
}

std::size_t Index(std::int32_t seed)
{
    return static_cast<std::size_t>(seed);
}

// Calls `take` with each answer in time order, ties in the order given. A
// history is kept in time order already: then this costs one pass more.
template <typename Take>
void InTimeOrder(const std::vector<SeedAnswer>& answers, Take take)
{
    const auto earlier = [](const SeedAnswer& a, const SeedAnswer& b) { return a.at < b.at; };
    // One linear check spares the allocation and sort for the usual, already ordered history.
    if (std::is_sorted(answers.begin(), answers.end(), earlier)) {
        for (const SeedAnswer& answer : answers)
            take(answer);
        return;
    }
    // Sorts pointers rather than copies of the answers; they stay valid because `answers` is not
    // changed during the call. The stable sort keeps answers of equal time in the order given.
    std::vector<const SeedAnswer*> order;
    order.reserve(answers.size());
    for (const SeedAnswer& answer : answers)
        order.push_back(&answer);
    std::stable_sort(order.begin(), order.end(),
                     [&earlier](const SeedAnswer* a, const SeedAnswer* b) { return earlier(*a, *b); });
    for (const SeedAnswer* answer : order)
        take(*answer);
}

// The latest predictions against their answers, oldest overwritten first.
class PredictionWindow {
public:
    // A ring of TrackRecordLength (100) slots. Example: after 105 adds, next_ is 5, count_ is 100,
    // and slots 0..4 hold adds 101..105.
    void Add(double predicted, bool right)
    {
        entries_[next_] = {predicted, right};
        next_ = (next_ + 1) % entries_.size();
        count_ = std::min(count_ + 1, entries_.size());
    }

    // Averages the filled slots in slot order, which does not change a mean. With no entries it
    // returns answers 0 and both means 0.
    TrackRecord Record() const
    {
        TrackRecord record;
        record.answers = static_cast<std::int32_t>(count_);
        if (count_ == 0)
            return record;
        double predicted = 0;
        double right = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            predicted += entries_[i].predicted;
            right += entries_[i].right ? 1 : 0;
        }
        record.meanPredicted = predicted / static_cast<double>(count_);
        record.shareRight = right / static_cast<double>(count_);
        return record;
    }

private:
    struct Entry {
        double predicted = 0;
        bool right = false;
    };
    std::array<Entry, TrackRecordLength> entries_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

// True only with an exam set, `now` before the exam day's start, and the seed's last answer before
// the day-before start. A single answer given on or after dayBefore therefore lifts the cap for
// that seed.
bool ExamCaps(const MemoryState& state, std::int64_t now, const std::optional<ExamDate>& exam)
{
    return exam && now < exam->day && state.lastAnswer < exam->dayBefore;
}

using PairTable = std::array<std::array<bool, SeedCount>, SeedCount>;

// The first order, in rank order, in which no two seeds of a pair follow each
// other: a depth-first search that tries the best ranked seed first. Where
// none exists (or the search grows too long), the best ranked seed that
// keeps apart from the one before, else the best ranked.
class ApartArrangement {
public:
    // Keeps references, so `ranked` and `paired` must outlive the object; DueRunOrder builds it
    // and uses it within one expression.
    ApartArrangement(const std::vector<std::int32_t>& ranked, const PairTable& paired)
        : ranked_(ranked), paired_(paired), used_(ranked.size(), false)
    {
    }

    // Falls back to a greedy pass from empty state: each step takes the first unused ranked seed
    // that fits after the last one placed, otherwise the first unused. Example: ranked [5, 9] with
    // 5 and 9 paired has no apart order, so the search fails and the greedy pass gives [5, 9].
    std::vector<std::int32_t> Arrange()
    {
        if (Search())
            return order_;
        order_.clear();
        std::fill(used_.begin(), used_.end(), false);
        while (order_.size() < ranked_.size()) {
            std::size_t pick = ranked_.size();
            for (std::size_t i = 0; i < ranked_.size(); ++i) {
                if (used_[i])
                    continue;
                if (pick == ranked_.size())
                    pick = i;
                if (Fits(i)) {
                    pick = i;
                    break;
                }
            }
            used_[pick] = true;
            order_.push_back(ranked_[pick]);
        }
        return order_;
    }

private:
    // Enough for any order the pairs of a real history allow; the search
    // gives up only where they leave almost no order at all.
    static constexpr int SearchSteps = 20000;

    // Looks only at the last seed placed. The table is symmetric because DueRunOrder sets both
    // directions.
    bool Fits(std::size_t i) const { return order_.empty() || !paired_[Index(order_.back())][Index(ranked_[i])]; }

    // Tries candidates in rank order, so the first complete order it reaches keeps the best ranked
    // seeds as early as the pairs allow. An empty ranked list succeeds at once with an empty
    // order.
    bool Search()
    {
        if (order_.size() == ranked_.size())
            return true;
        for (std::size_t i = 0; i < ranked_.size(); ++i) {
            if (used_[i] || !Fits(i))
                continue;
            // One counter serves the whole search, not each level, so SearchSteps bounds the total
            // number of placements.
            if (++steps_ > SearchSteps)
                return false;
            used_[i] = true;
            order_.push_back(ranked_[i]);
            if (Search())
                return true;
            order_.pop_back();
            used_[i] = false;
            // Re-checked after a failed deeper call so the limit unwinds every level without
            // trying further siblings.
            if (steps_ > SearchSteps)
                return false;
        }
        return false;
    }

    const std::vector<std::int32_t>& ranked_;
    const PairTable& paired_;
    std::vector<bool> used_;
    std::vector<std::int32_t> order_;
    int steps_ = 0;
};

} // namespace

// Each seed starts from a value-initialised MemoryState and folds its answers through Answered in
// time order.
ReplayedSchedule ReplayAnswers(const std::vector<SeedAnswer>& answers)
{
    ReplayedSchedule replay;
    PredictionWindow predictions;
    InTimeOrder(answers, [&replay, &predictions](const SeedAnswer& answer) {
        if (!KnownSeed(answer.seed))
            return;
        MemoryState& state = replay.seeds[Index(answer.seed)];
        // The model predicts across days only: a first answer has no
        // prediction, and on the same day its recall is 1 by construction.
        if (state.answers > 0 && answer.day > state.lastDay)
            predictions.Add(PredictedRecall(state, answer.at), answer.right);
        // Must come after the prediction above, which has to use the state as it stood before this
        // answer.
        state = Answered(state, answer.at, answer.day, answer.right);
    });
    // Covers the latest up to 100 answers that had a prediction, in time order.
    replay.track = predictions.Record();
    return replay;
}

// The exam clause holds only in [dayBefore, day), because ExamCaps already requires `now` < day.
// Before dayBefore the cap makes nothing due.
bool IsDue(const MemoryState& state, std::int64_t now, const std::optional<ExamDate>& exam)
{
    return PredictedRecall(state, now) < DesiredRetention || (ExamCaps(state, now, exam) && now >= exam->dayBefore);
}

// Collects the due seeds, sorts them by rank, builds a symmetric pair table and hands both to
// ApartArrangement.
std::vector<std::int32_t> DueRunOrder(const SeedStates& seeds, std::int64_t now, const std::optional<ExamDate>& exam,
                                      const std::vector<SeedPair>& pairs)
{
    struct Ranked {
        double recall;
        std::int64_t lastAnswer;
        std::int32_t seed;
    };
    std::vector<Ranked> due;
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        const MemoryState& state = seeds[Index(seed)];
        if (IsDue(state, now, exam))
            due.push_back({PredictedRecall(state, now), state.answers > 0 ? state.lastAnswer : 0, seed});
    }
    // Ascending order puts the lowest recall first. Among equal recalls the older lastAnswer goes
    // first; a never-answered seed uses 0 and so goes before any answered one. Example: two seeds
    // at recall 0.5 last answered at 1000 and 2000 come in that order. The seed number settles any
    // remaining tie, so the result is deterministic.
    std::sort(due.begin(), due.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.recall, a.lastAnswer, a.seed) < std::tie(b.recall, b.lastAnswer, b.seed);
    });
    std::vector<std::int32_t> ranked;
    ranked.reserve(due.size());
    for (const Ranked& r : due)
        ranked.push_back(r.seed);
    // Pairs naming an unknown seed are skipped; a duplicate pair only sets the same entries again.
    PairTable paired{};
    for (const SeedPair& pair : pairs) {
        if (KnownSeed(pair.first) && KnownSeed(pair.second)) {
            paired[Index(pair.first)][Index(pair.second)] = true;
            paired[Index(pair.second)][Index(pair.first)] = true;
        }
    }
    // The temporary holds references to the locals `ranked` and `paired`, which live until the
    // call returns.
    return ApartArrangement(ranked, paired).Arrange();
}

// Starts from the int64 maximum. With seeds visited in ascending order, the strict < keeps the
// lowest seed number on ties. Where the exam cap applies, the time is pulled forward to dayBefore.
NextDue NextFallsDue(const SeedStates& seeds, std::int64_t now, const std::optional<ExamDate>& exam)
{
    NextDue next{std::numeric_limits<std::int64_t>::max(), 0};
    for (std::int32_t seed = 0; seed < SeedCount; ++seed) {
        const MemoryState& state = seeds[Index(seed)];
        std::int64_t at = FallsDueAt(state);
        if (ExamCaps(state, now, exam))
            at = std::min(at, exam->dayBefore);
        if (at < next.at)
            next = {at, seed};
    }
    return next;
}

// Sums over all 39 seeds, those never answered included.
double ExpectedRecalled(const SeedStates& seeds, std::int64_t at)
{
    double sum = 0;
    for (const MemoryState& state : seeds)
        sum += PredictedRecall(state, at);
    return sum;
}

// Starts from the plain forecast and, once for each distinct known seed, swaps that seed's term
// for its expected value over a right and a wrong answer. Example: recall now 0.8, 0.9 at `at`
// after right, 0.4 after wrong, 0.6 without the answer: 0.72 + 0.08 - 0.6 adds 0.2.
double ExpectedRecalledAfterAnswers(const SeedStates& seeds, std::int64_t now, std::int32_t today, std::int64_t at,
                                    const std::vector<std::int32_t>& answered)
{
    std::array<bool, SeedCount> counted{};
    double sum = ExpectedRecalled(seeds, at);
    for (const std::int32_t seed : answered) {
        if (!KnownSeed(seed) || counted[Index(seed)])
            continue;
        counted[Index(seed)] = true;
        const MemoryState& state = seeds[Index(seed)];
        const double right = PredictedRecall(state, now);
        const double afterRight = PredictedRecall(Answered(state, now, today, true), at);
        const double afterWrong = PredictedRecall(Answered(state, now, today, false), at);
        sum += right * afterRight + (1 - right) * afterWrong - PredictedRecall(state, at);
    }
    return sum;
}

std::vector<SeedPair> ConfusedPairs(const std::vector<SeedAnswer>& answers, const std::vector<DrillResult>& drills)
{
    // What happened to each pair, in time order.
    struct Event {
        std::int64_t at;
        int kind; ///< 0: a confusion in a quiz, 1: a drill told apart, 2: a drill with a mistake or cut short
        bool inLastRun;
    };
    // One list per unordered pair, keyed min*SeedCount+max, so only the upper triangle of the 39
    // by 39 table is filled.
    std::vector<std::vector<Event>> events(Index(SeedCount) * Index(SeedCount));
    const auto eventsOf = [&events](std::int32_t a, std::int32_t b) -> std::vector<Event>& {
        return events[Index(std::min(a, b)) * Index(SeedCount) + Index(std::max(a, b))];
    };
    for (const SeedAnswer& answer : answers) {
        if (!answer.right && KnownSeed(answer.seed) && KnownSeed(answer.takenFor) && answer.takenFor != answer.seed)
            eventsOf(answer.seed, answer.takenFor).push_back({answer.at, 0, answer.inLastRun});
    }
    for (const DrillResult& drill : drills) {
        if (!KnownSeed(drill.first) || !KnownSeed(drill.second) || drill.first == drill.second)
            continue;
        // Example: 8 trials all right counts as apart (kind 1); 8 trials with 7 right, or 5 with 4
        // right, is kind 2; 5 trials with 5 right is skipped by the next check.
        const bool apart = drill.trials >= DrillTrialCount && drill.right == drill.trials;
        // A drill left before its end with no mistake says nothing either way.
        if (!apart && drill.right == drill.trials)
            continue;
        eventsOf(drill.first, drill.second).push_back({drill.at, apart ? 1 : 2, false});
    }

    std::vector<SeedPair> pairs;
    for (std::int32_t a = 0; a < SeedCount; ++a) {
        for (std::int32_t b = a + 1; b < SeedCount; ++b) {
            std::vector<Event>& pairEvents = eventsOf(a, b);
            // The stable sort keeps quiz events ahead of drill events of the same time, since quiz
            // events are pushed first.
            std::stable_sort(pairEvents.begin(), pairEvents.end(),
                             [](const Event& x, const Event& y) { return x.at < y.at; });
            std::int32_t confusions = 0;
            bool inLastRun = false;
            int apartInARow = 0;
            // Example: events 0, 0, 1, 1 end with confusions 0, so the pair is not listed; events
            // 0, 1, 0 end with confusions 2, so it is. Only a quiz confusion can set inLastRun.
            for (const Event& e : pairEvents) {
                if (e.kind == 0) {
                    ++confusions;
                    inLastRun = inLastRun || e.inLastRun;
                    apartInARow = 0;
                } else if (e.kind == 2) {
                    apartInARow = 0;
                } else if (++apartInARow == 2) {
                    confusions = 0;
                    inLastRun = false;
                    apartInARow = 0;
                }
            }
            // A pair with a single confusion that came in the latest run is listed with confusions
            // 1.
            if (confusions >= 2 || inLastRun)
                pairs.push_back({a, b, confusions});
        }
    }
    // Most confusions first; equal counts keep ascending (first, second) order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const SeedPair& x, const SeedPair& y) { return x.confusions > y.confusions; });
    return pairs;
}
