// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QRectF>

#include "picture/JpegDecoder.h"
#include "picture/PictureDrawRect.h"

// Decoding for a box: what a box draws of a picture, and the pixels for it.
// Plain functions over a JPEG's bytes; Picture (PictureFile.h) asks them for
// its pixels, the workers (DecodeAhead.h) run them ahead.

// What a box draws of a picture of w x h pixels. The rectangle is
// PictureDrawRect's, in logical pixels; the picture is laid on it in device
// pixels (the sampling's grid, rect x pixelRatio), and only the part inside
// the box (the sampling's window) is made, to be drawn at `target`. The JPEG
// scale is the smallest that still covers the grid, so a scaled picture stays
// as sharp as at full size while an unscaled one is decoded at full size.
struct DisplayPlan {
    PictureRect rect;
    JpegSampling sampling;
    QRectF target; ///< where the window's pixels go, in the box's logical coordinates

    // The window is the whole picture at its own size: nothing to resample.
    bool Unscaled(int w, int h) const
    {
        return sampling.gridWidth == w && sampling.gridHeight == h && sampling.width == w && sampling.height == h;
    }
};
DisplayPlan PlanDisplay(int w, int h, const DisplayBox& box);

// The logical rectangle that the window of a sampling covers, for a picture
// drawn into `rect` at `pixelRatio` device pixels a logical one.
QRectF SamplingTarget(const PictureRect& rect, const JpegSampling& sampling, double pixelRatio);

// Pixels to draw and where in the box they go, in logical pixels.
struct DisplayPixels {
    QImage image;
    QRectF target;
};

// A picture's pixels as a control draws them, Format_RGB32: the window of the
// sampling. After a decoding error the rows decoded before it stay and the
// rest are transparent (Format_ARGB32_Premultiplied); with no row decoded the
// image is null. `error` holds the user's message, empty when decoding
// completed.
struct DisplayImage {
    QImage image;
    std::string error;
    bool warm = false; ///< decoded before it was asked for (WarmPixels.h)
};

// What the window of `sampling` takes in memory, Format_RGB32.
std::int64_t WindowBytes(const JpegSampling& sampling);
// The most the window of any picture shown in `box` can take: the box in
// device pixels, with a pixel more each way for rounding.
std::int64_t MostWindowBytes(const DisplayBox& box);

// Decodes the window of `sampling` from a whole JPEG file's bytes. `source`
// names the picture in messages. `reuse`, when it has the window's size and
// format and shares its pixels with no one, is decoded into instead of fresh
// memory. When `stop` becomes true, decoding ends early with a null image and
// no error: nobody wants the result any more.
DisplayImage DecodeJpegForDisplay(const std::vector<std::uint8_t>& data, const std::string& source,
                                  const JpegSampling& sampling, QImage reuse = QImage(),
                                  const std::atomic<bool>* stop = nullptr);

// Resamples by dropping or repeating pixels: `source` holds the window of
// `from`, a grid laid on the picture; the result is the window of `to`, a
// grid laid on the same picture. Output pixel (X, Y) of `to` takes the pixel
// of `from` nearest its centre, ((2X + 1) * fw / (2 * tw), (2Y + 1) * fh /
// (2 * th)). Null when that pixel is outside `source` for some output pixel.
// Keeps the source's format; alpha is copied like any channel.
QImage SampleNearest(const QImage& source, const JpegSampling& from, const JpegSampling& to);

// The whole source scaled to width x height by SampleNearest.
QImage ScaleNearest(const QImage& source, int width, int height);
