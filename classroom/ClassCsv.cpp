// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/ClassCsv.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "classroom/IsoTime.h"
#include "history/HistoryRows.h"
#include "history/HistorySummary.h"

// Each answer passes through the filter together with its run, found through answer.run. The
// answers are then sorted as pointers into data.answers, so no answer is copied, and the rows are
// written in that order under the header.
std::string ClassCsv(const ClassData& data, const ClassFilter& filter)
{
    std::vector<const ClassAnswer*> answers;
    for (const ClassAnswer& answer : data.answers) {
        if (filter.Takes(data.runs[static_cast<std::size_t>(answer.run)], answer))
            answers.push_back(&answer);
    }
    // A run holds each seed once, so the seed settles answers given at the
    // same moment and the order never depends on the order files were read.
    auto key = [&](const ClassAnswer* a) {
        // The key is made of references, so comparing two answers copies no strings. The student
        // is compared by name in byte order, not by index, which makes the rows follow the names
        // alphabetically.
        const ClassRun& run = data.runs[static_cast<std::size_t>(a->run)];
        // Ties fall through field by field: two answers of one student in one run at the same
        // position and moment are still ordered, by their seed.
        return std::tie(data.students[static_cast<std::size_t>(run.student)], run.started, run.id, a->position, a->at,
                        a->seed);
    };
    std::sort(answers.begin(), answers.end(),
              [&](const ClassAnswer* a, const ClassAnswer* b) { return key(a) < key(b); });
    std::string csv = HistoryCsvHeader();
    // Reserving about 200 bytes a row is only a size hint; a longer row simply makes the string
    // grow.
    csv.reserve(answers.size() * 200);
    // One row is reused for every answer, and each of the fields below is overwritten on each
    // pass.
    AnswerRow row;
    for (const ClassAnswer* a : answers) {
        const ClassRun& run = data.runs[static_cast<std::size_t>(a->run)];
        row.runId = run.id;
        row.runStarted = IsoTimeText(run.started);
        row.mode = run.advanced ? ModeAdvanced : ModeBeginner;
        row.kind = run.full ? KindFull : KindPractise;
        row.position = a->position;
        row.seed = a->seed;
        row.answer = data.texts[static_cast<std::size_t>(a->text)];
        row.correct = a->correct;
        row.millis = a->millis;
        row.pictureFolder = data.folders[static_cast<std::size_t>(a->folder)];
        row.answeredAt = IsoTimeText(a->at);
        AppendHistoryCsvLine(csv, row, data.students[static_cast<std::size_t>(run.student)], {});
    }
    return csv;
}
