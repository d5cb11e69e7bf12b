// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/picture/JpegFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "picture/JpegEncoder.h"
#include "picture/JpegErrors.h"

namespace {

struct CompressJob {
    const std::uint8_t* pixels;
    int width;
    int height;
    int components;
    J_COLOR_SPACE inSpace;
    J_COLOR_SPACE fileSpace;
    bool adobe;
    const jpeg_scan_info* scans;
    int scanCount;
    bool arithmetic = false;
    bool progressive = false;
    bool everyRowTheFirst = false; ///< pixels holds one row, repeated down the image
};

// Plain data only: an error jumps out of the middle of it.
void Compress(j_compress_ptr cinfo, const CompressJob& job)
{
    // Compress fills the libjpeg settings in this order for a reason. The size, component count
    // and input colour space come first because jpeg_set_defaults reads in_color_space and
    // input_components to choose its defaults, and each later call overrides part of what it
    // chose.
    cinfo->image_width = static_cast<JDIMENSION>(job.width);
    cinfo->image_height = static_cast<JDIMENSION>(job.height);
    cinfo->input_components = job.components;
    cinfo->in_color_space = job.inSpace;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, 100, TRUE);
    jpeg_set_colorspace(cinfo, job.fileSpace);
    // jpeg_set_colorspace turns the Adobe marker on for CMYK and YCCK files, so the flag is
    // written after that call, letting adobe = false produce a CMYK file with no Adobe marker.
    cinfo->write_Adobe_marker = job.adobe ? TRUE : FALSE;
    if (job.scans) {
        // libjpeg keeps this pointer rather than a copy, so the script must live until compression
        // ends. ManyScanJpeg's vector outlives the whole RunCompress call.
        cinfo->scan_info = job.scans;
        cinfo->num_scans = job.scanCount;
    }
    // jpeg_simple_progression installs its own scan script in scan_info, replacing any script set
    // just above.
    if (job.progressive)
        jpeg_simple_progression(cinfo);
    cinfo->arith_code = job.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(cinfo, TRUE);
    // The bytes per row come from the input layout: width times components. For example, 16 pixels
    // of CMYK give 64 bytes.
    const std::size_t stride = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.components);
    while (cinfo->next_scanline < cinfo->image_height) {
        // With everyRowTheFirst, row 0 is fed for every scanline, so pixels needs to hold only
        // width x components bytes.
        const std::size_t rowIndex = job.everyRowTheFirst ? 0 : cinfo->next_scanline;
        // JSAMPROW is a non-const pointer, but jpeg_write_scanlines only reads the input rows.
        JSAMPROW row = const_cast<JSAMPROW>(job.pixels + stride * rowIndex);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

// The output buffer is released with std::free whether or not the run completed. The bytes are
// copied out only on success, and the buffer is freed before the failure is thrown.
Bytes RunCompress(const CompressJob& job)
{
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const JpegRun run = RunJpegCompress([&job](j_compress_ptr cinfo) { Compress(cinfo, job); }, &buffer, &size);
    Bytes out;
    if (run.completed)
        out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!run.completed)
        throw std::runtime_error("test JPEG encoder failed");
    return out;
}

// Offset of the frame header's marker (SOF0..SOF2).
std::size_t FindFrameHeader(const Bytes& jpeg)
{
    // Scanning starts at offset 2, past the start-of-image marker. Each segment's 16-bit
    // big-endian length counts itself but not its marker. For example, an APP0 segment of length
    // 16 at offset 2 puts the next marker at 2 + 2 + 16 = 20.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF)
            throw std::runtime_error("test fixture: marker expected");
        const std::uint8_t marker = jpeg[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2)
            return at;
        at += 2 + ((std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3]);
    }
    throw std::runtime_error("test fixture: no frame header");
}

} // namespace

std::vector<std::uint8_t> QuadrantPixels(int width, int height, Rgb topLeft, Rgb topRight, Rgb bottomLeft,
                                         Rgb bottomRight)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The split is at width / 2. For an odd width of 5, columns 0 and 1 take the left
            // colour and columns 2 to 4 the right.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            const Rgb c = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))
                        * 3];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    }
    return pixels;
}

Bytes QuadrantJpeg(int width, int height, bool progressive, int quality)
{
    // The quadrants are red, green, blue and white, from top left to bottom right.
    const auto pixels = QuadrantPixels(width, height, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255});
    return EncodeJpeg(pixels.data(), width, height, JpegEncodeOptions{quality, progressive, false});
}

Bytes FlatGreyJpeg(int width, int height, std::uint8_t level, bool progressive)
{
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), level);
    return EncodeJpeg(pixels.data(), width, height, JpegEncodeOptions{95, progressive, true});
}

Bytes FlatCmykJpeg(int width, int height, std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k, bool adobe,
                   bool ycck)
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {c, m, y, k});
    // The input is always CMYK. The file stores it as CMYK or, with ycck, converts it to YCCK. No
    // scan script is given, so the library default is used.
    return RunCompress({pixels.data(), width, height, 4, JCS_CMYK, ycck ? JCS_YCCK : JCS_CMYK, adobe, nullptr, 0});
}

Bytes ManyScanJpeg(int width, int height, int scans)
{
    constexpr int AcCoefficients = 63;
    constexpr int MaxRefinements = 10; // the compressor's bound on Al for 8-bit samples
    // The script needs one DC scan plus one scan per AC coefficient, giving at least 64 scans.
    // Each coefficient can add up to ten refinement scans, giving at most 1 + 63 x 11 = 694.
    if (scans < 1 + AcCoefficients || scans > 1 + AcCoefficients * (1 + MaxRefinements))
        throw std::runtime_error("test fixture: scan count out of range");

    std::vector<jpeg_scan_info> script;
    // The field order is components in scan, component indices, Ss, Se, Ah, Al. This scan sends
    // the DC coefficient at full precision.
    script.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0}); // DC
    int extra = scans - 1 - AcCoefficients;
    for (int k = 1; k <= AcCoefficients; ++k) {
        // Extra scans are handed out greedily from the lowest coefficient. For scans = 100, extra
        // is 36: coefficients 1 to 3 get 10 each, coefficient 4 gets 6, and the rest get none.
        const int refinements = std::min(extra, MaxRefinements);
        extra -= refinements;
        // The first scan of coefficient k sends it shifted right by refinements bits. Each later
        // scan lowers Al by one until it reaches 0.
        script.push_back({1, {0, 0, 0, 0}, k, k, 0, refinements});
        for (int a = refinements; a >= 1; --a)
            script.push_back({1, {0, 0, 0, 0}, k, k, a, a - 1});
    }

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The pixels are a varying ramp, not a flat image.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7) & 0xFF);
    return RunCompress({pixels.data(), width, height, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, script.data(),
                        static_cast<int>(script.size())});
}

void SetFrameSize(Bytes& jpeg, int width, int height)
{
    const std::size_t at = FindFrameHeader(jpeg);
    // Frame header bytes from the marker are: precision at +4, height at +5 and +6, width at +7
    // and +8, component count at +9, then three bytes per component. Only the low 16 bits are
    // kept, so 10000 is written as 0x27 0x10.
    jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[at + 6] = static_cast<std::uint8_t>(height & 0xFF);
    jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[at + 8] = static_cast<std::uint8_t>(width & 0xFF);
}

Bytes ArithmeticGreyJpeg(int width, int height, std::uint8_t level, bool progressive)
{
    // One row serves the whole image: a huge one costs no memory to make.
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(width), level);
    // The fields are: no script, arithmetic coding on, progressive as asked, and one row repeated
    // down the image.
    return RunCompress(
        {row.data(), width, height, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, nullptr, 0, true, progressive, true});
}

void SetSamplePrecision(Bytes& jpeg, int bits)
{
    const std::size_t at = FindFrameHeader(jpeg);
    // Only the marker and the precision byte change. The tables and scan data stay as the
    // compressor wrote them.
    jpeg[at + 1] = 0xC1; // extended sequential: the frame that may carry 12 bits
    jpeg[at + 4] = static_cast<std::uint8_t>(bits);
}

void InsertAppSegments(Bytes& jpeg, int count, int length)
{
    // The length field counts its own two bytes and cannot exceed 65535.
    if (length < 0 || length > 65533)
        throw std::runtime_error("test fixture: APP segment too long");
    // The marker is FF EF, and the payload is filled with 0x5A.
    Bytes segment{0xFF, 0xEF, static_cast<std::uint8_t>((length + 2) >> 8),
                  static_cast<std::uint8_t>((length + 2) & 0xFF)};
    segment.resize(segment.size() + static_cast<std::size_t>(length), 0x5A);
    Bytes all;
    all.reserve(segment.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        all.insert(all.end(), segment.begin(), segment.end());
    // Offset 2 puts the segments right after the start-of-image marker, ahead of every other
    // segment.
    jpeg.insert(jpeg.begin() + 2, all.begin(), all.end());
}

void RepeatLastScan(Bytes& jpeg, int times)
{
    std::size_t last = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            last = i;
    }
    // A last value of 0 means no start-of-scan was found, since offset 0 holds the start-of-image
    // marker.
    if (last == 0 || jpeg.size() < 2 || jpeg[jpeg.size() - 2] != 0xFF || jpeg.back() != 0xD9)
        throw std::runtime_error("test fixture: no scan to repeat");
    // The copied scan runs from its header to just before the closing FF D9, so it also carries
    // any markers that follow its data.
    const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(last), jpeg.end() - 2);
    Bytes repeats;
    repeats.reserve(scan.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        repeats.insert(repeats.end(), scan.begin(), scan.end());
    jpeg.insert(jpeg.end() - 2, repeats.begin(), repeats.end());
}

void SetQuantTableOfFirstComponent(Bytes& jpeg, std::uint8_t table)
{
    const std::size_t at = FindFrameHeader(jpeg);
    // The first component's quantization table selector sits at offset 12: its identifier is at
    // +10, its sampling at +11 and its table at +12.
    jpeg[at + 10 + 2] = table;
}

void AppendSecondFrameHeader(Bytes& jpeg)
{
    const std::size_t at = FindFrameHeader(jpeg);
    // The total includes the two marker bytes, so the copy is the complete segment.
    const std::size_t length = 2 + ((std::size_t{jpeg[at + 2]} << 8) | jpeg[at + 3]);
    const Bytes frame(jpeg.begin() + static_cast<std::ptrdiff_t>(at),
                      jpeg.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (jpeg.size() < 2 || jpeg[jpeg.size() - 2] != 0xFF || jpeg.back() != 0xD9)
        throw std::runtime_error("test fixture: no end-of-image marker");
    jpeg.insert(jpeg.end() - 2, frame.begin(), frame.end());
}

int CountScans(const Bytes& jpeg)
{
    // Entropy-coded data stuffs every 0xFF with 0x00, so FF DA is always a marker.
    int count = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        count += jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA;
    return count;
}

void CutImageData(Bytes& jpeg, double fraction)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            // data is the offset just past the first scan header. Everything after it, including
            // later scans and the end marker, is cut to the fraction, rounding down. For example,
            // 1000 bytes with data at 300 and a fraction of 0.5 leave 300 + 350 = 650 bytes.
            const std::size_t data = i + 2 + ((std::size_t{jpeg[i + 2]} << 8) | jpeg[i + 3]);
            jpeg.resize(data + static_cast<std::size_t>(static_cast<double>(jpeg.size() - data) * fraction));
            return;
        }
    }
    throw std::runtime_error("test fixture: no scan");
}
