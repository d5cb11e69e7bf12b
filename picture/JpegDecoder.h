// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The program's JPEG decoding, on libjpeg-turbo. No Qt here: the picture tool
// and the benchmarks use it on its own.

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
    // What decoding must hold in memory whatever the output size: a file in
    // several scans (progressive, or components sent one by one) keeps every
    // coefficient of the whole image until its last scan, 2 bytes a sample.
    // 0 for a file in one scan, which is decoded row by row.
    std::int64_t bufferedBytes = 0;
};

// Reads the header of a whole JPEG file held in memory. Throws SorvitaError
// "JPEG error #%d" with libjpeg's own msg_code when the decoder rejects it
// (no start-of-image marker, a damaged frame header, ...). Empty data is the
// caller's business: libjpeg rejects it here with JERR_INPUT_EMPTY. The pixel
// limit is not applied here but by CheckPictureSize (PictureFile.h), which can
// name the file.
JpegHeader ReadJpegHeader(const std::uint8_t* data, std::size_t size);

// Pictures above this many pixels are refused: a header may claim up to
// 65500 x 65500 (12 GB at 24 bits), far beyond any photograph the quiz shows.
inline constexpr std::int64_t MaxPicturePixels = 100'000'000;

// Files in several scans above this are refused like those above
// MaxPicturePixels: a few bytes of header can otherwise make the decoder hold
// hundreds of megabytes (a 10000 x 10000 progressive claim: 300 MB). 80 MB
// still takes a 26-megapixel progressive photograph with the usual halved
// colour (3 bytes a pixel) and a 13-megapixel one with full colour (6 bytes),
// and keeps the whole program within 150 MB on any folder.
inline constexpr std::int64_t MaxJpegBufferedBytes = 80LL << 20;

// A deliberately crafted progressive file can hold thousands of scans, each of
// which passes over the whole image. Ordinary encoders write about 10 (libjpeg's
// simple progression: 10 for colour, 6 for greyscale); 500 leaves fifty times
// that margin for hand-tuned scan scripts while bounding the worst case.
inline constexpr int MaxJpegScans = 500;

// Pixel layouts the decoder can write straight into a caller's buffer.
enum class JpegPixelFormat {
    Rgb888,   ///< 3 bytes per pixel: R, G, B
    Bgrx8888, ///< 4 bytes per pixel: B, G, R, 0xFF (QImage::Format_RGB32 on little-endian)
    Xrgb8888, ///< 4 bytes per pixel: 0xFF, R, G, B (QImage::Format_RGB32 on big-endian)
};

int BytesPerPixel(JpegPixelFormat format);

struct JpegDecodeStatus {
    int errorCode = 0;         ///< libjpeg's msg_code of the fatal error; 0 when none
    bool scanLimitHit = false; ///< stopped after MaxJpegScans scans (errorCode stays 0)
    bool tooLarge = false;     ///< DecodeJpegRgb only: above MaxPicturePixels, nothing decoded
    bool stopped = false;      ///< DecodeJpegSampled only: stopped on request (errorCode stays 0)
    int rowsDecoded = 0;       ///< rows from the top that hold decoded pixels

    bool Complete() const { return errorCode == 0 && !scanLimitHit && !tooLarge && !stopped; }
};

// Decodes at full size into `pixels`, rows top to bottom, `stride` bytes apart;
// the buffer must hold header.height rows of header.width pixels. Greyscale is
// expanded to colour; CMYK and YCCK are converted to RGB (Adobe's inverted CMYK
// included). Warnings are silent: a truncated file decodes with libjpeg's grey
// tail and reports no error. Never throws; rows past rowsDecoded are untouched.
JpegDecodeStatus DecodeJpegInto(const std::uint8_t* data, std::size_t size, std::uint8_t* pixels, std::ptrdiff_t stride,
                                JpegPixelFormat format);

// DCT scaling: libjpeg-turbo decodes at eighths/8 of the full size (1 to 8),
// ceil(size * eighths / 8) pixels, for little more than the cost of the
// entropy decoding when the scale is small.
int ScaledJpegSize(int size, int eighths);

// The smallest scale, in eighths, at which a width x height picture still
// covers needWidth x needHeight pixels; 8 (full size) when none smaller does.
// Only 1/8, 1/4 and 1/2 are offered: libjpeg-turbo has SIMD code for their
// inverse DCTs and for the full size, and its plain-C 3/8, 5/8, 6/8 and 7/8
// measure no faster than the next larger of these (5/8 to 7/8 are slower
// than full size).
int SmallestJpegScale(int width, int height, int needWidth, int needHeight);

// What a sampled decode writes. The picture, decoded at eighths/8 of its size
// (sw x sh pixels), is laid on a grid of gridWidth x gridHeight pixels: grid
// pixel (X, Y) takes the decoded pixel nearest its centre,
// ((2X + 1) * sw / (2 * gridWidth), (2Y + 1) * sh / (2 * gridHeight)), so
// pixels are dropped or repeated, never blended. Only the window at left, top
// of width x height grid pixels is written; a grid of sw x sh with a smaller
// window is a plain crop.
struct JpegSampling {
    int eighths = 8;
    int gridWidth = 0;
    int gridHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const JpegSampling&, const JpegSampling&) = default;
};

// The whole picture at its own size.
JpegSampling FullSizeSampling(int width, int height);

// Decodes the window of `sampling` into `pixels`, `sampling.height` rows of
// `sampling.width` pixels, `stride` bytes apart. The rows above and below the
// window and the columns beside it are not converted to pixels, but the
// compressed data are still read to their end, so a damaged file fails with
// the same error as a full decode. An empty window or grid writes nothing and
// still reads the whole file. Same conventions as DecodeJpegInto; never throws.
// When `stop` is given and becomes true, decoding ends at the next row or
// scan, marked stopped: a picture replaced while it was decoded ahead.
JpegDecodeStatus DecodeJpegSampled(const std::uint8_t* data, std::size_t size, const JpegSampling& sampling,
                                   std::uint8_t* pixels, std::ptrdiff_t stride, JpegPixelFormat format,
                                   const std::atomic<bool>* stop = nullptr);

struct JpegDecodeResult {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< RGB888, width * 3 bytes per row, rows past rowsDecoded zero
    JpegDecodeStatus status;
};

// Reads the header and decodes to RGB888. A header that fails gives an empty
// result with the header's error code, one above MaxPicturePixels an empty
// result marked tooLarge (width and height set); nothing here throws.
JpegDecodeResult DecodeJpegRgb(const std::uint8_t* data, std::size_t size);
