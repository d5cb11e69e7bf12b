// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SystemText.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace fs = std::filesystem;

// Copies the bytes into a u8string so the path reads them as UTF-8 whatever the locale is; on
// Windows the path then converts them to UTF-16.
fs::path PathFromUtf8(std::string_view text)
{
    return {std::u8string(text.begin(), text.end())};
}

// The char8_t text is copied byte for byte back into a std::string.
std::string PathToUtf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

#ifdef _WIN32

namespace {

std::string Utf8FromWide(const wchar_t* text)
{
    // A length of -1 makes the size include the terminating null, so 1 means empty text and 0
    // means failure; both give an empty string. The resize below drops the null.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

std::wstring WideFromUtf8(const char* text)
{
    // Same sizing rule as Utf8FromWide, in the other direction.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

} // namespace

std::optional<std::string> EnvironmentVariable(const char* name)
{
    // The wide lookup keeps non-ASCII names and values intact.
    const wchar_t* value = _wgetenv(WideFromUtf8(name).c_str());
    if (!value)
        return std::nullopt;
    return Utf8FromWide(value);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    // Index 0 is the program name and is skipped. If parsing fails, the narrow argv is used
    // instead; the array must be freed with LocalFree.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::string ProgramFolder()
{
    // 32768 wide characters is the Windows long-path maximum; a result that fills the buffer may
    // be truncated and counts as unknown.
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0 || length >= name.size())
        return {};
    name.resize(length);
    return PathToUtf8(fs::path(name).parent_path());
}

void UseUtf8Console()
{
    SetConsoleOutputCP(CP_UTF8);
}

#else

std::optional<std::string> EnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

std::string ProgramFolder()
{
    std::error_code error;
    // Reads the Linux /proc link; where it is absent, the error gives an empty string.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : PathToUtf8(program.parent_path());
}

void UseUtf8Console() {}

#endif
