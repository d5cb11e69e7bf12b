// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/SeedCatalogue.h"
#include "history/HistoryStore.h"
#include "history/HistorySummary.h"

// What the progress window shows, as the history file holds it.
struct ProgressSummary {
    std::vector<RunPoint> runs;    ///< the finished full runs, oldest first
    std::vector<SeedRecord> seeds; ///< every seed, worst first
    std::int64_t answers = 0;      ///< every answer in the file
};

// The counts behind the progress window, kept from one opening to the next:
// the file is summed up by SQL over its indexes once, and after that only the
// answers added since are read. A year of answers then reads as fast as the
// last run's.
class ProgressTally {
public:
    // Brings the counts up to date with the file `connection` has opened for
    // reading: the newer answers alone while the file is the one counted
    // (every answer counted still there, the newest of them unchanged, the
    // same version), else the whole file again.
    HistoryProblem Update(HistoryConnection& connection);
    // The counts as the window shows them.
    ProgressSummary Summary() const;
    // How often the whole file was read.
    int WholeReadings() const { return wholeReadings_; }

private:
    struct SeedCounts {
        std::int32_t shown = 0;
        std::int32_t right = 0;
        std::string lastSeen;
    };
    struct WrongAnswer {
        std::int32_t count = 0;
        std::int32_t takenFor = -1; ///< judged once, when the answer is first counted
    };
    struct RunCounts {
        std::int32_t answers = 0;
        std::int32_t errors = 0;
        std::string started;
        std::string mode;
        bool dated = false; ///< started and mode come from the run's first answer
    };
    // The answer counted last, by which the file is known again.
    struct Newest {
        std::int64_t id = 0;
        std::string runId;
        std::string answeredAt;
        bool operator==(const Newest&) const = default;
    };

    HistoryProblem ReadWhole(HistoryConnection& connection);
    HistoryProblem ReadNewer(HistoryConnection& connection, bool& same);
    HistoryProblem ReadSeeds(HistoryConnection& connection);
    HistoryProblem ReadRuns(HistoryConnection& connection, std::map<std::string, RunCounts>& runs) const;
    HistoryProblem ReadNewest(HistoryConnection& connection, Newest& newest) const;
    void CountWrong(std::int32_t seed, const std::string& answer, std::int32_t count);
    void Add(const AnswerRow& row, std::int64_t id);

    int version_ = -1; ///< the file's version when counted; -1 before the first reading
    Newest newest_;
    std::int64_t answers_ = 0;
    std::array<SeedCounts, SeedCount> seeds_{};
    std::map<std::pair<std::int32_t, std::string>, WrongAnswer> wrong_;
    std::map<std::string, RunCounts> runs_; ///< every full run, by its id
    int wholeReadings_ = 0;
};
