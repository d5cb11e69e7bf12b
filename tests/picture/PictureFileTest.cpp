// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureFile.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <optional>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "picture/JpegEncoder.h"
#include "tests/picture/JpegFixtures.h"

namespace {

#ifndef _WIN32
// FIFOs, sockets and devices are POSIX objects; the Windows build reads
// through the Windows file calls, tested below with the names they must take.

// Bytes this process has passed through read() and its kin so far.
std::int64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return 0;
}

// A FIFO nobody writes to, a socket nobody serves, devices and huge files:
// each made at `path` for one case.
void MakeFifo(const std::string& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

// The socket stays bound while the test runs: its descriptor is left open.
void MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
}

void MakeFolder(const std::string& path)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
}

// Sparse: the blocks are never written, so making one costs nothing.
void MakeSparse(const std::string& path, std::int64_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

void LinkTo(const std::string& target, const std::string& path)
{
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
}

enum class Object {
    Folder,
    Fifo,
    Socket,
    DevZero,
    DevNull,
    DevTty,
    Sparse2Gb,
    OverLimit,
    AtLimit,
    Jpeg
};

struct NotAPictureCase {
    const char* name;
    Object object;
    bool throughLink;               ///< the picture's path is a symbolic link to the object
    std::optional<std::int64_t> ok; ///< the size read back when the file is accepted
};

void PrintTo(const NotAPictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class NotAPicture : public testing::TestWithParam<NotAPictureCase> {
protected:
    QTemporaryDir dir;

    // Makes the case's object in the folder and returns the path to read.
    std::string Make(const NotAPictureCase& c)
    {
        const std::string folder = dir.path().toStdString();
        std::string object = folder + "/object";
        switch (c.object) {
        case Object::Folder:
            MakeFolder(object);
            break;
        case Object::Fifo:
            MakeFifo(object);
            break;
        case Object::Socket:
            MakeSocket(object);
            break;
        case Object::DevZero:
            LinkTo("/dev/zero", object);
            break;
        case Object::DevNull:
            LinkTo("/dev/null", object);
            break;
        case Object::DevTty:
            LinkTo("/dev/tty", object);
            break;
        case Object::Sparse2Gb:
            MakeSparse(object, std::int64_t{2} << 30);
            break;
        case Object::OverLimit:
            MakeSparse(object, MaxPictureFileBytes + 1);
            break;
        case Object::AtLimit:
            MakeSparse(object, MaxPictureFileBytes);
            break;
        case Object::Jpeg:
            WriteFileBytes(object, QuadrantJpeg(16, 16));
            break;
        }
        if (!c.throughLink)
            return object;
        LinkTo(object, folder + "/0.jpg");
        return folder + "/0.jpg";
    }
};

TEST_P(NotAPicture, IsRefusedAtOnceWithoutReading)
{
    ASSERT_TRUE(dir.isValid());
    const NotAPictureCase& c = GetParam();
    const std::string path = Make(c);
    ASSERT_FALSE(HasFatalFailure());

    const std::int64_t readBefore = BytesReadSoFar();
    // On its own thread, so that a read that blocks fails the case instead of
    // the whole test program. Nothing should ever come near the deadline.
    auto reading = std::async(std::launch::async, [&path]() -> std::string {
        try {
            return "read " + std::to_string(ReadWholeFile(path).size());
        } catch (const SorvitaError& error) {
            return error.what();
        }
    });
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "ReadWholeFile blocks on " << c.name;
        // Unblocks a reader stuck on the FIFO so that the thread can end.
        ::close(::open((dir.path().toStdString() + "/object").c_str(), O_WRONLY | O_NONBLOCK));
    }
    const std::string outcome = reading.get();
    const std::int64_t read = BytesReadSoFar() - readBefore;

    if (c.ok) {
        EXPECT_EQ(outcome, "read " + std::to_string(*c.ok));
    } else {
        EXPECT_EQ(outcome, "Cannot open file " + path);
        EXPECT_LT(read, 4096) << "bytes read before refusing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, NotAPicture,
    testing::Values(
        NotAPictureCase{"Folder", Object::Folder, false, {}}, NotAPictureCase{"LinkToFolder", Object::Folder, true, {}},
        NotAPictureCase{"Fifo", Object::Fifo, false, {}}, NotAPictureCase{"LinkToFifo", Object::Fifo, true, {}},
        NotAPictureCase{"Socket", Object::Socket, false, {}}, NotAPictureCase{"LinkToSocket", Object::Socket, true, {}},
        NotAPictureCase{"LinkToDevZero", Object::DevZero, false, {}},
        NotAPictureCase{"LinkToLinkToDevZero", Object::DevZero, true, {}},
        NotAPictureCase{"LinkToDevNull", Object::DevNull, false, {}},
        NotAPictureCase{"LinkToDevTty", Object::DevTty, false, {}},
        NotAPictureCase{"Sparse2Gb", Object::Sparse2Gb, false, {}},
        NotAPictureCase{"LinkToSparse2Gb", Object::Sparse2Gb, true, {}},
        NotAPictureCase{"OneByteOverTheLimit", Object::OverLimit, false, {}},
        // The limit itself is still read, and a link to a picture followed.
        NotAPictureCase{"AtTheLimit", Object::AtLimit, false, MaxPictureFileBytes},
        NotAPictureCase{"LinkToPicture", Object::Jpeg, true, std::int64_t(QuadrantJpeg(16, 16).size())}),
    [](const testing::TestParamInfo<NotAPictureCase>& info) { return std::string(info.param.name); });

#endif

// A folder and a file named with Czech letters (C:\Users\Jiří\... on
// Windows) read like any other, and a missing picture is reported with the
// path as the quiz forms it: obr\3\17.jpg on Windows.
TEST(PictureFileNames, CzechLettersAndTheSystemsSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/Jiří";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = folder + "/Řepka ozimá.jpg";
    const auto jpeg = QuadrantJpeg(16, 16);
    WriteFileBytes(path, jpeg);
    EXPECT_EQ(ReadWholeFile(path).size(), jpeg.size());
    EXPECT_EQ(LoadPictureFile(path)->Width(), 16);

    const std::string missing = std::string("obr") + PathSeparator + "3" + PathSeparator + "17.jpg";
#ifdef _WIN32
    EXPECT_EQ(missing, "obr\\3\\17.jpg");
#endif
    try {
        LoadPictureFile(folder + PathSeparator + missing);
        FAIL() << "loaded";
    } catch (const SorvitaError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + folder + PathSeparator + missing);
    }
}

} // namespace

// A file in several scans keeps every coefficient of the whole image while it
// decodes, 2 bytes a sample, whatever size it is drawn at: the header's claim
// is judged at load. Greyscale: 2 bytes a pixel, so 80 MB is about 6476 x 6476.
struct BufferedCase {
    const char* name;
    int width;
    int height;
    bool progressive;
    bool refused;
};

void PrintTo(const BufferedCase& c, std::ostream* out)
{
    *out << c.name;
}

class BufferedDecode : public testing::TestWithParam<BufferedCase> {};

TEST_P(BufferedDecode, ClaimsBeyondTheMemoryBoundAreRefusedAtLoad)
{
    const BufferedCase& c = GetParam();
    Bytes jpeg = FlatGreyJpeg(16, 16, 90, c.progressive);
    SetFrameSize(jpeg, c.width, c.height);
    if (c.refused) {
        try {
            Picture::FromJpegData(jpeg, "obr/3/0.jpg");
            FAIL() << "loaded";
        } catch (const SorvitaError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Picture too large (" + std::to_string(c.width) + " x " + std::to_string(c.height)
                          + " pixels) in obr/3/0.jpg");
        }
    } else {
        EXPECT_EQ(Picture::FromJpegData(jpeg, "obr/3/0.jpg")->Width(), c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, BufferedDecode,
                         testing::Values(BufferedCase{"ProgressiveWithinTheBound", 6400, 6400, true, false},
                                         BufferedCase{"ProgressiveBeyondTheBound", 6600, 6600, true, true},
                                         BufferedCase{"ProgressiveTenThousandSquare", 10000, 10000, true, true},
                                         // One scan is decoded row by row: only the pixel limit applies.
                                         BufferedCase{"BaselineTenThousandSquare", 10000, 10000, false, false}),
                         [](const testing::TestParamInfo<BufferedCase>& info) { return std::string(info.param.name); });
