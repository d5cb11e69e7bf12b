// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <QSysInfo>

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

// Rows past `rows` become transparent: they were never decoded.
void ClearRowsFrom(QImage& image, int rows)
{
    if (rows <= 0) {
        image = QImage();
        return;
    }
    if (rows >= image.height())
        return;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = rows; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), QRgb(0));
}

// Output position `at` of a grid of `to` cells, in a grid of `from` cells.
int NearestCell(int at, int from, int to)
{
    return static_cast<int>((2 * std::int64_t{at} + 1) * from / (2 * std::int64_t{to}));
}

} // namespace

DisplayPlan PlanDisplay(int w, int h, const DisplayBox& box)
{
    DisplayPlan plan;
    plan.rect = PictureDrawRect(w, h, box);
    const double ratio = box.pixelRatio > 0 ? box.pixelRatio : 1.0;
    const PictureRect& rect = plan.rect;
    JpegSampling& s = plan.sampling;
    s.gridWidth = std::max(0, static_cast<int>(std::lround(rect.width * ratio)));
    s.gridHeight = std::max(0, static_cast<int>(std::lround(rect.height * ratio)));
    s.eighths = SmallestJpegScale(w, h, s.gridWidth, s.gridHeight);

    // The part of the rectangle inside the box, in the rectangle's coordinates.
    const int left = std::max(0, -rect.left);
    const int top = std::max(0, -rect.top);
    const int right = std::min(rect.width, box.width - rect.left);
    const int bottom = std::min(rect.height, box.height - rect.top);
    if (right > left && bottom > top) {
        s.left = std::clamp(static_cast<int>(std::floor(left * ratio)), 0, s.gridWidth);
        s.top = std::clamp(static_cast<int>(std::floor(top * ratio)), 0, s.gridHeight);
        s.width = std::clamp(static_cast<int>(std::ceil(right * ratio)), s.left, s.gridWidth) - s.left;
        s.height = std::clamp(static_cast<int>(std::ceil(bottom * ratio)), s.top, s.gridHeight) - s.top;
    }
    plan.target = SamplingTarget(rect, s, ratio);
    return plan;
}

std::int64_t WindowBytes(const JpegSampling& sampling)
{
    return sampling.Empty() ? 0 : std::int64_t{sampling.width} * sampling.height * 4;
}

std::int64_t MostWindowBytes(const DisplayBox& box)
{
    const double ratio = box.pixelRatio > 0 ? box.pixelRatio : 1.0;
    const auto side = [ratio](int length) { return static_cast<std::int64_t>(std::ceil(length * ratio)) + 1; };
    return side(box.width) * side(box.height) * 4;
}

DisplayImage DecodeJpegForDisplay(const std::vector<std::uint8_t>& data, const std::string& source,
                                  const JpegSampling& sampling, QImage reuse, const std::atomic<bool>* stop)
{
    DisplayImage result;
    if (!sampling.Empty()) {
        // Fresh memory is paid for in page faults, about as much again as the
        // decode of a large photograph drawn at full size: successive seeds'
        // photographs usually share a size, so the previous buffer is worth
        // keeping.
        if (reuse.width() == sampling.width && reuse.height() == sampling.height
            && reuse.format() == QImage::Format_RGB32 && reuse.isDetached())
            result.image = std::move(reuse);
        else
            result.image = AllocateRgb32(sampling.width, sampling.height);
        if (result.image.isNull()) {
            result.error = PictureTooLargeMessage(sampling.width, sampling.height, source);
            return result;
        }
    }
    // An empty window still goes through the decoder, which reads the whole
    // file and fails on it with its own error number.
    const JpegDecodeStatus status = DecodeJpegSampled(data.data(), data.size(), sampling, result.image.bits(),
                                                      result.image.bytesPerLine(), NativeRgb32, stop);
    if (status.stopped)
        return {};
    if (!status.Complete()) {
        result.error =
            status.scanLimitHit ? TooManyScansMessage(MaxJpegScans, source) : JpegErrorMessage(status.errorCode);
    }
    if (!result.image.isNull())
        ClearRowsFrom(result.image, status.rowsDecoded);
    return result;
}

QImage SampleNearest(const QImage& source, const JpegSampling& from, const JpegSampling& to)
{
    if (source.isNull() || to.Empty() || from.gridWidth <= 0 || from.gridHeight <= 0 || to.gridWidth <= 0
        || to.gridHeight <= 0)
        return {};
    std::vector<int> columns(static_cast<std::size_t>(to.width));
    for (int x = 0; x < to.width; ++x) {
        const int column = NearestCell(to.left + x, from.gridWidth, to.gridWidth) - from.left;
        if (column < 0 || column >= source.width())
            return {};
        columns[static_cast<std::size_t>(x)] = column;
    }
    const int firstRow = NearestCell(to.top, from.gridHeight, to.gridHeight) - from.top;
    const int lastRow = NearestCell(to.top + to.height - 1, from.gridHeight, to.gridHeight) - from.top;
    if (firstRow < 0 || lastRow >= source.height())
        return {};

    const QImage input = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
    QImage output(to.width, to.height, input.format());
    if (output.isNull())
        return {};
    int previousRow = -1;
    for (int y = 0; y < to.height; ++y) {
        const int row = NearestCell(to.top + y, from.gridHeight, to.gridHeight) - from.top;
        auto* out = reinterpret_cast<QRgb*>(output.scanLine(y));
        if (row == previousRow) {
            std::copy_n(reinterpret_cast<const QRgb*>(output.constScanLine(y - 1)), to.width, out);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(input.constScanLine(row));
        for (int x = 0; x < to.width; ++x)
            out[x] = in[columns[static_cast<std::size_t>(x)]];
        previousRow = row;
    }
    return output;
}

QImage ScaleNearest(const QImage& source, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    return SampleNearest(source, FullSizeSampling(source.width(), source.height()), FullSizeSampling(width, height));
}

QRectF SamplingTarget(const PictureRect& rect, const JpegSampling& sampling, double pixelRatio)
{
    const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    return {rect.left + sampling.left / ratio, rect.top + sampling.top / ratio, sampling.width / ratio,
            sampling.height / ratio};
}
