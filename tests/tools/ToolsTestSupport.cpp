// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/ToolsTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "picture/JpegDecoder.h"
#include "picture/JpegEncoder.h"

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "sorvita-tools-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, writing through data() into the string, and
    // creates the folder, so the changed pattern is the new folder's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload makes a failed removal quiet, so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file in binary mode; a file that cannot be opened gives an empty vector
    // rather than an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    // Missing parent folders are made first, so a test can write to a nested path under a fresh
    // TempFolder in one call.
    fs::create_directories(file.parent_path());
    WriteFileBytes(file.string(), bytes);
}

std::vector<std::uint8_t> RampJpeg(int width, int height)
{
    // Three bytes a pixel, row after row from the top, the layout handed to EncodeJpeg.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))
                        * 3];
            // Red rises left to right and green top to bottom; std::max keeps a one-pixel side
            // from dividing by zero. For width 3, x = 0, 1, 2 gives 0, 127, 255.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 128;
        }
    }
    return EncodeJpeg(pixels.data(), width, height);
}

std::pair<int, int> JpegSize(const fs::path& file)
{
    // The whole file is read, though only its header is parsed.
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    const JpegHeader header = ReadJpegHeader(bytes.data(), bytes.size());
    return {header.width, header.height};
}

std::set<std::string> FilesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    // The throwing iterator constructor means a folder that does not exist raises an exception
    // instead of giving an empty set.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Only regular files are kept, so folders never appear; the set keeps the names sorted and
        // free of duplicates.
        if (entry.is_regular_file())
            files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

fs::path BuiltDemoFolder()
{
    return fs::path(SORVITA_DEMO_FOLDER);
}

ToolRun RunTool(const std::vector<std::string>& arguments, const ToolSettings& settings)
{
    // Both streams are captured into strings, so a test can check them without touching the test
    // program's own output.
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunPicturesTool(arguments, settings, out, err);
    return {status, out.str(), err.str()};
}

ToolRun RunToolProcess(const std::vector<std::string>& arguments, int timeoutMs)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the tool start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    tool.start(QStringLiteral(SORVITA_PICTURES_BINARY), list);
    if (!tool.waitForStarted())
        return {-1, "", "not started"};
    if (!tool.waitForFinished(timeoutMs)) {
        // After the kill, waiting again lets the process end before its output is read; stderr is
        // reported only as "timed out".
        tool.kill();
        tool.waitForFinished();
        return {-1, tool.readAllStandardOutput().toStdString(), "timed out"};
    }
    // A crashed process reports -1, since its exit code means nothing.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

void MakeFifo(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    // mkfifo fails when anything already exists at the path, and that failure becomes an
    // exception.
    if (::mkfifo(file.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo failed: " + file.string());
}

HangGuard::HangGuard(int seconds, std::string what)
    : watch_([this, seconds, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          // The predicate covers spurious wakeups and a guard that was ended before the wait
          // began.
          if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
              std::fprintf(stderr, "FAILED: %s did not return within %d s\n", what.c_str(), seconds);
              std::fflush(stderr);
              // _Exit ends the process at once, running no destructors and flushing nothing, which
              // is why stderr is flushed first.
              std::_Exit(1);
          }
      })
{
}

HangGuard::~HangGuard()
{
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    // The waiting thread is woken after the lock is released, and joined so it never outlives the
    // members it reads.
    done_.notify_all();
    watch_.join();
}
