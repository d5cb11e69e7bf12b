// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's picture path, without windows: the four seed slots driven through
// PictureDisplay and SeedSlots as the quiz window drives them, against a plain
// full-size libjpeg-turbo decode of the same files, alternated in one loop:
// answered at once (decoded at the load, ahead on the workers), and after the
// student has looked at a seed for a while (the next seed's photographs
// warmed meanwhile, WarmPixels).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/BenchFigures.h"
#include "bench/BenchPhotos.h"
#include "picture/JpegEncoder.h"
#include "picture/JpegErrors.h"
#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"
#include "picture/PictureWorkers.h"
#include "picture/SeedSlots.h"
#include "picture/WarmPixels.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::uint8_t> PhotoPixels(int width, int height, unsigned seed)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint32_t state = seed * 2654435761u + 1;
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>((state >> 24) & 31) - 16;
            const int cx = x * 256 / width;
            const int cy = y * 256 / height;
            const int seedShape = ((cx - 128) * (cx - 128) + (cy - 128) * (cy - 128)) < 4000 ? 60 : 0;
            pixels[i++] = static_cast<std::uint8_t>(std::clamp(120 + cx / 3 + seedShape + grain, 0, 255));
            pixels[i++] = static_cast<std::uint8_t>(std::clamp(100 + cy / 4 + seedShape / 2 + grain, 0, 255));
            pixels[i++] = static_cast<std::uint8_t>(std::clamp(60 + (cx + cy) / 8 + grain, 0, 255));
        }
    }
    return pixels;
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The baseline: libjpeg-turbo's usual full-size decode to packed RGB, into a
// buffer kept from the last round (the baseline's best case).
bool PlainDecode(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& pixels)
{
    const JpegRun run = RunJpegDecompress(data.data(), data.size(), [&pixels](j_decompress_ptr cinfo) {
        jpeg_read_header(cinfo, TRUE);
        cinfo->out_color_space = JCS_RGB;
        jpeg_start_decompress(cinfo);
        const std::size_t stride = static_cast<std::size_t>(cinfo->output_width) * 3;
        if (pixels.size() < stride * cinfo->output_height)
            pixels.resize(stride * cinfo->output_height);
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW rows[16];
            const JDIMENSION first = cinfo->output_scanline;
            const JDIMENSION count = std::min<JDIMENSION>(16, cinfo->output_height - first);
            for (JDIMENSION r = 0; r < count; ++r)
                rows[r] = pixels.data() + (first + r) * stride;
            jpeg_read_scanlines(cinfo, rows, count);
        }
        jpeg_finish_decompress(cinfo);
    });
    return run.completed;
}

double PlainDecodeAll(const std::vector<std::string>& paths, std::vector<std::vector<std::uint8_t>>& buffers)
{
    const auto start = Clock::now();
    for (std::size_t i = 0; i < paths.size(); ++i)
        PlainDecode(ReadFile(paths[i]), buffers[i]);
    return MillisecondsSince(start);
}

// A cache of the quiz's size, on the program's workers.
std::shared_ptr<WarmPixels> NothingWarm()
{
    return std::make_shared<WarmPixels>(*PictureWorkers::Instance(), std::int64_t{48} << 20);
}

// The four seed slots of the quiz window, drawn into an image of its size as
// its paint does: each slot clipped to its box, decoded at its first draw.
class QuizSlots {
public:
    QuizSlots() : canvas_(766, 579, QImage::Format_RGB32), warm_(NothingWarm())
    {
        for (const PictureBox& box : SeedSlots) {
            displays_.push_back(std::make_unique<PictureDisplay>());
            displays_.back()->SetBox(DisplayBox(box));
            displays_.back()->UseWarmPixels(warm_);
        }
    }

    // The student looks at the seed: the photographs that may come next are
    // warmed, for at most `idleMs`. Returns how long warming took.
    double Idle(const std::vector<std::string>& next, int idleMs)
    {
        std::vector<WarmPixels::Request> requests;
        for (std::size_t view = 0; view < next.size(); ++view)
            requests.push_back({next[view], SeedSlots[view]});
        const auto start = Clock::now();
        warm_->Warm(std::move(requests));
        warm_->Resume();
        while (!warm_->Idle() && MillisecondsSince(start) < idleMs)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double took = MillisecondsSince(start);
        // Enter: warming stops at once.
        warm_->Pause();
        return took;
    }

    // Forgets what was warmed: the next load finds nothing.
    void Forget()
    {
        warm_ = NothingWarm();
        for (const auto& display : displays_)
            display->UseWarmPixels(warm_);
    }

    // As the shown quiz window loads a seed: decoding starts on the workers.
    void Load(const std::vector<std::string>& paths, bool decodeAhead = true)
    {
        for (std::size_t view = 0; view < displays_.size(); ++view)
            displays_[view]->Replace(LoadPictureFile(paths[view]), decodeAhead);
    }

    void Draw()
    {
        QPainter painter(&canvas_);
        for (std::size_t view = 0; view < displays_.size(); ++view) {
            const PictureBox& box = SeedSlots[view];
            PictureDisplay& slot = *displays_[view];
            slot.DecodeOnce();
            const DisplayPixels& pixels = slot.Pixels();
            if (pixels.image.isNull())
                continue;
            painter.setClipRect(box.left, box.top, box.width, box.height);
            painter.drawImage(pixels.target.translated(box.left, box.top), pixels.image);
        }
    }

    int Decodes() const
    {
        int count = 0;
        for (const auto& slot : displays_)
            count += slot->DecodeCount();
        return count;
    }

    int WarmDraws() const
    {
        int count = 0;
        for (const auto& slot : displays_)
            count += slot->WarmCount();
        return count;
    }

private:
    std::vector<std::unique_ptr<PictureDisplay>> displays_;
    QImage canvas_;
    std::shared_ptr<WarmPixels> warm_;
};

// How the student answers the seed before.
enum class Answer {
    AtOnce,    ///< nothing warmed: decoded at the load, ahead on the workers
    GuiThread, ///< the same, all on the GUI thread (for comparison)
    AfterIdle, ///< after 2 s on the seed: its successor's photographs warmed meanwhile
};

// Enter to the next seed shown: the four files loaded into the slots and the
// slots' first draw, against the plain decode of the same four files. The two
// take turns, each first every other round; the idle time before Enter is
// outside both.
void NextSeed(benchmark::State& state, int width, int height, double goal, Answer answer)
{
    const std::vector<std::string>& paths = BenchPhotos(width, height);
    std::vector<std::vector<std::uint8_t>> buffers(paths.size());
    QuizSlots window;
    std::vector<double> plain, seed, warming;
    for (auto _ : state) {
        if (answer == Answer::AfterIdle)
            warming.push_back(window.Idle(paths, 2000));
        else
            window.Forget();
        const bool plainFirst = plain.size() % 2 == 0;
        if (plainFirst)
            plain.push_back(PlainDecodeAll(paths, buffers));
        const auto start = Clock::now();
        window.Load(paths, answer != Answer::GuiThread);
        window.Draw();
        seed.push_back(MillisecondsSince(start));
        if (!plainFirst)
            plain.push_back(PlainDecodeAll(paths, buffers));
        state.SetIterationTime(seed.back() / 1000);
    }
    const double ratio = Median(seed) / Median(plain);
    state.counters["seed_ms"] = Median(seed);
    state.counters["plain_ms"] = Median(plain);
    state.counters["ratio"] = ratio;
    state.counters["warm_draws"] = window.WarmDraws();
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const char* how = answer == Answer::AtOnce ? " answered at once"
        : answer == Answer::GuiThread          ? " answered at once, GUI thread only"
                                               : " after 2 s idle";
    std::string detail = "medians " + std::to_string(Median(seed)).substr(0, 6) + " / "
        + std::to_string(Median(plain)).substr(0, 6) + " ms, " + std::to_string(seed.size()) + " rounds, "
        + std::to_string(window.WarmDraws()) + " warm draws";
    if (!warming.empty())
        detail += ", warmed in " + std::to_string(Median(warming)).substr(0, 5) + " ms";
    Report(
        {"next seed" + std::string(how) + ", four " + size + " / plain decode", ratio, goal, "x", detail, true, true});
}

// The load alone, as Enter makes it whatever was warmed: the four files read
// with their headers. The content's hash comes after, where warm pixels of
// the same size may match. Part of the floor under the figure after idle time.
void LoadOnly(benchmark::State& state)
{
    const std::vector<std::string>& paths = BenchPhotos(4000, 3000);
    std::vector<std::vector<std::uint8_t>> buffers(paths.size());
    std::vector<double> plain, load;
    std::size_t bytes = 0;
    for (auto _ : state) {
        plain.push_back(PlainDecodeAll(paths, buffers));
        const auto start = Clock::now();
        bytes = 0;
        for (const std::string& path : paths)
            bytes += LoadPictureFile(path)->JpegData().size();
        load.push_back(MillisecondsSince(start));
        state.SetIterationTime(load.back() / 1000);
    }
    Report({"load alone (read, header; no hash) of four 4000 x 3000 / plain decode", Median(load) / Median(plain), 0.02,
            "x",
            "medians " + std::to_string(Median(load)).substr(0, 6) + " / " + std::to_string(Median(plain)).substr(0, 6)
                + " ms, " + std::to_string(bytes / 1024) + " KiB read",
            true, true});
}

// Warming one seed's four photographs on the idle threads, from nothing
// cached: how many seeds the two seconds on a seed warm.
void WarmOneSeed(benchmark::State& state)
{
    const std::vector<std::string>& paths = BenchPhotos(4000, 3000);
    std::vector<double> times;
    for (auto _ : state) {
        QuizSlots window;
        times.push_back(window.Idle(paths, 60000));
        state.SetIterationTime(times.back() / 1000);
    }
    Report({"warming a seed's four 4000 x 3000 photos (idle threads)", Median(times), 2000.0 / 38, "ms",
            "median of " + std::to_string(times.size()) + "; the goal: all 38 other seeds within 2 s", true, true});
}

// A repaint of the four slots once their pictures are decoded: no decode, the
// pixels kept from the first draw.
void Repaint(benchmark::State& state)
{
    QuizSlots window;
    window.Load(BenchPhotos(4000, 3000));
    window.Draw();
    const int decodesBefore = window.Decodes();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        window.Draw();
        times.push_back(MillisecondsSince(start));
        state.SetIterationTime(times.back() / 1000);
    }
    const int decodes = window.Decodes() - decodesBefore;
    state.counters["decodes"] = decodes;
    Report({"repaint of the four decoded slots", Median(times), 2.0, "ms",
            std::to_string(decodes) + " decodes in " + std::to_string(times.size()) + " repaints", true, decodes == 0});
}

} // namespace

const std::vector<std::string>& BenchPhotos(int width, int height)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int, int>, std::vector<std::string>> made;
    std::vector<std::string>& paths = made[{width, height}];
    if (paths.empty()) {
        for (int view = 0; view < 4; ++view) {
            const auto pixels = PhotoPixels(width, height, static_cast<unsigned>(view + 1));
            const std::string path =
                dir.filePath(QStringLiteral("%1x%2-%3.jpg").arg(width).arg(height).arg(view)).toStdString();
            WriteFileBytes(path, EncodeJpeg(pixels.data(), width, height, JpegEncodeOptions{85, false, false}));
            paths.push_back(path);
        }
    }
    return paths;
}

double PlainDecodeMedianMs(const std::vector<std::string>& paths, int runs)
{
    std::vector<std::vector<std::uint8_t>> buffers(paths.size());
    std::vector<double> times(static_cast<std::size_t>(std::max(runs, 1)));
    for (double& time : times)
        time = PlainDecodeAll(paths, buffers);
    return Median(times);
}

void RegisterPictureBenchmarks()
{
    const bool smoke = SmokeRun();
    // The program decodes ahead on the workers; the GUI thread alone is kept
    // for comparison (the goal is the program's).
    auto* idle =
        benchmark::RegisterBenchmark("NextSeed/4000x3000/AfterIdle", NextSeed, 4000, 3000, 0.02, Answer::AfterIdle);
    auto* large = benchmark::RegisterBenchmark("NextSeed/4000x3000/AtOnce", NextSeed, 4000, 3000, 0.35, Answer::AtOnce);
    auto* largeAlone =
        benchmark::RegisterBenchmark("NextSeed/4000x3000/GuiThread", NextSeed, 4000, 3000, 0.35, Answer::GuiThread);
    auto* smallIdle =
        benchmark::RegisterBenchmark("NextSeed/640x480/AfterIdle", NextSeed, 640, 480, 1.0, Answer::AfterIdle);
    auto* small = benchmark::RegisterBenchmark("NextSeed/640x480/AtOnce", NextSeed, 640, 480, 1.0, Answer::AtOnce);
    auto* warm = benchmark::RegisterBenchmark("WarmOneSeed/4000x3000", WarmOneSeed);
    auto* repaint = benchmark::RegisterBenchmark("Repaint/4000x3000", Repaint);
    auto* load = benchmark::RegisterBenchmark("LoadOnly/4000x3000", LoadOnly);
    for (auto* b : {idle, large, largeAlone, smallIdle, small, warm, repaint, load}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
    }
    if (!smoke) {
        idle->Iterations(21);
        large->Iterations(21);
        largeAlone->Iterations(21);
        smallIdle->Iterations(101);
        small->Iterations(301);
        warm->Iterations(9);
        repaint->Iterations(301);
    }
}
