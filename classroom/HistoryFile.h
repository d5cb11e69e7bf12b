// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "classroom/FileAnswers.h"

// Reads a history file copied from a student's computer (its bytes, and those
// of the "-wal" file beside it when there was one) into `into`, examined and
// read as the quiz reads its own. SQLite writes beside a file it opens (its
// "-shm", a checkpoint of the "-wal" at the end), so it opens a copy in the
// folder `scratch`, never the file handed in; the copy is removed afterwards.
void ReadHistoryFile(const QByteArray& bytes, const QByteArray* wal, const QString& scratch, FileAnswers& into);
