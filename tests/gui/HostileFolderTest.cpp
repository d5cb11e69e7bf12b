// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture folders that teachers copy around may hold anything at a picture's
// path. The program must report each such file and go on, without blocking,
// reading or growing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>

#include "gui/PictureControl.h"
#include "picture/PictureFile.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/HostileFolder.h"

namespace {

struct ObjectCase {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const ObjectCase& c, std::ostream* out)
{
    *out << c.name;
}

class ObjectAtPicturePath : public ProgramFixture, public testing::WithParamInterface<ObjectCase> {};

// Seed 0 is shown first, while the quiz window is made: its view 3 fails
// before the start page opens, once, and the start page opens as usual.
TEST_P(ObjectAtPicturePath, IsReportedOnceAndTheProgramGoesOn)
{
    MakeTestPictureFolder(dir.path().toStdString());
    const std::string path = dir.filePath(QStringLiteral("obr/3/0.jpg")).toStdString();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    GetParam().make(path);

    Start(/*withPictures=*/false);
    ASSERT_EQ(reporter.messages, std::vector<std::string>{"Cannot open file obr/3/0.jpg"});
    EXPECT_FALSE(reporter.startPageVisible[0]);
    EXPECT_TRUE(F2().isVisible());
    EXPECT_EQ(Quiz().Image3->CurrentPicture()->Source(), "obr/2/0.jpg");
    EXPECT_FALSE(Quiz().Image4->HasPicture());

    // The run goes on; the next seed's pictures load. The failed load ended
    // the start-up handler before seed 0 was counted as asked, so the next
    // seed drawn may be seed 0 again: that load is reported once more.
    EnterQuiz();
    AnswerRight();
    std::size_t loadsOfSeed0 = 1;
    if (State().CurrentSeed == 0) {
        ++loadsOfSeed0;
        AnswerRight();
    }
    EXPECT_EQ(reporter.messages, std::vector<std::string>(loadsOfSeed0, "Cannot open file obr/3/0.jpg"));
    ASSERT_TRUE(Quiz().Image4->HasPicture());
    EXPECT_EQ(Quiz().Image4->CurrentPicture()->Source(), SeedPicturePaths(State().CurrentSeed)[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectAtPicturePath,
    testing::Values(ObjectCase{"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
                    ObjectCase{"LinkToDevZero",
                               [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
                    ObjectCase{"Folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
                    ObjectCase{"Sparse2Gb",
                               [](const std::string& path) {
                                   const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                                   ASSERT_GE(fd, 0);
                                   EXPECT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
                                   ::close(fd);
                               }}),
    [](const testing::TestParamInfo<ObjectCase>& info) { return std::string(info.param.name); });

class HostileFolder : public ProgramFixture {
protected:
    std::vector<HostileFile> files;

    // One whole run on the folder, every seed drawn (and so decoded) before
    // it is answered.
    void PlayOneRun()
    {
        Start(/*withPictures=*/false);
        EnterQuiz();
        for (int k = 0; k < SeedCount; ++k) {
            F1().grab();
            QApplication::processEvents(); // the reports of decoding, deferred past the paint
            AnswerRight();
        }
        ASSERT_TRUE(F2().isVisible()) << "the run did not end";
    }
};

TEST_F(HostileFolder, EachFileIsReportedOnceWithItsMessage)
{
    files = MakeHostilePictureFolder(dir.path().toStdString());
    ASSERT_NO_FATAL_FAILURE(PlayOneRun());
    std::vector<std::string> expected;
    for (const HostileFile& file : files) {
        if (!file.message.empty())
            expected.push_back(file.message);
    }
    std::vector<std::string> reported = reporter.messages;
    std::sort(expected.begin(), expected.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, expected);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// ru_maxrss is the peak of the whole process: this must run alone in its
// process, as ctest runs each test. What bounds it: each slot decodes no more
// than its drawn rectangle, and files in several scans whose coefficients
// alone would take more than MaxJpegBufferedBytes are refused at load.
TEST_F(HostileFolder, PeakMemoryStaysUnder150MB)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizers' own memory hides the program's";
    if (testing::UnitTest::GetInstance()->test_to_run_count() > 1)
        GTEST_SKIP() << "the peak would include the other tests': run it alone, as ctest does";
    // Made by another process: encoding its 10000 x 10000 files takes 200 MB.
    QProcess maker;
    maker.start(QStringLiteral(SORVITA_MAKE_HOSTILE_FOLDER), {dir.path()});
    ASSERT_TRUE(maker.waitForFinished(120000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    ASSERT_NO_FATAL_FAILURE(PlayOneRun());
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
    const long peakMb = usage.ru_maxrss / 1024;
    EXPECT_LT(peakMb, 150) << "peak resident memory in MB";
    std::printf("peak resident memory: %ld MB\n", peakMb);
}

} // namespace
