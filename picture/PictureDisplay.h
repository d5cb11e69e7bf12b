// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "picture/JpegDecoder.h"
#include "picture/PictureDecode.h"
#include "picture/PictureDrawRect.h"

class DecodeAhead;
class Picture;
class WarmPixels;

// What a picture control's picture has gone through.
enum class PictureState {
    Empty,      ///< no picture: draws nothing
    HeaderRead, ///< a JPEG whose header is known; decoded at its first draw
    Decoded,    ///< pixels ready (a bitmap is decoded from the start)
    Failed,     ///< decoding failed once and was reported; draws the rows decoded before the error
};

// What a picture control shows, without the widget: a view of a Picture, what
// it has gone through, and its pixels for the box it is drawn in (asked of the
// picture, or found warm). The control paints them; tests, tools and
// benchmarks use this alone.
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

    // Pixels decoded before they were asked for, taken at the first draw
    // instead of decoding when the bytes loaded are those they came from.
    // The same pixels and the same error at the same moment as decoding.
    void UseWarmPixels(std::shared_ptr<WarmPixels> warm) { warm_ = std::move(warm); }

    // Counters for tests and benchmarks, over the display's lifetime.
    int DecodeCount() const { return decodeCount_; } ///< first draws, warm ones included
    int WarmCount() const { return warmCount_; }     ///< first draws that found their pixels warm
    int ScaleCount() const { return scaleCount_; }

private:
    void Decode(const DisplayPlan& plan, std::string* error);
    void DropDecodeAhead();
    void StartDecodeAhead();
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
    JpegSampling aheadAs_; ///< what ahead_ decodes
    std::shared_ptr<WarmPixels> warm_;
    int decodeCount_ = 0;
    int warmCount_ = 0;
    int scaleCount_ = 0;
};
