// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "classroom/ClassData.h"
#include "classroom/ClassSummary.h"

// The class's answers in the filter as one export: the format the quiz hands
// in, each row with its student's name, by student, then run, then place in
// the run. The class view reads it back as it reads the students' files.
std::string ClassCsv(const ClassData& data, const ClassFilter& filter);
