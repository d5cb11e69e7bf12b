// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels decoded before they are asked for: a load that finds them warm shows
// what it would have decoded itself, fails with the same error at the same
// draw, and never takes pixels of bytes other than those it read.

#include "picture/WarmPixels.h"

#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/SeedCatalogue.h"
#include "core/SorvitaError.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"
#include "picture/PictureWorkers.h"
#include "picture/SeedSlots.h"
#include "tests/picture/JpegFixtures.h"
#include "tests/picture/PictureFolder.h"
#include "tests/support/HostileFolder.h"

namespace {

// What a slot went through for one load: the load's error, or each draw's.
struct Outcome {
    std::string loadError;
    std::vector<std::string> drawErrors; ///< two draws: an error comes at the first only
    PictureState state = PictureState::Empty;
    QImage image;
    QRectF target;
    int warm = 0;
};

Outcome Play(const std::string& path, const DisplayBox& box, const std::shared_ptr<WarmPixels>& warm, bool ahead)
{
    Outcome outcome;
    PictureDisplay display;
    display.SetBox(box);
    if (warm)
        display.UseWarmPixels(warm);
    std::shared_ptr<const Picture> picture;
    try {
        picture = LoadPictureFile(path);
    } catch (const SorvitaError& error) {
        outcome.loadError = error.what();
        return outcome;
    }
    display.Replace(picture, ahead);
    for (int draw = 0; draw < 2; ++draw) {
        try {
            display.DecodeOnce();
            outcome.drawErrors.emplace_back();
        } catch (const SorvitaError& error) {
            outcome.drawErrors.emplace_back(error.what());
        }
    }
    outcome.state = display.State();
    outcome.image = display.Pixels().image;
    outcome.target = display.Pixels().target;
    outcome.warm = display.WarmCount();
    return outcome;
}

// The view of "obr/<view>/<seed>.jpg"; a placeholder is warmed for view 0.
int ViewOf(const std::string& path)
{
    const char view = path.at(std::string("obr/").size());
    return view >= '0' && view <= '3' ? view - '0' : 0;
}

// Warms `paths` for their views' slots and waits until all are done.
std::shared_ptr<WarmPixels> WarmedFor(PictureWorkers& workers, const std::vector<std::string>& paths)
{
    auto warm = std::make_shared<WarmPixels>(workers, std::int64_t{64} << 20);
    std::vector<WarmPixels::Request> requests;
    requests.reserve(paths.size());
    for (const std::string& path : paths)
        requests.push_back({path, SeedSlots[static_cast<std::size_t>(ViewOf(path))]});
    warm->Warm(std::move(requests));
    warm->Resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return warm->Idle(); }, 20000));
    return warm;
}

// Every damaged file of a hostile folder, and sound ones beside them, loaded
// warm and cold, decoded ahead or at the draw: the same outcome each time.
TEST(WarmPixels, WarmAndColdLoadsEndAlike)
{
    PictureWorkers workers;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<HostileFile> damaged = MakeDamagedPictureFolder(dir.path().toStdString());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    struct Row {
        std::string name, path;
        bool warmExpected; ///< decoded in one scan after a load that succeeds
    };
    std::vector<Row> rows = {{"Placeholder", "obr/neni.jpg", true}};
    // A seed past the damaged ones with a photograph of every view.
    std::int32_t sound = 17;
    while (SeedPicturePaths(sound)[0].find("neni") != std::string::npos
           || SeedPicturePaths(sound)[2].find("neni") != std::string::npos)
        ++sound;
    for (const std::string& path : SeedPicturePaths(sound))
        rows.push_back({"Sound " + path, path, true});
    for (const HostileFile& file : damaged)
        rows.push_back({file.name, file.path, file.name == "CutInHalf" || file.name == "SecondFrameHeader"});
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const Row& row : rows)
        paths.push_back(row.path);
    const std::shared_ptr<WarmPixels> warm = WarmedFor(workers, paths);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DisplayBox box = SeedSlots[static_cast<std::size_t>(ViewOf(row.path))];
        const Outcome cold = Play(row.path, box, nullptr, false);
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(ahead ? "decoded ahead" : "decoded at the draw");
            const Outcome hot = Play(row.path, box, warm, ahead);
            EXPECT_EQ(hot.loadError, cold.loadError);
            EXPECT_EQ(hot.drawErrors, cold.drawErrors);
            EXPECT_EQ(hot.state, cold.state);
            EXPECT_EQ(hot.image, cold.image);
            EXPECT_EQ(hot.target, cold.target);
            EXPECT_EQ(hot.warm, row.warmExpected ? 1 : 0);
        }
        if (!cold.drawErrors.empty()) {
            EXPECT_TRUE(cold.drawErrors[1].empty()) << "once per load";
        }
    }
    QDir::setCurrent(previous);
}

// A copy of `jpeg` of the same length whose pixels differ: the DC step of
// its first quantisation table one larger.
Bytes SameLengthOtherPixels(Bytes jpeg)
{
    for (std::size_t i = 0; i + 5 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
            ++jpeg[i + 5];
            return jpeg;
        }
    }
    ADD_FAILURE() << "no quantisation table";
    return jpeg;
}

// The file on disk changed between its warming and its load: the load shows
// the file as it read it, never the pixels warmed from the old one.
TEST(WarmPixels, FileReplacedAfterWarmingShowsTheNewFile)
{
    PictureWorkers workers;
    const Bytes before = FlatGreyJpeg(640, 480, 100);
    const Bytes sameLength = SameLengthOtherPixels(before);
    ASSERT_EQ(sameLength.size(), before.size());
    struct Case {
        const char* name;
        Bytes replacement;
        int warm;
    };
    const Case cases[] = {
        {"unchanged", before, 1},
        {"same length, other bytes", sameLength, 0},
        {"other length", FlatGreyJpeg(640, 480, 30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        class PictureFolder folder; // not core's PictureFolder, the folder's name
        ASSERT_TRUE(folder.IsValid());
        folder.Write("obr/0/4.jpg", before);
        const std::shared_ptr<WarmPixels> warm = WarmedFor(workers, {"obr/0/4.jpg"});
        ASSERT_EQ(warm->CachedCount(), 1);
        const QImage old = Play("obr/0/4.jpg", SeedSlots[0], nullptr, false).image;
        folder.Write("obr/0/4.jpg", c.replacement);

        const Outcome shown = Play("obr/0/4.jpg", SeedSlots[0], warm, true);
        const Outcome fresh = Play("obr/0/4.jpg", SeedSlots[0], nullptr, false);
        EXPECT_EQ(shown.warm, c.warm);
        EXPECT_EQ(shown.image, fresh.image);
        ASSERT_FALSE(shown.image.isNull());
        EXPECT_EQ(shown.image == old, c.warm == 1);
    }
}

// The cache keeps to its bound in bytes, dropping the least recently used.
// One warming thread, so the files are cached in the order they were asked.
TEST(WarmPixels, StaysWithinItsBound)
{
    PictureWorkers workers;
    class PictureFolder folder; // not core's PictureFolder, the folder's name
    ASSERT_TRUE(folder.IsValid());
    std::vector<WarmPixels::Request> requests;
    for (int seed = 0; seed < 8; ++seed) {
        const std::string path = "obr/2/" + std::to_string(seed) + ".jpg";
        folder.Write(path, FlatGreyJpeg(920, 520, static_cast<std::uint8_t>(20 * seed)));
        requests.push_back({path, SeedSlots[2]});
    }
    const std::int64_t slotBytes = std::int64_t{460} * 260 * 4;
    WarmPixels warm(workers, 3 * slotBytes + slotBytes / 2, 1);
    warm.Warm(requests);
    warm.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return warm.Idle(); }, 20000));
    EXPECT_EQ(warm.DecodedCount(), 8);
    EXPECT_EQ(warm.CachedCount(), 3);
    EXPECT_LE(warm.CachedBytes(), 3 * slotBytes + slotBytes / 2);
    const std::shared_ptr<const Picture> last = LoadPictureFile("obr/2/7.jpg");
    const std::shared_ptr<const Picture> first = LoadPictureFile("obr/2/0.jpg");
    const JpegSampling sampling = last->Plan(SeedSlots[2]).sampling;
    EXPECT_TRUE(warm.WarmOrDecode(*last, sampling, {}, nullptr).warm);
    EXPECT_FALSE(warm.WarmOrDecode(*first, sampling, {}, nullptr).warm);
}

} // namespace
