// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/BoundedRead.h"

#ifdef _WIN32
#include <QFile>
#include <QFileInfo>
#else
#include <algorithm>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "text/Utf8Text.h"

#ifdef _WIN32

ReadFailure ReadBoundedFile(const QString& path, std::int64_t maxBytes, QByteArray& bytes)
{
    // Windows keeps no FIFOs among files; devices have names of their own
    // (NUL, COM1), which are no regular files.
    const QFileInfo info(path);
    if (!info.exists())
        return ReadFailure::CannotRead;
    if (!info.isFile())
        return ReadFailure::NotRegular;
    if (info.size() > maxBytes)
        return ReadFailure::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadFailure::CannotRead;
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return ReadFailure::CannotRead;
    return bytes.size() > maxBytes ? ReadFailure::TooLarge : ReadFailure::None;
}

#else

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

ReadFailure ReadBoundedFile(const QString& path, std::int64_t maxBytes, QByteArray& bytes)
{
    // Opening a device can have effects of its own, and opening a FIFO waits
    // for a writer without O_NONBLOCK. What was opened is judged again by its
    // descriptor, since the path may name something else a moment later.
    const std::string name = TextPath(path).string();
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return ReadFailure::CannotRead;
    if (!S_ISREG(info.st_mode))
        return ReadFailure::NotRegular;
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0)
        return ReadFailure::CannotRead;
    if (!S_ISREG(info.st_mode))
        return ReadFailure::NotRegular;
    if (info.st_size > maxBytes)
        return ReadFailure::TooLarge;
    // Sized by fstat, one byte more to see a file that grew meanwhile.
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                return ReadFailure::TooLarge;
            bytes.resize(std::min<qsizetype>(filled * 2 + 4096, maxBytes + 1));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadFailure::CannotRead;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return filled > maxBytes ? ReadFailure::TooLarge : ReadFailure::None;
}

#endif
