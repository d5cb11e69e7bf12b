// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

class QImage;

// Pictures written into a picture folder (imported photographs, placeholders,
// the demo's drawings): a baseline JPEG of any QImage, alpha dropped, through
// the project's encoder (JpegEncoder.h) at `quality`. Deterministic: the same
// pixels give the same bytes. Throws std::runtime_error for a null image or
// when the compressor gives up.
std::vector<std::uint8_t> EncodeImageJpeg(const QImage& image, int quality = 85);
