// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <filesystem>
#include <fstream>

#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "core/FileDescriptor.h"
#include "core/SorvitaError.h"
#include "picture/DecodeAhead.h"
#include "picture/PictureMessages.h"

namespace {

// Pairs a lowercase extension with the picture type it selects.
struct ExtensionType {
    std::string_view extension;
    PictureType type;
};

// Searched in order by PictureTypeForExtension; two extensions may map to one type.
constexpr std::array<ExtensionType, 6> RegisteredTypes{{
    {"bmp", PictureType::Bitmap},
    {"ico", PictureType::Icon},
    {"wmf", PictureType::Metafile},
    {"emf", PictureType::Metafile},
    {"jpg", PictureType::Jpeg},
    {"jpeg", PictureType::Jpeg},
}};

// The names of a '/'-separated relative path; none when it is empty or has
// an empty, "." or ".." step, which could lead elsewhere.
std::vector<std::string> RelativeParts(std::string_view relative)
{
    // Example: "a/b.jpg" gives {"a", "b.jpg"}. "a//b", "a/" and "" each contain an empty part and
    // give {}.
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        // find returns npos past the last '/', and min clamps it to the end of the last part.
        const std::size_t end = std::min(relative.find('/', at), relative.size());
        const std::string_view part = relative.substr(at, end - at);
        if (part.empty() || part == "." || part == "..")
            return {};
        parts.emplace_back(part);
        if (end == relative.size())
            return parts;
        at = end + 1;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // ranges::equal also compares lengths. Bytes go through unsigned char so tolower gets values
    // it accepts for bytes above 127.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;

int Picture::Width() const
{
    // A bitmap's size comes from its pixels. Every other type uses the header, which is 0 x 0 for
    // empty JPEG data.
    return type_ == PictureType::Bitmap ? bitmap_->width() : header_.width;
}

int Picture::Height() const
{
    return type_ == PictureType::Bitmap ? bitmap_->height() : header_.height;
}

const QImage& Picture::Bitmap() const
{
    static const QImage none;
    return bitmap_ ? *bitmap_ : none;
}

DisplayPlan Picture::Plan(const DisplayBox& box) const
{
    return PlanDisplay(Width(), Height(), box);
}

DisplayImage Picture::Decode(const JpegSampling& sampling, QImage reuse, const std::atomic<bool>* stop) const
{
    // A bitmap ignores the sampling. Icon and Metafile give an empty DisplayImage.
    if (type_ == PictureType::Bitmap)
        return {Bitmap(), {}};
    if (type_ != PictureType::Jpeg)
        return {};
    return DecodeJpegForDisplay(data_, source_, sampling, std::move(reuse), stop);
}

DisplayPixels Picture::PixelsFor(const DisplayBox& box, std::string* error) const
{
    const DisplayPlan plan = Plan(box);
    if (type_ == PictureType::Bitmap) {
        const QImage& own = Bitmap();
        // A bitmap shown at its own size is returned as it is. Otherwise it is sampled from a
        // full-size window to the plan's.
        if (plan.Unscaled(own.width(), own.height()))
            return {own, plan.target};
        return {SampleNearest(own, FullSizeSampling(own.width(), own.height()), plan.sampling), plan.target};
    }
    DisplayImage decoded = Decode(plan.sampling);
    // Only the JPEG path writes the error.
    if (error)
        *error = std::move(decoded.error);
    return {std::move(decoded.image), plan.target};
}

bool Picture::DecodableAhead(const JpegSampling& sampling) const
{
    // A JPEG with no buffered bytes is one in a single scan. An empty sampling shows nothing, so
    // nothing is started.
    return type_ == PictureType::Jpeg && header_.bufferedBytes == 0 && !sampling.Empty();
}

std::shared_ptr<DecodeAhead> Picture::StartDecodeAhead(const JpegSampling& sampling, QImage* reuseIn) const
{
    if (!DecodableAhead(sampling))
        return nullptr;
    // The caller's image is taken only after DecodableAhead passes, so on a nullptr return the
    // caller still has it.
    QImage reuse = reuseIn ? std::exchange(*reuseIn, QImage()) : QImage();
    auto job = std::make_shared<DecodeAhead>(
        [picture = shared_from_this(), sampling, reuse = std::move(reuse)](const std::atomic<bool>* stop) mutable {
            return picture->Decode(sampling, std::move(reuse), stop);
        },
        WindowBytes(sampling));
    DecodeAhead::Start(job);
    return job;
}

std::shared_ptr<const Picture> Picture::FromJpegData(std::vector<std::uint8_t> data, std::string source)
{
    JpegHeader header;
    // Empty data leaves the header at its defaults, with no size checks.
    if (!data.empty()) {
        header = ReadJpegHeader(data.data(), data.size());
        CheckPictureSize(header.width, header.height, source);
        // Files in several scans buffer their coefficients, and that buffer has its own bound.
        if (header.bufferedBytes > MaxJpegBufferedBytes)
            throw SorvitaError(PictureTooLargeMessage(header.width, header.height, source));
    }
    // new is used because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<Picture> picture(new Picture);
    picture->type_ = PictureType::Jpeg;
    picture->source_ = std::move(source);
    picture->header_ = header;
    picture->data_ = std::move(data);
    return picture;
}

std::shared_ptr<const Picture> Picture::FromBitmap(const QImage& image, std::string source)
{
    std::shared_ptr<Picture> picture(new Picture);
    picture->type_ = PictureType::Bitmap;
    picture->source_ = std::move(source);
    picture->bitmap_ = std::make_unique<QImage>(
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32));
    return picture;
}

std::shared_ptr<const Picture> Picture::FromBitmapData(const std::vector<std::uint8_t>& data, std::string source)
{
    // fromRawData wraps the caller's bytes without copying. `data` outlives the reader, which is
    // local to this call.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Qt's own BMP reader only: asking the image format plugins whether they
    // read "bmp" would load every one of them at the first bitmap.
    reader.setAutoDetectImageFormat(false);
    // The size is read from the header before any pixels are decoded, so the pixel limit applies
    // before memory for them is taken.
    const QSize size = reader.size();
    if (!size.isValid())
        throw SorvitaError(InvalidBitmapMessage(source));
    CheckPictureSize(size.width(), size.height(), source);
    QImage image;
    if (!reader.read(&image))
        throw SorvitaError(InvalidBitmapMessage(source));
    return FromBitmap(image, std::move(source));
}

void CheckPictureSize(int width, int height, const std::string& source)
{
    // The product is taken in 64 bits: 50000 x 50000 = 2.5e9 would overflow int.
    if (static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > MaxPicturePixels)
        throw SorvitaError(PictureTooLargeMessage(width, height, source));
}

std::string PictureExtension(std::string_view path)
{
    // Only the name after the last '/' is searched. "dir.d/photo" gives empty and "a.tar.jpg"
    // gives "jpg".
    const auto nameStart = path.rfind('/');
    const std::string_view name = nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

PictureType PictureTypeForExtension(std::string_view extension)
{
    for (const ExtensionType& entry : RegisteredTypes) {
        if (EqualsIgnoringCase(entry.extension, extension))
            return entry.type;
    }
    // An unregistered extension, including an empty one, throws.
    throw SorvitaError(UnknownExtensionMessage(extension));
}

#ifdef _WIN32

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    // Opening blocks on nothing here the way a FIFO does on POSIX; a folder
    // or a device name is still refused before the file is opened.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    std::error_code error;
    // If file_size fails it returns the largest uintmax_t, which is above the bound; `error` is
    // checked as well.
    if (!std::filesystem::is_regular_file(name, error)
        || std::filesystem::file_size(name, error) > static_cast<std::uintmax_t>(MaxPictureFileBytes) || error)
        throw SorvitaError(CannotOpenFileMessage(path));

    std::ifstream file(name, std::ios::binary);
    if (!file.is_open())
        throw SorvitaError(CannotOpenFileMessage(path));
    std::vector<std::uint8_t> bytes;
    std::array<char, 65536> chunk;
    // The final short read fails but has gcount() > 0, so its bytes are still appended. The loop
    // ends when a read yields nothing.
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + file.gcount());
        // The bound is checked again while reading, since the file may have grown after file_size.
        if (bytes.size() > static_cast<std::size_t>(MaxPictureFileBytes))
            throw SorvitaError(CannotOpenFileMessage(path));
    }
    // bad() separates an I/O error from the end of the file.
    if (file.bad())
        throw SorvitaError(CannotOpenFileMessage(path));
    return bytes;
}

std::vector<std::uint8_t> ReadWholeFileInside(const std::string& folder, const std::string& relative)
{
    const std::string path = folder + "/" + relative;
    const std::vector<std::string> parts = RelativeParts(relative);
    if (parts.empty())
        throw SorvitaError(CannotOpenFileMessage(path));
    // No symbolic link, junction or other reparse point below the folder is
    // passed through.
    std::filesystem::path at(std::u8string(folder.begin(), folder.end()));
    for (const std::string& part : parts) {
        at /= std::u8string(part.begin(), part.end());
        // Each step is checked by attribute, and then the whole path is read by ReadWholeFile.
        const DWORD attributes = GetFileAttributesW(at.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            throw SorvitaError(CannotOpenFileMessage(path));
    }
    return ReadWholeFile(path);
}

#else

namespace {

// Reads an open descriptor of the file `path` whole, if it is a regular file
// within the size bound.
std::vector<std::uint8_t> ReadOpenFile(const FileDescriptor& file, const std::string& path)
{
    struct stat info {};
    // A failed open shows up as a negative descriptor and is refused here with the same message.
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size > MaxPictureFileBytes)
        throw SorvitaError(CannotOpenFileMessage(path));

    // Sized by fstat; a file that grows meanwhile is read on, up to the limit.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    std::array<std::uint8_t, 16384> extra;
    for (;;) {
        const bool intoBytes = filled < bytes.size();
        std::uint8_t* target = intoBytes ? bytes.data() + filled : extra.data();
        const std::size_t room = intoBytes ? bytes.size() - filled : extra.size();
        // A read may return less than `room`, so the loop continues until read returns 0.
        const ssize_t got = ::read(file.Get(), target, room);
        if (got < 0) {
            // A read interrupted by a signal is simply retried.
            if (errno == EINTR)
                continue;
            throw SorvitaError(CannotOpenFileMessage(path));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
        if (filled > static_cast<std::size_t>(MaxPictureFileBytes))
            throw SorvitaError(CannotOpenFileMessage(path));
        if (!intoBytes)
            bytes.insert(bytes.end(), extra.begin(), extra.begin() + got);
    }
    // If the file shrank after fstat, the vector is cut to the bytes actually read.
    bytes.resize(filled);
    return bytes;
}

// O_NONBLOCK keeps the open of a FIFO from waiting, O_NOCTTY keeps a terminal from becoming the
// controlling one, and O_CLOEXEC keeps the descriptor from child processes.
constexpr int FileOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    // Only a regular file is ever opened: opening a device can have effects of
    // its own, and reading a FIFO, a socket or a terminal can wait forever.
    // The descriptor is judged again, since the path may change in between.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw SorvitaError(CannotOpenFileMessage(path));
    return ReadOpenFile(FileDescriptor(::open(path.c_str(), FileOpenFlags)), path);
}

std::vector<std::uint8_t> ReadWholeFileInside(const std::string& folder, const std::string& relative)
{
    const std::string path = folder + "/" + relative;
    const std::vector<std::string> parts = RelativeParts(relative);
    if (parts.empty())
        throw SorvitaError(CannotOpenFileMessage(path));
    // Each step below the folder is opened from the one above it, never
    // through a link, so no name changed meanwhile can lead out of it.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Opens every part but the last. It stops at the first failure, which the check below then
    // refuses.
    for (std::size_t i = 0; i + 1 < parts.size() && dir.Get() >= 0; ++i)
        dir = FileDescriptor(::openat(dir.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // With AT_SYMLINK_NOFOLLOW, the final name must itself be a regular file, not a link to one.
    if (dir.Get() < 0 || ::fstatat(dir.Get(), parts.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode))
        throw SorvitaError(CannotOpenFileMessage(path));
    // ReadOpenFile checks again with fstat on the descriptor actually opened.
    return ReadOpenFile(FileDescriptor(::openat(dir.Get(), parts.back().c_str(), FileOpenFlags | O_NOFOLLOW)), path);
}

#endif

std::shared_ptr<const Picture> LoadPictureFile(const std::string& path)
{
    const std::string extension = PictureExtension(path);
    // The type is chosen before reading, so an unknown extension throws without the file being
    // opened.
    const PictureType type = PictureTypeForExtension(extension);
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);

    switch (type) {
    case PictureType::Jpeg:
        // The JPEG takes the bytes, while the bitmap reader reads them in place and keeps its own
        // pixels.
        return Picture::FromJpegData(std::move(bytes), path);
    case PictureType::Bitmap:
        return Picture::FromBitmapData(bytes, path);
    case PictureType::Icon:
    case PictureType::Metafile:
        // Icon and Metafile have no decoder and fall through to the throw below.
        break;
    }
    throw SorvitaError(UnsupportedPictureTypeMessage(extension, path));
}
