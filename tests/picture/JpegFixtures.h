// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/Rgb.h"

// JPEG files for the picture tests, made in memory. Plain RGB and greyscale go
// through the project's encoder; CMYK and long scan scripts need the
// compressor's own settings.

using Bytes = std::vector<std::uint8_t>;

// width x height pixels, 3 bytes each, split in four flat quadrants.
std::vector<std::uint8_t> QuadrantPixels(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft,
                                         Rgb bottomRight);

Bytes QuadrantJpeg(int width, int height, bool progressive = false, int quality = 95);
Bytes FlatGreyJpeg(int width, int height, std::uint8_t level, bool progressive = false);

// A flat colour stored as four components. `adobe` writes the Adobe marker,
// whose files hold inverted inks (255 = none); `ycck` stores it as YCCK.
Bytes FlatCmykJpeg(int width, int height, std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k, bool adobe,
                   bool ycck);

// A valid greyscale progressive file of exactly `scans` scans (64..694).
Bytes ManyScanJpeg(int width, int height, int scans);

// A flat grey picture with arithmetic coding in place of Huffman's. A flat
// image codes to almost nothing: 10000 x 10000 pixels take about 200 bytes.
Bytes ArithmeticGreyJpeg(int width, int height, std::uint8_t level, bool progressive = false);

// Edits of a sound file's frame header.
void SetFrameSize(Bytes& jpeg, int width, int height);
void SetQuantTableOfFirstComponent(Bytes& jpeg, std::uint8_t table);
// Claims `bits` per sample in an extended sequential (SOF1) frame.
void SetSamplePrecision(Bytes& jpeg, int bits);

// `count` application segments (APP15) of `length` bytes each (at most
// 65533) right after the start-of-image marker.
void InsertAppSegments(Bytes& jpeg, int count, int length);

// The last scan, header and data, `times` more times before the end: a
// progressive file keeps decoding (libjpeg only warns about the progression).
void RepeatLastScan(Bytes& jpeg, int times);
// A second frame header after the image data: the decoder fails on it only
// after the last row.
void AppendSecondFrameHeader(Bytes& jpeg);

// Keeps the headers and the first `fraction` of the data after the first scan header.
void CutImageData(Bytes& jpeg, double fraction);

// Number of start-of-scan markers.
int CountScans(const Bytes& jpeg);
