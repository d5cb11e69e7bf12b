// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ImageEncoder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <QImage>

#include "picture/JpegErrors.h"

namespace {

// Everything below the setjmp point, as in libjpeg-turbo's example.c: the
// caller owns the compressor and its error manager, this function changes
// none of its own locals after the setjmp and holds nothing with a destructor.
bool CompressRows(jpeg_compress_struct* cinfo, JpegErrorManager* errors, const QImage* rgb, int quality,
                  unsigned char** buffer, unsigned long* size)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb->width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeImageJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        throw std::runtime_error("JPEG encoder: empty picture");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors;
    cinfo.err = InstallJpegErrors(errors);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = CompressRows(&cinfo, &errors, &rgb, quality, &buffer, &size);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> bytes;
    if (done)
        bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!done)
        throw std::runtime_error(std::string("JPEG encoder: ") + errors.text);
    return bytes;
}
