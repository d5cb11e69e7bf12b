#include "picture/PictureDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <QSysInfo>

#include "core/SorvitaError.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureFile.h"
#include "picture/PictureMessages.h"

namespace {

// Format_RGB32 is 0xffRRGGBB in native byte order.
constexpr JpegPixelFormat NativeRgb32 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JpegPixelFormat::Bgrx8888 : JpegPixelFormat::Xrgb8888;

#ifdef __linux__
void FreePixels(void* pixels)
{
    std::free(pixels);
}
#endif

// A Format_RGB32 image for a full-size decode. Large ones go in memory backed
// by transparent huge pages where the kernel offers them: faulting in a 12
// megapixel image page by page costs about three times its decode.
QImage AllocateRgb32(int width, int height)
{
#ifdef __linux__
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    if (bytes >= 2 * HugePage) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (void* pixels = std::aligned_alloc(HugePage, rounded)) {
            ::madvise(pixels, rounded, MADV_HUGEPAGE); // advice only: without it the pages are ordinary
            return QImage(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(stride),
                          QImage::Format_RGB32, FreePixels, pixels);
        }
        return {};
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

} // namespace

DisplayImage DecodeForDisplay(const Picture& picture, QImage reuse)
{
    DisplayImage result;
    if (picture.Type() == PictureType::Bitmap) {
        result.image = picture.Bitmap();
        return result;
    }
    if (picture.Type() != PictureType::Jpeg)
        return result;

    const JpegHeader& header = picture.Header();
    const std::vector<std::uint8_t>& data = picture.JpegData();
    if (header.width > 0 && header.height > 0) {
        // Fresh memory is paid for in page faults, about as much again as the
        // decode of a large photograph: successive seeds' photographs
        // usually share a size, so the previous buffer is worth keeping.
        if (reuse.width() == header.width && reuse.height() == header.height && reuse.format() == QImage::Format_RGB32
            && reuse.isDetached())
            result.image = std::move(reuse);
        else
            result.image = AllocateRgb32(header.width, header.height);
        if (result.image.isNull()) {
            result.error = PictureTooLargeMessage(header.width, header.height, picture.Source());
            return result;
        }
    }
    // An empty picture still goes through the decoder, which rejects it with
    // its own error number.
    const JpegDecodeStatus status =
        DecodeJpegInto(data.data(), data.size(), result.image.bits(), result.image.bytesPerLine(), NativeRgb32);
    if (status.Complete())
        return result;

    result.error =
        status.scanLimitHit ? TooManyScansMessage(MaxJpegScans, picture.Source()) : JpegErrorMessage(status.errorCode);
    if (status.rowsDecoded <= 0) {
        result.image = QImage();
    } else if (status.rowsDecoded < result.image.height()) {
        result.image.convertTo(QImage::Format_ARGB32_Premultiplied);
        for (int y = status.rowsDecoded; y < result.image.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(result.image.scanLine(y)), result.image.width(), QRgb(0));
    }
    return result;
}

QImage ScaleNearest(const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage input = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
    QImage output(width, height, input.format());
    if (output.isNull())
        return {};

    const std::int64_t sw = input.width();
    const std::int64_t sh = input.height();
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>((2 * std::int64_t{x} + 1) * sw / (2 * std::int64_t{width}));

    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        const int row = static_cast<int>((2 * std::int64_t{y} + 1) * sh / (2 * std::int64_t{height}));
        auto* out = reinterpret_cast<QRgb*>(output.scanLine(y));
        if (row == previousRow) {
            std::copy_n(reinterpret_cast<const QRgb*>(output.constScanLine(y - 1)), width, out);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(input.constScanLine(row));
        for (int x = 0; x < width; ++x)
            out[x] = in[columns[static_cast<std::size_t>(x)]];
        previousRow = row;
    }
    return output;
}

PictureDisplay::PictureDisplay() = default;
PictureDisplay::~PictureDisplay() = default;

int PictureDisplay::Width() const
{
    return picture_ ? picture_->Width() : 0;
}

int PictureDisplay::Height() const
{
    return picture_ ? picture_->Height() : 0;
}

void PictureDisplay::Replace(std::shared_ptr<const Picture> picture)
{
    const bool nextIsJpeg = picture && picture->Type() == PictureType::Jpeg;
    if (!nextIsJpeg)
        spare_ = QImage();
    else if (state_ != PictureState::Empty && picture_->Type() == PictureType::Jpeg && !decoded_.isNull())
        spare_ = std::move(decoded_);
    picture_ = std::move(picture);
    decoded_ = QImage();
    scaled_ = QImage();
    if (!picture_) {
        state_ = PictureState::Empty;
    } else if (picture_->Type() == PictureType::Jpeg) {
        state_ = PictureState::HeaderRead;
    } else {
        decoded_ = picture_->Bitmap();
        state_ = PictureState::Decoded;
    }
}

void PictureDisplay::DecodeOnce()
{
    if (state_ != PictureState::HeaderRead)
        return;
    ++decodeCount_;
    DisplayImage display = DecodeForDisplay(*picture_, std::move(spare_));
    spare_ = QImage();
    decoded_ = std::move(display.image);
    if (display.error.empty()) {
        state_ = PictureState::Decoded;
        return;
    }
    state_ = PictureState::Failed;
    throw SorvitaError(display.error);
}

const QImage& PictureDisplay::ImageFor(int width, int height)
{
    static const QImage none;
    if (decoded_.isNull() || width <= 0 || height <= 0)
        return none;
    if (width == decoded_.width() && height == decoded_.height())
        return decoded_;
    if (scaled_.isNull() || scaled_.width() != width || scaled_.height() != height) {
        scaled_ = ScaleNearest(decoded_, width, height);
        ++scaleCount_;
    }
    return scaled_;
}
