// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QRectF>

#include "picture/JpegDecoder.h"
#include "picture/PictureDrawRect.h"

class DecodeAhead;
class Picture;
struct PictureBox;

// What a picture control's picture has gone through.
enum class PictureState {
    Empty,      ///< no picture: draws nothing
    HeaderRead, ///< a JPEG whose header is known; decoded at its first draw
    Decoded,    ///< pixels ready (a bitmap is decoded from the start)
    Failed,     ///< decoding failed once and was reported; draws the rows decoded before the error
};

// How a control shows its picture: the size and flags of its box, and the
// device pixels per logical pixel of the screen it is on.
struct DisplayBox {
    int width = 0;
    int height = 0;
    bool stretch = false;
    bool proportional = false;
    bool center = false;
    double pixelRatio = 1.0;

    friend bool operator==(const DisplayBox&, const DisplayBox&) = default;
};

DisplayBox DisplayBoxOf(const PictureBox& box, double pixelRatio = 1.0);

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

// The pixels a control draws, and where in its box, in logical pixels.
struct DisplayPixels {
    QImage image;
    QRectF target;
};

// What a picture control shows, without the widget: the picture, what it has
// gone through, and its pixels for the box it is drawn in. The control paints
// them; tests, tools and benchmarks use this alone.
class PictureDisplay {
public:
    PictureDisplay();
    ~PictureDisplay();
    PictureDisplay(const PictureDisplay&) = delete;
    PictureDisplay& operator=(const PictureDisplay&) = delete;

    // The box the picture is drawn in; set before the first draw. A later
    // change resamples the pixels already decoded, or decodes again quietly
    // when they do not cover the new box (its error was reported before).
    void SetBox(const DisplayBox& box) { box_ = box; }
    const DisplayBox& Box() const { return box_; }

    // The next picture, replacing the last as a whole; nullptr empties. With
    // `decodeAhead`, a JPEG in one scan starts decoding for the box on a worker thread
    // now; it still counts as decoded, and fails, at its first draw. A
    // replaced picture's decoding ahead is stopped and dropped.
    void Replace(std::shared_ptr<const Picture> picture, bool decodeAhead = false);
    const std::shared_ptr<const Picture>& Current() const { return picture_; }
    PictureState State() const { return state_; }
    int Width() const;  ///< the picture's, 0 when there is none
    int Height() const; ///< the picture's, 0 when there is none
    PictureRect DrawRect() const;

    // Decodes, for the box, a picture whose header is all that is known;
    // nothing otherwise. Throws SorvitaError, once per picture, when decoding
    // fails; the rows decoded before the error are kept (HasPixels tells).
    void DecodeOnce();
    bool HasPixels() const { return !decoded_.isNull(); }

    // The pixels for the box and where they go; a null image when there is
    // nothing to draw. Call DecodeOnce first.
    const DisplayPixels& Pixels();

    // Counters for tests and benchmarks, over the display's lifetime.
    int DecodeCount() const { return decodeCount_; }
    int ScaleCount() const { return scaleCount_; }

private:
    void Decode(const DisplayPlan& plan, std::string* error);
    void DropDecodeAhead();
    bool Covers(const DisplayPlan& plan) const;

    DisplayBox box_;
    std::shared_ptr<const Picture> picture_;
    PictureState state_ = PictureState::Empty;
    QImage decoded_;         ///< the window of decodedAs_; for a bitmap, its own pixels
    JpegSampling decodedAs_; ///< the grid and window decoded_ holds
    DisplayPixels shown_;    ///< pixels for shownPlan_, resampled from decoded_ when the box changed
    JpegSampling shownAs_;
    QImage spare_; ///< the previous JPEG's pixels, decoded into again when the size matches
    std::shared_ptr<DecodeAhead> ahead_;
    int decodeCount_ = 0;
    int scaleCount_ = 0;
};

// A picture's pixels as a control draws them, Format_RGB32: the window of the
// sampling (the whole picture at full size by default). After a decoding
// error the rows decoded before it stay and the rest are transparent
// (Format_ARGB32_Premultiplied); with no row decoded the image is null.
// `error` holds the user's message, empty when decoding completed. `reuse`,
// when it has the window's size and format and shares its pixels with no one,
// is decoded into instead of fresh memory. A bitmap gives its own pixels.
struct DisplayImage {
    QImage image;
    std::string error;
};
DisplayImage DecodeForDisplay(const Picture& picture, QImage reuse = QImage());
DisplayImage DecodeForDisplay(const Picture& picture, const JpegSampling& sampling, QImage reuse = QImage(),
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
