// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

// The seeds' small pictures, as the quiz's review of mistakes draws them:
// view 3 (every seed has one) from a picture folder.

// The teacher's picture folder: the one the picture manager worked on last,
// else the one the quiz's menu entry plays; empty when there is none.
QString TeacherPictureFolder();

// Where a seed's view 3 photograph is in `folder`.
QString SeedThumbnailPath(const QString& folder, std::int32_t seed);

// Each seed's picture shrunk to fit `box` (device pixels), through the
// quiz's own picture code; a null image where the file cannot be shown.
// Stops between pictures once `stop` is set.
std::vector<QImage> LoadSeedThumbnails(const QString& folder, QSize box, const std::atomic<bool>* stop = nullptr);
