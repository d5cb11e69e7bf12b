// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/HostileFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>

#include "picture/JpegDecoder.h"
#include "picture/JpegEncoder.h"
#include "picture/PictureMessages.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/support/TestPictureFolder.h"

namespace {

namespace fs = std::filesystem;

// Throws instead of returning, so a fixture that cannot be built stops the calling test, and the
// folder-making program prints what() and exits with 1.
void Require(bool done, const std::string& what)
{
    if (!done)
        throw std::runtime_error("test fixture: cannot make " + what);
}

void MakeFifo(const std::string& path)
{
    Require(::mkfifo(path.c_str(), 0600) == 0, path);
}

void LinkToDevZero(const std::string& path)
{
    Require(::symlink("/dev/zero", path.c_str()) == 0, path);
}

// O_EXCL fails if anything is still at the path, which is why Replace removes the picture first.
// ftruncate grows the empty file to `size` without writing data, so the 2 GB file costs little
// disk. The descriptor is closed before the result is checked so that a failed resize does not
// leak it.
void MakeSparse(const std::string& path, off_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    Require(fd >= 0, path);
    const bool sized = ::ftruncate(fd, size) == 0;
    ::close(fd);
    Require(sized, path);
}

// Starts from a valid 64 x 48 JPEG and rewrites only the size its frame header claims, so the file
// stays small while the header asks for width x height pixels.
Bytes Claiming(int width, int height)
{
    Bytes jpeg = QuadrantJpeg(64, 48);
    SetFrameSize(jpeg, width, height);
    return jpeg;
}

Bytes TwelveBit()
{
    Bytes jpeg = QuadrantJpeg(64, 48);
    SetSamplePrecision(jpeg, 12);
    return jpeg;
}

// A progressive flat grey picture whose last scan is repeated, so a decoder would meet far more
// scans than MaxJpegScans and must refuse it with TooManyScansMessage.
Bytes ScanBomb(int width, int height, int scans)
{
    Bytes jpeg = FlatGreyJpeg(width, height, 90, /*progressive=*/true);
    RepeatLastScan(jpeg, scans);
    return jpeg;
}

std::string TooLarge(int width, int height, const std::string& path)
{
    return PictureTooLargeMessage(width, height, path);
}

// Replaces the picture at `path` under `dir` by what `make` puts there.
void Replace(const std::string& dir, const std::string& path, const std::function<void(const std::string&)>& make)
{
    // fs::remove returns false without throwing when nothing is there, so this works whether or
    // not the picture existed. Removing first also means that a link at the path is replaced, and
    // `make` never writes through it.
    const fs::path file = fs::path(dir) / path;
    fs::remove(file);
    make(file.string());
}

void WriteBytes(const std::string& dir, const std::string& path, const Bytes& bytes)
{
    Replace(dir, path, [&bytes](const std::string& file) { WriteFileBytes(file, bytes); });
}

} // namespace

// The table and the writes below are paired by index (files[0] with the first write, and so on),
// so reordering one without the other gives a file the wrong expected message. An empty message
// means the picture must show with no report.
std::vector<HostileFile> MakeHostilePictureFolder(const std::string& dir)
{
    MakeTestPictureFolder(dir);
    std::vector<HostileFile> files = {
        {"Claims65000x65000", "obr/0/1.jpg", TooLarge(65000, 65000, "obr/0/1.jpg")},
        {"Arithmetic10000x10000", "obr/3/2.jpg", ""},
        {"ProgressiveArithmetic10000x10000", "obr/2/3.jpg", TooLarge(10000, 10000, "obr/2/3.jpg")},
        {"Claims10000x10000CutShort", "obr/1/5.jpg", ""},
        {"ThousandsOfScans", "obr/3/9.jpg", TooManyScansMessage(MaxJpegScans, "obr/3/9.jpg")},
        {"TwelveBit", "obr/0/10.jpg", JpegErrorMessage(JERR_BAD_PRECISION)},
        {"SixteenMegabytesOfAppSegments", "obr/3/11.jpg", ""},
        {"Sparse2Gb", "obr/2/12.jpg", CannotOpenFileMessage("obr/2/12.jpg")},
        {"Fifo", "obr/3/13.jpg", CannotOpenFileMessage("obr/3/13.jpg")},
        {"LinkToDevZero", "obr/0/14.jpg", CannotOpenFileMessage("obr/0/14.jpg")},
    };
    WriteBytes(dir, files[0].path, Claiming(65000, 65000));
    // Arithmetic-coded flat grey at 10000 x 10000 is expected to show without a report, unlike its
    // progressive twin in files[2], whose expected report is "too large".
    WriteBytes(dir, files[1].path, ArithmeticGreyJpeg(10000, 10000, 100));
    WriteBytes(dir, files[2].path, ArithmeticGreyJpeg(10000, 10000, 140, /*progressive=*/true));
    WriteBytes(dir, files[3].path, Claiming(10000, 10000));
    WriteBytes(dir, files[4].path, ScanBomb(1024, 1024, 3000));
    WriteBytes(dir, files[5].path, TwelveBit());
    Bytes withSegments = QuadrantJpeg(64, 48);
    // Makes 256 APP segments of 65533 bytes each, about 16 MB in all, ahead of the otherwise valid
    // 64 x 48 picture.
    InsertAppSegments(withSegments, 256, 65533);
    WriteBytes(dir, files[6].path, withSegments);
    // off_t{2} << 30 is 2^31 bytes, the 2 GB sparse file.
    Replace(dir, files[7].path, [](const std::string& file) { MakeSparse(file, off_t{2} << 30); });
    Replace(dir, files[8].path, MakeFifo);
    Replace(dir, files[9].path, LinkToDevZero);
    return files;
}

std::vector<HostileFile> MakeDamagedPictureFolder(const std::string& dir)
{
    MakeTestPictureFolder(dir);
    std::vector<HostileFile> files = {
        {"Fifo", "obr/3/0.jpg", CannotOpenFileMessage("obr/3/0.jpg")},
        {"LinkToDevZero", "obr/0/1.jpg", CannotOpenFileMessage("obr/0/1.jpg")},
        {"Folder", "obr/1/2.jpg", CannotOpenFileMessage("obr/1/2.jpg")},
        {"Sparse2Gb", "obr/2/3.jpg", CannotOpenFileMessage("obr/2/3.jpg")},
        {"Missing", "obr/3/5.jpg", CannotOpenFileMessage("obr/3/5.jpg")},
        {"Text", "obr/0/9.jpg", JpegErrorMessage(JERR_NO_SOI)},
        {"Empty", "obr/3/10.jpg", JpegErrorMessage(JERR_INPUT_EMPTY)},
        {"CutInHalf", "obr/2/11.jpg", ""},
        {"SecondFrameHeader", "obr/1/12.jpg", JpegErrorMessage(JERR_SOF_DUPLICATE)},
        {"Claims65000x65000", "obr/3/13.jpg", TooLarge(65000, 65000, "obr/3/13.jpg")},
        {"TwelveBit", "obr/0/14.jpg", JpegErrorMessage(JERR_BAD_PRECISION)},
        {"ThousandsOfScans", "obr/3/16.jpg", TooManyScansMessage(MaxJpegScans, "obr/3/16.jpg")},
    };
    // Same index pairing as the hostile folder, over twelve entries.
    Replace(dir, files[0].path, MakeFifo);
    Replace(dir, files[1].path, LinkToDevZero);
    Replace(dir, files[2].path, [](const std::string& file) { Require(::mkdir(file.c_str(), 0700) == 0, file); });
    Replace(dir, files[3].path, [](const std::string& file) { MakeSparse(file, off_t{2} << 30); });
    // "Missing" needs nothing beyond the removal Replace already did, so its maker is empty.
    Replace(dir, files[4].path, [](const std::string&) {});
    // Plain text does not start with the JPEG start-of-image marker, hence the expected
    // JERR_NO_SOI.
    WriteBytes(dir, files[5].path, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'});
    WriteBytes(dir, files[6].path, Bytes{});
    Bytes cut = QuadrantJpeg(64, 48);
    // Cuts the image data at half; the empty expected message says the quiz must still show it
    // without a report.
    CutImageData(cut, 0.5);
    WriteBytes(dir, files[7].path, cut);
    Bytes twoFrames = QuadrantJpeg(64, 48);
    AppendSecondFrameHeader(twoFrames);
    WriteBytes(dir, files[8].path, twoFrames);
    WriteBytes(dir, files[9].path, Claiming(65000, 65000));
    WriteBytes(dir, files[10].path, TwelveBit());
    // A 64 x 48 picture with 1000 repeated scans still exceeds the scan limit, and it is far
    // cheaper to build again and again than the hostile folder's 1024 x 1024 with 3000.
    WriteBytes(dir, files[11].path, ScanBomb(64, 48, 1000));
    return files;
}
