// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Four photograph-like JPEG files of width x height, one per view, made once
// per run in a temporary folder: smooth light and shade with fine grain, so
// that they compress about as camera photographs do (about 2 bits a pixel at
// quality 85, 4:2:0).
const std::vector<std::string>& BenchPhotos(int width, int height);

// The baseline of the next-seed figures: the median time of `runs` plain
// full-size libjpeg-turbo decodes of the files, read each time.
double PlainDecodeMedianMs(const std::vector<std::string>& paths, int runs);
