// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/pictures/PicturesTool.h"

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A baseline JPEG of a smooth colour ramp, w x h.
std::vector<std::uint8_t> RampJpeg(int width, int height);

// The width and height in a JPEG file's header.
std::pair<int, int> JpegSize(const std::filesystem::path& file);

// Every file under a folder, '/'-separated and relative to it.
std::set<std::string> FilesUnder(const std::filesystem::path& folder);

// The demo picture folder that the build drew (target sorvita_demo_pictures).
std::filesystem::path BuiltDemoFolder();

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};
// Runs the tool in this process; the environment is empty unless given (no
// HOME, the default system folders).
ToolRun RunTool(const std::vector<std::string>& arguments, const ToolSettings& settings = {});

// The built sorvita-pictures run as a process (offscreen, without a
// terminal); a run still going after `timeoutMs` is killed and reported with
// status -1.
ToolRun RunToolProcess(const std::vector<std::string>& arguments, int timeoutMs = 60000);

// A FIFO at `file`, as a student's folder may hold one under any name.
void MakeFifo(const std::filesystem::path& file);

// Ends the whole test program with a message when the scope it guards has not
// ended within `seconds`: a test of something that used to hang must fail,
// not wait for ctest's timeout.
class HangGuard {
public:
    HangGuard(int seconds, std::string what);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watch_;
};
