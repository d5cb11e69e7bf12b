// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QIODevice>
#include <QString>

// Writes the file `path` through `write` into a temporary file beside it,
// which replaces the old file only once it is complete and on the disk: a
// full disk or a crash leaves the old file as it was, never half a new one.
// `write` returns false when it could not write everything. Returns what
// went wrong in words for the user, with the path; empty when all is well.
QString SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
