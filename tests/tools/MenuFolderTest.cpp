// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's defaults for a teacher who never types a folder: import into
// the user's own picture folder, check the folder the menu entry plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/pictures/FolderCheck.h"

namespace fs = std::filesystem;

namespace {

bool Says(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The tool runs in an empty folder of its own, as it would from a home folder
// without "obr"; the current directory comes back afterwards.
class MenuFolder : public ::testing::Test {
protected:
    TempFolder root;
    fs::path photos = root / "photos";
    fs::path home = root / "home";
    fs::path before = fs::current_path();

    void SetUp() override
    {
        fs::create_directories(home);
        WriteBytes(photos / "3/0.jpg", RampJpeg(300, 600));
        WriteBytes(photos / "oves_pluchaty-0.jpg", RampJpeg(500, 500));
        fs::current_path(home);
    }
    void TearDown() override { fs::current_path(before); }

    ToolSettings Settings(bool progress = false) const
    {
        return {{home.string(), std::nullopt, (root / "lab").string()}, progress};
    }
};

TEST_F(MenuFolder, ImportWithoutAFolderFillsTheUsersOwn)
{
    const fs::path own = home / ".local/share/sorvita/obr";
    const ToolRun run = RunTool({"import", photos.string()}, Settings());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Says(run.out, "Filling the picture folder " + own.string())) << run.out;
    EXPECT_TRUE(Says(run.out, "plays this folder: " + own.string())) << run.out;
    EXPECT_TRUE(CheckPictureFolder(own).Ok());

    // An XDG_DATA_HOME of its own moves it.
    ToolSettings elsewhere = Settings();
    elsewhere.environment.xdgDataHome = (root / "data").string();
    EXPECT_EQ(RunTool({"import", photos.string()}, elsewhere).status, 0);
    EXPECT_TRUE(CheckPictureFolder(root / "data/sorvita/obr").Ok());
}

TEST_F(MenuFolder, ImportWarnsWhenTheHomeFolderHasAnObrThatComesFirst)
{
    fs::create_directories(home / "obr");
    const ToolRun run = RunTool({"import", photos.string()}, Settings());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Says(run.out, "Note: the menu entry plays " + (home / "obr").string())) << run.out;
}

TEST_F(MenuFolder, ImportWithoutAnyHomeAsksForAFolder)
{
    const ToolRun run = RunTool({"import", photos.string()}, {{std::nullopt, std::nullopt, std::nullopt}, false});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Says(run.err, "name one: import SRC DIR")) << run.err;
}

TEST_F(MenuFolder, CheckWithoutAFolderJudgesTheOneTheMenuPlays)
{
    const ToolRun none = RunTool({"check"}, Settings());
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(Says(none.out, "No picture folder found")) << none.out;
    EXPECT_TRUE(Says(none.out, (home / "obr").string())) << none.out;
    EXPECT_TRUE(Says(none.out, (root / "lab/sorvita/obr").string())) << none.out;

    fs::create_directories(root / "lab/sorvita");
    fs::copy(BuiltDemoFolder(), root / "lab/sorvita/obr", fs::copy_options::recursive);
    const ToolRun lab = RunTool({"check"}, Settings());
    EXPECT_EQ(lab.status, 0) << lab.out;
    EXPECT_TRUE(Says(lab.out, "plays " + (root / "lab/sorvita/obr").string())) << lab.out;
    EXPECT_TRUE(Says(lab.out, "126 fine, 0 problems")) << lab.out;

    // An empty obr in the current folder comes first and is judged as it is.
    fs::create_directories(home / "obr");
    const ToolRun here = RunTool({"check"}, Settings());
    EXPECT_EQ(here.status, 1);
    EXPECT_TRUE(Says(here.out, "plays " + (home / "obr").string())) << here.out;
}

TEST_F(MenuFolder, ImportProgressOnlyForATerminal)
{
    const ToolRun quiet = RunTool({"import", photos.string(), (root / "a").string()}, Settings(false));
    EXPECT_FALSE(Says(quiet.out, "\r")) << quiet.out;

    const ToolRun shown = RunTool({"import", photos.string(), (root / "b").string()}, Settings(true));
    EXPECT_TRUE(Says(shown.out, "\r\033[K  reading 1/2: 3/0.jpg")) << shown.out;
    // The line is cleared before the report goes on.
    EXPECT_TRUE(Says(shown.out, "reading 2/2: oves_pluchaty-0.jpg\r\033[K  0/17.jpg <-")) << shown.out;
    EXPECT_EQ(shown.out.rfind("reading"), shown.out.find("reading 2/2"));
}

} // namespace
