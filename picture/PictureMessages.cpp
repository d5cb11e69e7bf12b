// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureMessages.h"

namespace {

// Adds " in " and the source only when a source is given, so stored artwork keeps the bare text:
// "Bitmap image is not valid" with source "a.bmp" becomes "Bitmap image is not valid in a.bmp".
std::string InSource(std::string text, std::string_view source)
{
    if (!source.empty()) {
        text += " in ";
        text += source;
    }
    return text;
}

} // namespace

std::string CannotOpenFileMessage(std::string_view path)
{
    return "Cannot open file " + std::string(path);
}

std::string JpegErrorMessage(int code)
{
    return "JPEG error #" + std::to_string(code);
}

std::string UnknownExtensionMessage(std::string_view extension)
{
    // The extension is passed without its dot and the text adds it, so "tif" reads "(.tif)".
    return "Unknown picture file extension (." + std::string(extension) + ")";
}

std::string PictureTooLargeMessage(std::int64_t width, std::int64_t height, std::string_view source)
{
    // The size is printed before any source is added: 70000 by 50000 gives "Picture too large
    // (70000 x 50000 pixels)".
    return InSource("Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)",
                    source);
}

std::string TooManyScansMessage(int limit, std::string_view source)
{
    return InSource("Too many scans (more than " + std::to_string(limit) + ")", source);
}

std::string UnsupportedPictureTypeMessage(std::string_view extension, std::string_view source)
{
    return InSource("Unsupported picture type (." + std::string(extension) + ")", source);
}

std::string InvalidBitmapMessage(std::string_view source)
{
    return InSource("Bitmap image is not valid", source);
}
