// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/JpegEncoder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "core/SystemText.h"
#include "picture/JpegErrors.h"

namespace {

struct CompressJob {
    const std::uint8_t* pixels;
    int width;
    int height;
    const JpegEncodeOptions* options;
};

// Plain data only: an error jumps out of the middle of it.
void Compress(j_compress_ptr cinfo, const CompressJob& job)
{
    // One component for greyscale and three for RGB; this sets the input row stride below and the
    // colour space libjpeg is told.
    const int components = job.options->grayscale ? 1 : 3;
    cinfo->image_width = static_cast<JDIMENSION>(job.width);
    cinfo->image_height = static_cast<JDIMENSION>(job.height);
    cinfo->input_components = components;
    cinfo->in_color_space = job.options->grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it. Quality
    // and progression come after it so they override its defaults.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job.options->quality, TRUE);
    if (job.options->progressive)
        jpeg_simple_progression(cinfo);

    jpeg_start_compress(cinfo, TRUE);
    // Bytes per input row, in size_t so the product cannot overflow int. For example, a 640-pixel
    // RGB row is 1920 bytes.
    const std::size_t stride = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(components);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job.pixels + stride * cinfo->next_scanline);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const std::uint8_t* pixels, int width, int height,
                                     const JpegEncodeOptions& options)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        throw std::runtime_error("JPEG encoder: empty picture");

    const CompressJob job{pixels, width, height, &options};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // If libjpeg hits an error, the jump skips past Compress and run.completed stays false.
    const JpegRun run = RunJpegCompress([&job](j_compress_ptr cinfo) { Compress(cinfo, job); }, &buffer, &size);
    std::vector<std::uint8_t> out;
    if (run.completed)
        out.assign(buffer, buffer + size);
    // Freed on both paths, before any throw, because RunJpegCompress leaves a malloc'd buffer even
    // after an error.
    std::free(buffer);
    if (!run.completed)
        throw std::runtime_error(std::string("JPEG encoder: ") + run.text);
    return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // This second check catches a write that failed after the open succeeded.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
