// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MistakeRecord.h"

#include <utility>

// Each recorded mistake is appended, so the current run keeps its mistakes in the order they were
// given.
void MistakeRecord::Record(Mistake mistake)
{
    current_.push_back(std::move(mistake));
}

void MistakeRecord::EndRun(std::string score)
{
    lastFinished_ = FinishedRun{std::move(score), std::move(current_)};
    // A moved-from vector is valid but unspecified, so clearing it is what makes the next run
    // start empty.
    current_.clear();
}
