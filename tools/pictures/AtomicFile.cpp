// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <utility>

#ifdef _WIN32
#define NOMINMAX
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/FileDescriptor.h"
#include "text/Utf8Text.h"

namespace {

constexpr std::int64_t Piece = std::int64_t{64} * 1024;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What stops a write, each said with the one path it concerns.
enum class Stop {
    MissingFolder,
    LinkedFolder,
    NotAFolder,
    ReadOnlyFolder,
    NoRoom,
    CannotMake,
    Interrupted,
};

constexpr const char* StopTexts[] = {
    QT_TRANSLATE_NOOP("AtomicFile", "Složka %1 neexistuje."),
    QT_TRANSLATE_NOOP("AtomicFile", "Složka %1 je odkaz na jiné místo; mimo složku s obrázky se nic nezapisuje."),
    QT_TRANSLATE_NOOP("AtomicFile", "%1 není složka."),
    QT_TRANSLATE_NOOP("AtomicFile", "Do složky %1 nelze zapisovat (jen pro čtení)."),
    QT_TRANSLATE_NOOP("AtomicFile", "Na disku není místo: soubor %1 nelze zapsat. Nic ve složce se neztratilo."),
    QT_TRANSLATE_NOOP("AtomicFile", "Složku %1 nelze vytvořit."),
    QT_TRANSLATE_NOOP("AtomicFile", "Zápis souboru %1 se přerušil. Nic ve složce se neztratilo."),
};

QString Said(Stop stop, const QString& path)
{
    return QCoreApplication::translate("AtomicFile", StopTexts[static_cast<std::size_t>(stop)]).arg(Shown(path));
}

[[noreturn]] void Fail(const QString& text)
{
    throw FolderWriteError(text);
}

QString CannotWrite(const QString& path, const QString& why)
{
    return QCoreApplication::translate("AtomicFile", "Soubor %1 nelze zapsat: %2. Nic ve složce se neztratilo.")
        .arg(Shown(path), why);
}

// "3/17.jpg": the folders on the way ("3") and the file's name ("17.jpg").
std::pair<std::vector<std::string>, std::string> Steps(const std::string& file)
{
    std::vector<std::string> folders;
    std::size_t at = 0;
    for (std::size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', at)) {
        folders.push_back(file.substr(at, slash - at));
        at = slash + 1;
    }
    return {folders, file.substr(at)};
}

QString Below(QString folder, const std::vector<std::string>& steps)
{
    for (const std::string& step : steps)
        folder += QLatin1Char('/') + FromUtf8(step);
    return folder;
}

QString TemporaryName(const std::string& name)
{
    return FromUtf8(name) + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Writes the bytes in pieces; nothing is said yet about the file's name.
void WritePieces(QFile& file, const std::vector<std::uint8_t>& bytes, const WriteStep& step, const QString& path)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t at = 0;
    do {
        const std::int64_t count = std::min(Piece, size - at);
        const auto* data = reinterpret_cast<const char*>(bytes.data()) + at;
        if (count > 0 && file.write(data, count) != count)
            Fail(file.error() == QFileDevice::ResourceError ? Said(Stop::NoRoom, path)
                                                            : CannotWrite(path, file.errorString()));
        at += count;
        if (step && !step(at))
            Fail(Said(Stop::Interrupted, path));
    } while (at < size);
}

#ifdef _WIN32

// Every folder on the way below `folder` is a plain folder: not a junction,
// a symbolic link or another reparse point.
QString CheckedFolder(const QString& folder, const std::vector<std::string>& steps)
{
    if (!QFileInfo(folder).isDir())
        Fail(Said(Stop::MissingFolder, folder));
    QString at = folder;
    for (const std::string& step : steps) {
        at += QLatin1Char('/') + FromUtf8(step);
        const DWORD attributes = GetFileAttributesW(TextPath(at).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            Fail(Said(Stop::MissingFolder, at));
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            Fail(Said(Stop::LinkedFolder, at));
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            Fail(Said(Stop::NotAFolder, at));
    }
    return at;
}

} // namespace

void WriteFileInFolder(const QString& folder, const std::string& file, const std::vector<std::uint8_t>& bytes,
                       const WriteStep& step)
{
    const auto [steps, name] = Steps(file);
    const QString path = folder + QLatin1Char('/') + FromUtf8(file);
    const QString at = CheckedFolder(folder, steps);
    QFile temporary(at + QLatin1Char('/') + TemporaryName(name));
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (temporary.error() == QFileDevice::ResourceError)
            Fail(Said(Stop::NoRoom, path));
        Fail(QFileInfo(at).isWritable() ? CannotWrite(path, temporary.errorString()) : Said(Stop::ReadOnlyFolder, at));
    }
    try {
        WritePieces(temporary, bytes, step, path);
        if (!temporary.flush() || !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(temporary.handle()))))
            Fail(CannotWrite(path, temporary.errorString()));
        temporary.close();
        // Renaming over a symbolic link replaces the link, never its target.
        if (!MoveFileExW(TextPath(temporary.fileName()).c_str(), TextPath(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            Fail(CannotWrite(path, qt_error_string(static_cast<int>(GetLastError()))));
    } catch (const FolderWriteError&) {
        temporary.remove();
        throw;
    }
}

void MakeFoldersIn(const QString& folder, const std::vector<std::string>& names)
{
    if (!QDir().mkpath(folder))
        Fail(Said(Stop::CannotMake, folder));
    for (const std::string& name : names) {
        const QString at = Below(folder, {name});
        // A link there is not made into a folder but refused below.
        if (!QDir(folder).mkpath(FromUtf8(name)) && !QFileInfo(at).isSymbolicLink())
            Fail(Said(Stop::CannotMake, at));
        CheckedFolder(folder, {name});
    }
}

#else

QString SystemError(int error)
{
    return qt_error_string(error);
}

// The folder that `steps` lead to below `folder`, each opened from the one
// above it and never through a link, so a name changed meanwhile cannot lead
// the write out of the folder.
FileDescriptor OpenFolder(const QString& folder, const std::vector<std::string>& steps)
{
    FileDescriptor dir(::open(TextPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        Fail(errno == ENOENT
                 ? Said(Stop::MissingFolder, folder)
                 : (errno == ENOTDIR ? Said(Stop::NotAFolder, folder) : CannotWrite(folder, SystemError(errno))));
    QString at = folder;
    for (const std::string& step : steps) {
        at += QLatin1Char('/') + FromUtf8(step);
        FileDescriptor next(::openat(dir.Get(), step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.Get() < 0) {
            const int error = errno;
            struct stat info {};
            if (error == ENOENT)
                Fail(Said(Stop::MissingFolder, at));
            if (::fstatat(dir.Get(), step.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                Fail(Said(Stop::LinkedFolder, at));
            Fail(error == ENOTDIR ? Said(Stop::NotAFolder, at) : CannotWrite(at, SystemError(error)));
        }
        dir = std::move(next);
    }
    return dir;
}

bool NoRoomError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A temporary file beside the one it will replace, removed unless renamed.
class TemporaryFile {
public:
    TemporaryFile(const FileDescriptor& dir, const std::string& name, const QString& path) : dir_(dir)
    {
        for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
            name_ = ToUtf8(TemporaryName(name));
            fd_ = ::openat(dir.Get(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            const int error = errno;
            const QString folder = QFileInfo(path).path();
            Fail(NoRoomError(error)                                          ? Said(Stop::NoRoom, path)
                     : (error == EACCES || error == EPERM || error == EROFS) ? Said(Stop::ReadOnlyFolder, folder)
                                                                             : CannotWrite(path, SystemError(error)));
        }
        // The new picture keeps the old one's permissions, as QSaveFile would.
        struct stat old {};
        if (::fstatat(dir.Get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd_, old.st_mode & 07777);
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlinkat(dir_.Get(), name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Get() const { return fd_; }

    // On disk, then under its final name: a crash leaves the old file or the
    // new one, whole.
    void Commit(const std::string& name, const QString& path)
    {
        if (::fsync(fd_) != 0)
            Fail(NoRoomError(errno) ? Said(Stop::NoRoom, path) : CannotWrite(path, SystemError(errno)));
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0)
            Fail(NoRoomError(errno) ? Said(Stop::NoRoom, path) : CannotWrite(path, SystemError(errno)));
        // rename replaces a symbolic link at the name, never its target.
        if (::renameat(dir_.Get(), name_.c_str(), dir_.Get(), name.c_str()) != 0)
            Fail(CannotWrite(path, SystemError(errno)));
        renamed_ = true;
    }

private:
    const FileDescriptor& dir_;
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

void WriteFileInFolder(const QString& folder, const std::string& file, const std::vector<std::uint8_t>& bytes,
                       const WriteStep& step)
{
    const auto [steps, name] = Steps(file);
    const QString path = folder + QLatin1Char('/') + FromUtf8(file);
    const FileDescriptor dir = OpenFolder(folder, steps);
    TemporaryFile temporary(dir, name, path);
    {
        QFile out;
        if (!out.open(temporary.Get(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            Fail(CannotWrite(path, out.errorString()));
        WritePieces(out, bytes, step, path);
    }
    temporary.Commit(name, path);
}

void MakeFoldersIn(const QString& folder, const std::vector<std::string>& names)
{
    if (!QDir().mkpath(folder))
        Fail(Said(Stop::CannotMake, folder));
    const FileDescriptor dir = OpenFolder(folder, {});
    for (const std::string& name : names) {
        if (::mkdirat(dir.Get(), name.c_str(), 0777) != 0 && errno != EEXIST)
            Fail(Said(Stop::CannotMake, Below(folder, {name})));
        OpenFolder(folder, {name});
    }
}

#endif
