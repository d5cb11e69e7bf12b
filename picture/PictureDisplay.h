#pragma once

#include <memory>
#include <string>

#include <QImage>

class Picture;

// What a picture control's picture has gone through.
enum class PictureState {
    Empty,      ///< no picture: draws nothing
    HeaderRead, ///< a JPEG whose header is known; decoded at its first draw
    Decoded,    ///< pixels ready (a bitmap is decoded from the start)
    Failed,     ///< decoding failed once and was reported; draws the rows decoded before the error
};

// What a picture control shows, without the widget: the picture, what it has
// gone through, and its pixels at the size of the rectangle it is drawn in.
// The control paints them; tests, tools and benchmarks use this alone.
class PictureDisplay {
public:
    PictureDisplay();
    ~PictureDisplay();
    PictureDisplay(const PictureDisplay&) = delete;
    PictureDisplay& operator=(const PictureDisplay&) = delete;

    // The next picture, replacing the last as a whole; nullptr empties.
    void Replace(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& Current() const { return picture_; }
    PictureState State() const { return state_; }
    int Width() const;  ///< the picture's, 0 when there is none
    int Height() const; ///< the picture's, 0 when there is none

    // Decodes a picture whose header is all that is known; nothing otherwise.
    // Throws SorvitaError, once per picture, when decoding fails; the rows
    // decoded before the error are kept (HasPixels tells).
    void DecodeOnce();
    bool HasPixels() const { return !decoded_.isNull(); }

    // The decoded pixels scaled to width x height, kept for the next call with
    // the same size; null when nothing was decoded or the size is empty.
    // Call DecodeOnce first.
    const QImage& ImageFor(int width, int height);

    // Counters for tests and benchmarks, over the display's lifetime.
    int DecodeCount() const { return decodeCount_; }
    int ScaleCount() const { return scaleCount_; }

private:
    std::shared_ptr<const Picture> picture_;
    PictureState state_ = PictureState::Empty;
    QImage decoded_; ///< full size; for a bitmap, shares the picture's pixels
    QImage scaled_;  ///< decoded_ scaled to the last target size, when that differs
    QImage spare_;   ///< the previous JPEG's pixels, decoded into again when the size matches
    int decodeCount_ = 0;
    int scaleCount_ = 0;
};

// A picture's pixels as a control draws them: full size, Format_RGB32. After a
// decoding error the rows decoded before it stay and the rest are transparent
// (Format_ARGB32_Premultiplied); with no row decoded the image is null.
// `error` holds the user's message, empty when decoding completed. `reuse`,
// when it has the picture's size and format and shares its pixels with no one,
// is decoded into instead of fresh memory.
struct DisplayImage {
    QImage image;
    std::string error;
};
DisplayImage DecodeForDisplay(const Picture& picture, QImage reuse = QImage());

// Scales by dropping or repeating pixels: output pixel (x, y) takes source
// pixel ((2x + 1) * w / (2 * W), (2y + 1) * h / (2 * H)), the one nearest its
// centre. Keeps the source's format; alpha is copied like any channel.
QImage ScaleNearest(const QImage& source, int width, int height);
