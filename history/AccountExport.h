// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "history/HistoryRows.h"

// The full name the system keeps for the user's account ("Jana Nováková");
// empty where the account has none (a lab's shared account, a Windows
// account outside a domain).
QString AccountFullName();

// The history as this account hands it in: HistoryCsv with the student's
// name in every row and picture folders relative to the account's home.
std::string AccountHistoryCsv(const std::vector<AnswerRow>& rows, const QString& student);
