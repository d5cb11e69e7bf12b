// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/JpegDecoder.h"

#include <algorithm>
#include <cstring>

#include "core/SorvitaError.h"
#include "picture/JpegErrors.h"
#include "picture/PictureMessages.h"

// The functions that call libjpeg keep to plain C data: an error longjmps out
// of them (JpegErrors.h), skipping destructors.

namespace {

// The whole-image coefficient buffer that a file in several scans needs: each
// component's blocks, padded to its sampling factors as libjpeg allocates them,
// 64 coefficients of 2 bytes a block.
std::int64_t BufferedBytes(const jpeg_decompress_struct& cinfo)
{
    std::int64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        const auto RoundUp = [](std::int64_t value, std::int64_t multiple) {
            return multiple > 0 ? (value + multiple - 1) / multiple * multiple : value;
        };
        bytes += RoundUp(component.width_in_blocks, component.h_samp_factor)
            * RoundUp(component.height_in_blocks, component.v_samp_factor) * static_cast<std::int64_t>(sizeof(JBLOCK));
    }
    return bytes;
}

// Returns 0, or libjpeg's msg_code when it rejected the header.
int ReadHeaderRaw(const std::uint8_t* data, std::size_t size, JpegHeader* header)
{
    const JpegRun run = RunJpegDecompress(data, size, [header](j_decompress_ptr cinfo) {
        jpeg_read_header(cinfo, TRUE);
        header->width = static_cast<int>(cinfo->image_width);
        header->height = static_cast<int>(cinfo->image_height);
        header->grayscale = cinfo->jpeg_color_space == JCS_GRAYSCALE;
        header->progressive = cinfo->progressive_mode != FALSE;
        header->bufferedBytes = jpeg_has_multiple_scans(cinfo) ? BufferedBytes(*cinfo) : 0;
    });
    if (run.completed)
        return 0;
    return run.code != 0 ? run.code : -1;
}

struct DecodeContext {
    jpeg_progress_mgr progress;
    JpegDecodeStatus* status;
    const std::atomic<bool>* stop;
};

// Called between units of input and rows of output: stops a file that keeps
// sending scans, as djpeg's -maxscans does, and a decode no longer wanted.
void LimitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* context = static_cast<DecodeContext*>(cinfo->client_data);
    const bool tooManyScans = dinfo->input_scan_number > MaxJpegScans;
    const bool stopped = context->stop && context->stop->load(std::memory_order_relaxed);
    if (tooManyScans || stopped) {
        context->status->scanLimitHit = tooManyScans;
        context->status->stopped = !tooManyScans;
        StopJpegWork(cinfo);
    }
}

J_COLOR_SPACE OutputSpace(JpegPixelFormat format)
{
    switch (format) {
    case JpegPixelFormat::Bgrx8888:
        return JCS_EXT_BGRX;
    case JpegPixelFormat::Xrgb8888:
        return JCS_EXT_XRGB;
    case JpegPixelFormat::Rgb888:
        break;
    }
    return JCS_EXT_RGB;
}

// One pixel of CMYK samples to the caller's layout; returns the next output
// pixel. Adobe's files store the inks inverted (255 = no ink), which is what
// libjpeg hands back for them.
std::uint8_t* CmykToPixel(const JSAMPLE* cmyk, std::uint8_t* out, bool inverted, JpegPixelFormat format)
{
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    const auto r = static_cast<std::uint8_t>((c * k + 127) / 255);
    const auto g = static_cast<std::uint8_t>((m * k + 127) / 255);
    const auto b = static_cast<std::uint8_t>((y * k + 127) / 255);
    switch (format) {
    case JpegPixelFormat::Rgb888:
        out[0] = r, out[1] = g, out[2] = b;
        return out + 3;
    case JpegPixelFormat::Bgrx8888:
        out[0] = b, out[1] = g, out[2] = r, out[3] = 0xFF;
        return out + 4;
    case JpegPixelFormat::Xrgb8888:
        out[0] = 0xFF, out[1] = r, out[2] = g, out[3] = b;
        return out + 4;
    }
    return out;
}

constexpr int RowsPerRead = 16;

// Where the decoded rows go. Plain data, like everything the work touches.
struct RowTarget {
    const JpegSampling* sampling; ///< nullptr: the whole picture at full size
    std::uint8_t* pixels;
    std::ptrdiff_t stride;
    JpegPixelFormat format;
    bool cmyk;     ///< libjpeg hands back CMYK, converted here
    bool inverted; ///< Adobe's inverted inks
};

JSAMPARRAY RowBuffer(j_decompress_ptr cinfo, const RowTarget& target, JDIMENSION rows)
{
    const auto bytes = static_cast<JDIMENSION>(target.cmyk ? 4 : BytesPerPixel(target.format));
    return (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, cinfo->output_width * bytes,
                                       rows);
}

// The whole picture at the decoded size, straight into the caller's rows
// unless CMYK needs converting.
void ReadWhole(j_decompress_ptr cinfo, const RowTarget& target, JpegDecodeStatus* status)
{
    JSAMPARRAY cmykRows = target.cmyk ? RowBuffer(cinfo, target, RowsPerRead) : nullptr;
    JSAMPROW rows[RowsPerRead];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION first = cinfo->output_scanline;
        JDIMENSION wanted = cinfo->output_height - first;
        if (wanted > RowsPerRead)
            wanted = RowsPerRead;
        for (JDIMENSION i = 0; i < wanted; ++i)
            rows[i] =
                target.cmyk ? cmykRows[i] : target.pixels + static_cast<std::ptrdiff_t>(first + i) * target.stride;
        const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, wanted);
        for (JDIMENSION i = 0; target.cmyk && i < got; ++i) {
            std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(first + i) * target.stride;
            const JSAMPLE* in = cmykRows[i];
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x, in += 4)
                out = CmykToPixel(in, out, target.inverted, target.format);
        }
        status->rowsDecoded = static_cast<int>(cinfo->output_scanline);
        if (got == 0)
            break;
    }
}

constexpr JDIMENSION CropMargin = 2;

// The decoded pixel nearest the centre of grid pixel `at`.
JDIMENSION GridToSource(int at, JDIMENSION decoded, int grid)
{
    return static_cast<JDIMENSION>((2 * std::int64_t{at} + 1) * decoded / (2 * std::int64_t{grid}));
}

// Skipping to the very bottom makes libjpeg-turbo mark the input as ended
// without reading it, so the markers after the image data (and their errors)
// would go unseen: skip to the last row and read that one.
void FinishRows(j_decompress_ptr cinfo, JSAMPARRAY spare)
{
    if (cinfo->output_scanline >= cinfo->output_height)
        return;
    const JDIMENSION remaining = cinfo->output_height - cinfo->output_scanline;
    if (remaining > 1)
        jpeg_skip_scanlines(cinfo, remaining - 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        if (jpeg_read_scanlines(cinfo, spare, 1) == 0)
            break;
    }
}

void GatherRow(const JSAMPLE* in, const JDIMENSION* columns, int width, const RowTarget& target, std::uint8_t* out)
{
    const int bytes = BytesPerPixel(target.format);
    for (int x = 0; x < width; ++x) {
        if (target.cmyk) {
            out = CmykToPixel(in + std::ptrdiff_t{4} * columns[x], out, target.inverted, target.format);
        } else {
            std::memcpy(out, in + std::ptrdiff_t{bytes} * columns[x], static_cast<std::size_t>(bytes));
            out += bytes;
        }
    }
}

// The rows of the window, each decoded row sampled into every output row
// that takes it; the decoder crops to the columns the window needs.
void ReadSampled(j_decompress_ptr cinfo, const RowTarget& target, JpegDecodeStatus* status)
{
    const JpegSampling& s = *target.sampling;
    if (s.Empty()) {
        FinishRows(cinfo, RowBuffer(cinfo, target, 1));
        return;
    }
    const JDIMENSION decodedWidth = cinfo->output_width;
    const JDIMENSION decodedHeight = cinfo->output_height;
    auto* columns = static_cast<JDIMENSION*>((*cinfo->mem->alloc_large)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, sizeof(JDIMENSION) * static_cast<std::size_t>(s.width)));
    for (int x = 0; x < s.width; ++x)
        columns[x] = GridToSource(s.left + x, decodedWidth, s.gridWidth);
    // Two columns more on either side: the chroma upsampler needs its
    // neighbours, and at a cropped edge it would repeat the edge instead.
    JDIMENSION xoffset = columns[0] > CropMargin ? columns[0] - CropMargin : 0;
    JDIMENSION cropWidth = std::min(columns[s.width - 1] + 1 + CropMargin, decodedWidth) - xoffset;
    if (cropWidth < decodedWidth)
        jpeg_crop_scanline(cinfo, &xoffset, &cropWidth); // widens to whole blocks
    for (int x = 0; x < s.width; ++x)
        columns[x] -= xoffset;

    JSAMPARRAY rows = RowBuffer(cinfo, target, RowsPerRead);
    const JDIMENSION firstRow = GridToSource(s.top, decodedHeight, s.gridHeight);
    const JDIMENSION lastRow = GridToSource(s.top + s.height - 1, decodedHeight, s.gridHeight);
    if (firstRow > 0)
        jpeg_skip_scanlines(cinfo, firstRow);
    int y = 0;
    while (y < s.height && cinfo->output_scanline <= lastRow) {
        const JDIMENSION first = cinfo->output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(RowsPerRead, lastRow + 1 - first);
        const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, wanted);
        for (JDIMENSION i = 0; i < got; ++i) {
            for (; y < s.height && GridToSource(s.top + y, decodedHeight, s.gridHeight) == first + i; ++y) {
                std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
                if (y > 0 && GridToSource(s.top + y - 1, decodedHeight, s.gridHeight) == first + i)
                    std::memcpy(out, out - target.stride,
                                static_cast<std::size_t>(BytesPerPixel(target.format))
                                    * static_cast<std::size_t>(s.width));
                else
                    GatherRow(rows[i], columns, s.width, target, out);
                status->rowsDecoded = y + 1;
            }
        }
        if (got == 0)
            break;
    }
    FinishRows(cinfo, rows);
}

// Everything here is plain data: an error jumps out of the middle of it.
void DecodeWithin(j_decompress_ptr cinfo, RowTarget target, DecodeContext* context)
{
    cinfo->client_data = context;
    context->progress.progress_monitor = LimitScans;
    cinfo->progress = &context->progress;
    jpeg_read_header(cinfo, TRUE);

    target.cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    target.inverted = cinfo->saw_Adobe_marker != FALSE;
    cinfo->out_color_space = target.cmyk ? JCS_CMYK : OutputSpace(target.format);
    if (target.sampling) {
        cinfo->scale_num = static_cast<unsigned>(target.sampling->eighths);
        cinfo->scale_denom = 8;
    }
    jpeg_start_decompress(cinfo);

    const JpegSampling* s = target.sampling;
    const bool whole = !s
        || (s->gridWidth == static_cast<int>(cinfo->output_width)
            && s->gridHeight == static_cast<int>(cinfo->output_height) && s->left == 0 && s->top == 0
            && s->width == s->gridWidth && s->height == s->gridHeight);
    if (whole)
        ReadWhole(cinfo, target, context->status);
    else
        ReadSampled(cinfo, target, context->status);

    jpeg_finish_decompress(cinfo);
}

void DecodeRaw(const std::uint8_t* data, std::size_t size, const RowTarget& target, JpegDecodeStatus* status,
               const std::atomic<bool>* stop)
{
    DecodeContext context{{}, status, stop};
    const JpegRun run =
        RunJpegDecompress(data, size, [&](j_decompress_ptr cinfo) { DecodeWithin(cinfo, target, &context); });
    if (run.completed)
        return;
    status->errorCode = run.code;
    if (!status->scanLimitHit && !status->stopped && status->errorCode == 0)
        status->errorCode = -1;
}

// A sampling the decoder can follow: scale within 1..8, a non-empty grid and
// a window inside it. Anything else keeps its scale and writes nothing.
JpegSampling Checked(JpegSampling sampling)
{
    sampling.eighths = std::clamp(sampling.eighths, 1, 8);
    const bool inside = sampling.gridWidth > 0 && sampling.gridHeight > 0 && sampling.left >= 0 && sampling.top >= 0
        && sampling.width >= 0 && sampling.height >= 0
        && std::int64_t{sampling.left} + sampling.width <= sampling.gridWidth
        && std::int64_t{sampling.top} + sampling.height <= sampling.gridHeight;
    if (!inside)
        sampling.width = sampling.height = 0;
    return sampling;
}

} // namespace

JpegHeader ReadJpegHeader(const std::uint8_t* data, std::size_t size)
{
    JpegHeader header;
    const int code = ReadHeaderRaw(data, size, &header);
    if (code != 0)
        throw SorvitaError(JpegErrorMessage(code));
    return header;
}

int BytesPerPixel(JpegPixelFormat format)
{
    return format == JpegPixelFormat::Rgb888 ? 3 : 4;
}

JpegDecodeStatus DecodeJpegInto(const std::uint8_t* data, std::size_t size, std::uint8_t* pixels, std::ptrdiff_t stride,
                                JpegPixelFormat format)
{
    JpegDecodeStatus status;
    DecodeRaw(data, size, RowTarget{nullptr, pixels, stride, format, false, false}, &status, nullptr);
    return status;
}

int ScaledJpegSize(int size, int eighths)
{
    return static_cast<int>((std::int64_t{size} * eighths + 7) / 8);
}

int SmallestJpegScale(int width, int height, int needWidth, int needHeight)
{
    for (const int eighths : {1, 2, 4}) {
        if (ScaledJpegSize(width, eighths) >= needWidth && ScaledJpegSize(height, eighths) >= needHeight)
            return eighths;
    }
    return 8;
}

JpegSampling FullSizeSampling(int width, int height)
{
    return {8, width, height, 0, 0, width, height};
}

JpegDecodeStatus DecodeJpegSampled(const std::uint8_t* data, std::size_t size, const JpegSampling& sampling,
                                   std::uint8_t* pixels, std::ptrdiff_t stride, JpegPixelFormat format,
                                   const std::atomic<bool>* stop)
{
    const JpegSampling checked = Checked(sampling);
    JpegDecodeStatus status;
    DecodeRaw(data, size, RowTarget{&checked, pixels, stride, format, false, false}, &status, stop);
    return status;
}

JpegDecodeResult DecodeJpegRgb(const std::uint8_t* data, std::size_t size)
{
    JpegDecodeResult result;
    JpegHeader header;
    if (const int code = ReadHeaderRaw(data, size, &header); code != 0) {
        result.status.errorCode = code;
        return result;
    }
    result.width = header.width;
    result.height = header.height;
    if (static_cast<std::int64_t>(header.width) * header.height > MaxPicturePixels) {
        result.status.tooLarge = true;
        return result;
    }
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(header.width) * 3;
    result.pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(header.height), 0);
    result.status = DecodeJpegInto(data, size, result.pixels.data(), stride, JpegPixelFormat::Rgb888);
    return result;
}
