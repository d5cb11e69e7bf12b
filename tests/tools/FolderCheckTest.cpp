// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/pictures/FolderCheck.h"

namespace fs = std::filesystem;

namespace {

// Rewrites the marker segments before the image data of a JPEG file.
void EditSegments(const fs::path& file, const std::function<void(std::vector<std::uint8_t>&, std::size_t)>& edit)
{
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    // Starts past the two-byte start-of-image marker. Each segment's length, big-endian in bytes 2
    // and 3, counts itself but not the marker, hence the step of 2 + length: a segment at 2 with
    // length 0x0011 leaves the next one at 21.
    std::size_t at = 2;
    // The at + 4 bound keeps both length bytes inside the file; the walk also stops at a byte that
    // is not 0xFF or at start-of-scan (0xDA), before the image data.
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] != 0xDA) {
        edit(bytes, at);
        at += 2 + ((std::size_t{bytes[at + 2]} << 8) | bytes[at + 3]);
    }
    WriteBytes(file, bytes);
}

void ClaimSize(const fs::path& file, int width, int height)
{
    EditSegments(file, [&](std::vector<std::uint8_t>& b, std::size_t at) {
        // Only a baseline frame header (0xC0) is changed. In it the marker and length take four
        // bytes and precision one, so height sits at +5..+6 and width at +7..+8, both big-endian.
        if (b[at + 1] == 0xC0) {
            b[at + 5] = static_cast<std::uint8_t>(height >> 8);
            b[at + 6] = static_cast<std::uint8_t>(height);
            b[at + 7] = static_cast<std::uint8_t>(width >> 8);
            b[at + 8] = static_cast<std::uint8_t>(width);
        }
    });
}

// The header stays readable, but without quantisation tables the image data
// cannot be decoded.
void DropQuantTables(const fs::path& file)
{
    EditSegments(file, [](std::vector<std::uint8_t>& b, std::size_t at) {
        // Only the marker byte changes and the segment keeps its length, so the walk and the
        // header stay readable while the tables are gone.
        if (b[at + 1] == 0xDB)
            b[at + 1] = 0xFE; // now a comment
    });
}

struct Damage {
    const char* name;
    const char* file;                          ///< inside the picture folder
    std::function<void(const fs::path&)> harm; ///< given the file's path
    const char* reported;                      ///< part of the report on it
};

// Each entry damages exactly one file of the 126, which is why the test expects one problem and
// 125 good files. `reported` is matched as a substring of the problem text.
const Damage Damages[] = {
    {"Missing", "3/17.jpg", [](const fs::path& f) { fs::remove(f); },
     "missing: the quiz would stop with \"Cannot open file obr/3/17.jpg\""},
    {"Empty", "0/5.jpg", [](const fs::path& f) { fs::resize_file(f, 0); }, "empty file (0 bytes)"},
    {"TextUnderJpegName", "2/7.jpg",
     [](const fs::path& f) {
         WriteBytes(f, {'S', 'e', 'e', 'd', 's', '\n'});
     },
     "the quiz cannot load it: \"JPEG error #"},
    {"PngUnderJpegName", "neni.jpg",
     [](const fs::path& f) {
         WriteBytes(f, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
     },
     "it is a PNG picture, not a JPEG"},
    {"OversizedHeader", "1/0.jpg", [](const fs::path& f) { ClaimSize(f, 60000, 60000); },
     "Picture too large (60000 x 60000 pixels)"},
    {"UndecodableData", "2/3.jpg", DropQuantTables, "damaged: decoding stops with \"JPEG error #"},
    {"UpperCaseName", "3/20.jpg", [](const fs::path& f) { fs::rename(f, f.parent_path() / "20.JPG"); },
     "there is 3/20.JPG, but names must be in lower case"},
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedFolder : public ::testing::TestWithParam<Damage> {
protected:
    // Each test copies the built demo folder under its own fresh root, so the harm done in one
    // case never reaches the next.
    void SetUp() override { fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive); }

    TempFolder root;
    // Members initialise in declaration order, so root exists before folder is derived from it.
    const fs::path folder = root / "obr";
};

TEST_P(DamagedFolder, ReportsTheFileWithItsPathAndFails)
{
    const Damage& damage = GetParam();
    damage.harm(folder / damage.file);

    // The folder is judged twice: first through the library call, then through the tool as a
    // process, whose exit status and summary line must agree.
    const FolderReport report = CheckPictureFolder(folder);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].path, (folder / damage.file).string());
    EXPECT_NE(report.problems[0].text.find(damage.reported), std::string::npos) << report.problems[0].text;
    EXPECT_EQ(report.good, 125);

    const ToolRun run = RunTool({"check", folder.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find((folder / damage.file).string() + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("125 fine, 1 problem"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedFolder, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

class CheckedFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive); }

    TempFolder root;
    const fs::path folder = root / "obr";
};

// Files the program never reads, and a file cut short (the program decodes it
// with a grey tail and no error), are worth a word but pass.
TEST_F(CheckedFolder, HarmlessOddsAreHintsOnly)
{
    // A file under no program name, a copy under a seed number the program never reads, a copy in
    // a view that seed 4 lacks, and the first half of 3/1.jpg.
    WriteBytes(folder / "notes.txt", {'h', 'i'});
    fs::copy_file(folder / "3/0.jpg", folder / "0/39.jpg");
    fs::copy_file(folder / "3/4.jpg", folder / "0/4.jpg");
    const std::vector<std::uint8_t> whole = ReadBytes(folder / "3/1.jpg");
    WriteBytes(folder / "3/1.jpg", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)});

    const FolderReport report = CheckPictureFolder(folder);
    // The message reads problems[0] only when the expectation fails, which is when the list is not
    // empty.
    EXPECT_TRUE(report.problems.empty()) << report.problems[0].path << ": " << report.problems[0].text;
    std::map<std::string, std::string> hints;
    for (const Finding& hint : report.hints)
        hints[fs::path(hint.path).lexically_relative(folder).generic_string()] = hint.text;
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_EQ(hints["notes.txt"], "never read by the program");
    EXPECT_EQ(hints["0/39.jpg"], "never read by the program");
    EXPECT_EQ(hints["0/4.jpg"], "never read by the program");
    EXPECT_NE(hints["3/1.jpg"].find("cut short"), std::string::npos);

    EXPECT_EQ(RunTool({"check", folder.string()}).status, 0);
}

// A view 2 picture larger than its slot is cut in the quiz: say so.
TEST_F(CheckedFolder, HintsThatAnOversizedViewTwoPictureIsCut)
{
    // 640 x 480 is larger than view 2's 460 x 260 slot, which should give a hint and no problem.
    WriteBytes(folder / "2/0.jpg", RampJpeg(640, 480));
    const FolderReport report = CheckPictureFolder(folder);
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(report.hints.size(), 1u);
    EXPECT_NE(report.hints[0].text.find("640 x 480 is larger than its 460 x 260 slot"), std::string::npos)
        << report.hints[0].text;
}

TEST(FolderCheck, AMissingFolderIsOneProblem)
{
    TempFolder root;
    // Nothing is created under root, so the folder given to check does not exist.
    const ToolRun run = RunTool({"check", (root / "obr").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("no such folder"), std::string::npos) << run.out;
}

} // namespace
