// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/SorvitaError.h"
#include "picture/JpegDecoder.h"

namespace {

namespace fs = std::filesystem;

// Owns one temporary folder made by mkdtemp and removes it with everything in it when destroyed;
// copying is deleted so only one owner removes it.
class InputFolder {
public:
    InputFolder()
    {
        // mkdtemp rewrites the XXXXXX in place inside `name`'s buffer, so `name` then holds the
        // folder actually created.
        std::string name = (fs::temp_directory_path() / "sorvita-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a folder for fuzz inputs");
        path_ = name;
    }
    ~InputFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

bool WorthDecoding(int width, int height)
{
    // The 64-bit product avoids int overflow, e.g. 50000 x 50000 = 2.5e9.
    return std::int64_t{width} * height <= FuzzMaxPixels;
}

bool WorthDecoding(const std::uint8_t* data, std::size_t size)
{
    try {
        const JpegHeader header = ReadJpegHeader(data, size);
        return WorthDecoding(header.width, header.height);
    } catch (const SorvitaError&) {
        // A header that cannot be read still goes to decoding, so the decoder's own rejection is
        // exercised.
        return true;
    }
}

std::string WriteInputFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size)
{
    // Static, so one folder serves the whole process: made on the first call, removed at exit. A
    // later input at the same relative path truncates and replaces the earlier one.
    static const InputFolder folder;
    const fs::path file = folder.Path() / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, so an error while flushing is caught as well.
    if (!out)
        throw std::runtime_error("cannot write the fuzz input " + file.string());
    return file.string();
}
