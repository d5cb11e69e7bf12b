// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

class Picture;

// The photograph's pixels, decoded from the content the picture already holds
// (no file is read). A damaged JPEG gives the rows decoded before the damage,
// the rest transparent, and a null image when nothing decodes. Never reports
// an error: the slot that loaded the picture has reported it once.
// `shownAt`, when given, is the largest size the caller will draw it at: a
// larger photograph is then decoded at the least size that still covers it,
// the aspect kept; without it, at full size (the viewer shows pixels 1:1).
// The one place where the photo viewer and the review decode.
QImage DecodePhotograph(const Picture& picture, QSize shownAt = {});
