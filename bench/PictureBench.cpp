// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's picture path, without windows: the four seed slots driven through
// PictureDisplay and SeedSlots as the quiz window drives them, against a plain
// full-size libjpeg-turbo decode of the same files, alternated in one loop.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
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
#include "picture/SeedSlots.h"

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
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    cinfo.err = InstallJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
    if (pixels.size() < stride * cinfo.output_height)
        pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - first);
        for (JDIMENSION r = 0; r < count; ++r)
            rows[r] = pixels.data() + (first + r) * stride;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

double PlainDecodeAll(const std::vector<std::string>& paths, std::vector<std::vector<std::uint8_t>>& buffers)
{
    const auto start = Clock::now();
    for (std::size_t i = 0; i < paths.size(); ++i)
        PlainDecode(ReadFile(paths[i]), buffers[i]);
    return MillisecondsSince(start);
}

// The four seed slots of the quiz window, drawn into an image of its size as
// its paint does: each slot clipped to its box, decoded at its first draw.
class QuizSlots {
public:
    QuizSlots() : canvas_(766, 579, QImage::Format_RGB32)
    {
        for (const PictureBox& box : SeedSlots) {
            displays_.push_back(std::make_unique<PictureDisplay>());
            displays_.back()->SetBox(DisplayBoxOf(box));
        }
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

private:
    std::vector<std::unique_ptr<PictureDisplay>> displays_;
    QImage canvas_;
};

// Enter to the next seed shown: the four files loaded into the slots and the
// slots' first draw, against the plain decode of the same four files. The two
// take turns, each first every other round.
void NextSeed(benchmark::State& state, int width, int height, double goal, bool decodeAhead)
{
    const std::vector<std::string>& paths = BenchPhotos(width, height);
    std::vector<std::vector<std::uint8_t>> buffers(paths.size());
    QuizSlots window;
    std::vector<double> plain, seed;
    for (auto _ : state) {
        const bool plainFirst = plain.size() % 2 == 0;
        if (plainFirst)
            plain.push_back(PlainDecodeAll(paths, buffers));
        const auto start = Clock::now();
        window.Load(paths, decodeAhead);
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
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    Report({"next seed, four " + size + " photos / plain decode" + (decodeAhead ? "" : " (GUI thread only)"), ratio,
            goal, "x",
            "medians " + std::to_string(Median(seed)).substr(0, 6) + " / " + std::to_string(Median(plain)).substr(0, 6)
                + " ms, " + std::to_string(seed.size()) + " rounds",
            true, true});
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

void RegisterPictureBenchmarks()
{
    const bool smoke = SmokeRun();
    // The program decodes ahead on the workers; the GUI thread alone is kept
    // for comparison (the goal is the program's).
    auto* large = benchmark::RegisterBenchmark("NextSeed/4000x3000", NextSeed, 4000, 3000, 0.25, true);
    auto* largeAlone = benchmark::RegisterBenchmark("NextSeed/4000x3000/GuiThread", NextSeed, 4000, 3000, 0.25, false);
    auto* small = benchmark::RegisterBenchmark("NextSeed/640x480", NextSeed, 640, 480, 1.0, true);
    auto* smallAlone = benchmark::RegisterBenchmark("NextSeed/640x480/GuiThread", NextSeed, 640, 480, 1.0, false);
    auto* repaint = benchmark::RegisterBenchmark("Repaint/4000x3000", Repaint);
    for (auto* b : {large, largeAlone, small, smallAlone, repaint}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (smoke)
            b->Iterations(1);
    }
    if (!smoke) {
        large->Iterations(21);
        largeAlone->Iterations(21);
        small->Iterations(301);
        smallAlone->Iterations(301);
        repaint->Iterations(301);
    }
}
