// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "picture/JpegDecoder.h"
#include "picture/PictureDecode.h"

class DecodeAhead;

// The picture types chosen by a file name's extension.
enum class PictureType {
    Bitmap,   ///< "bmp"
    Icon,     ///< "ico": registered, but no decoder; loading one fails
    Metafile, ///< "wmf", "emf": registered, but no decoder; loading one fails
    Jpeg,     ///< "jpg", "jpeg"
};

// A loaded picture, immutable once made: its bytes and header, as read at
// load. Its views (a control's PictureDisplay, the photo viewer, the review's
// thumbnails, the picture tool) ask it for pixels for their box and keep them
// themselves, so one Picture may be shared between them.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    // A JPEG from its whole compressed content; reads the header now (empty
    // data gives 0 x 0). `source` names the picture in messages (a path, or
    // empty for artwork stored with a window). Throws SorvitaError.
    static std::shared_ptr<const Picture> FromJpegData(std::vector<std::uint8_t> data, std::string source = {});
    // A bitmap from decoded pixels (any QImage format; kept as Format_RGB32).
    static std::shared_ptr<const Picture> FromBitmap(const QImage& image, std::string source = {});
    // A bitmap from the bytes of a BMP file. Throws SorvitaError.
    static std::shared_ptr<const Picture> FromBitmapData(const std::vector<std::uint8_t>& data,
                                                         std::string source = {});

    ~Picture();

    PictureType Type() const { return type_; }
    int Width() const;
    int Height() const;
    const std::string& Source() const { return source_; }

    // JPEG only: the header as read at load, and the compressed content.
    const JpegHeader& Header() const { return header_; }
    const std::vector<std::uint8_t>& JpegData() const { return data_; }

    // Bitmap only: the pixels, Format_RGB32. A null image for other types.
    const QImage& Bitmap() const;

    // What a box draws of this picture (PlanDisplay).
    DisplayPlan Plan(const DisplayBox& box) const;
    // The pixels for a box and where they go in it, decoded now at the
    // fitting JPEG scale; a bitmap is resampled. A null image when the box
    // shows nothing. `error`, when given, takes the decoding error (see
    // DisplayImage); nothing here throws.
    DisplayPixels PixelsFor(const DisplayBox& box, std::string* error = nullptr) const;
    // The window of a sampling (DecodeJpegForDisplay); a bitmap gives its own
    // pixels whatever the sampling. `reuse` and `stop` as there.
    DisplayImage Decode(const JpegSampling& sampling, QImage reuse = QImage(),
                        const std::atomic<bool>* stop = nullptr) const;
    // Whether this picture is decoded ahead for `sampling`: a JPEG in one
    // scan only. Files in several scans buffer their coefficients while they
    // decode, so they wait for their draw, one at a time.
    bool DecodableAhead(const JpegSampling& sampling) const;
    // Decode, started now on the worker threads (DecodeAhead.h) when
    // DecodableAhead; nullptr when nothing is started. `reuse`, when given, is decoded into (see Decode)
    // and taken only when the job starts.
    std::shared_ptr<DecodeAhead> StartDecodeAhead(const JpegSampling& sampling, QImage* reuse = nullptr) const;

private:
    Picture();

    PictureType type_ = PictureType::Jpeg;
    std::string source_;
    JpegHeader header_;
    std::vector<std::uint8_t> data_;
    std::unique_ptr<QImage> bitmap_;
};

// Throws SorvitaError with PictureTooLargeMessage when width x height exceeds
// MaxPicturePixels.
void CheckPictureSize(int width, int height, const std::string& source);

// The extension after the last "." of a path, without the dot; empty when the
// file name has no dot.
std::string PictureExtension(std::string_view path);

// The registered type for an extension, compared without regard to case.
// Throws SorvitaError "Unknown picture file extension (.%s)" otherwise.
PictureType PictureTypeForExtension(std::string_view extension);

// Loads a picture file: type by extension (the file untouched when unknown),
// the file read whole (read-only) and closed, then for a JPEG its header read
// and the pixel limit applied. Throws SorvitaError with the user's message:
// "Unknown picture file extension (.%s)", "Cannot open file %s" (path as
// passed), "JPEG error #%d", or the limit and unsupported-type messages of
// PictureMessages.h.
std::shared_ptr<const Picture> LoadPictureFile(const std::string& path);

// Picture files above this size are refused before they are read. A camera's
// JPEG is a few megabytes, and one at the 100-megapixel limit takes 20 to 50 MB
// at high quality; the bound keeps a multi-gigabyte file (or one that keeps
// growing) from filling memory, since a picture is held whole.
inline constexpr std::int64_t MaxPictureFileBytes = std::int64_t{64} << 20;

// Reads a whole regular file into memory, read-only, without ever blocking: a
// folder, FIFO, socket or device (directly or through a symbolic link) is
// refused without being read, and so is a file above MaxPictureFileBytes.
// Throws SorvitaError "Cannot open file %s" on any failure.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// ReadWholeFile for a file inside `folder`, named by its '/'-separated path
// relative to it: no symbolic link (nor, on Windows, junction or other
// reparse point) below the folder is followed, so nothing outside it is ever
// read, whatever is renamed meanwhile. Throws SorvitaError "Cannot open file
// %s" with folder/relative.
std::vector<std::uint8_t> ReadWholeFileInside(const std::string& folder, const std::string& relative);
