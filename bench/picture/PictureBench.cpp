// Times the quiz's four picture displays for one seed: load, first draw (decode
// and scale) and a repaint, against a plain libjpeg-turbo decode of the same
// files. Prints the ratio, which should stay within 1.15. Each figure is the
// fastest of several rounds.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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

// The machine is shared: the fastest round is the one least disturbed.
double Fastest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// A photograph-like picture: smooth light and shade with fine grain, so the
// compressed size per pixel is close to that of the seed photographs.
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

// The baseline: libjpeg-turbo's usual full-size decode to packed RGB, into
// fresh memory (*pixels null) or into a buffer kept from the last round.
bool PlainDecode(const std::uint8_t* data, std::size_t size, std::uint8_t** pixels)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    cinfo.err = InstallJpegErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
    if (*pixels == nullptr)
        *pixels = new std::uint8_t[stride * cinfo.output_height];
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - first);
        for (JDIMENSION r = 0; r < count; ++r)
            rows[r] = *pixels + (first + r) * stride;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct Figures {
    double plain = 0;
    double load = 0;
    double firstDraw = 0;
    double repaint = 0;
    double total = 0; ///< load + first draw, fastest round
    int decodes = 0;
    int scales = 0;
};

// Cold: new controls each round, so every decode gets fresh memory, and the
// plain decode allocates too. Warm: the same controls load the same-sized
// photographs again, as from one seed to the next, and the plain decode reuses
// its buffers.
// Draws the four displays into a canvas of the quiz window's size, as the
// window's paint does: decode at the first draw, then the pixels for the
// slot's rectangle.
void DrawSlots(std::vector<std::unique_ptr<PictureDisplay>>& displays, QImage& canvas)
{
    QPainter painter(&canvas);
    for (std::size_t view = 0; view < displays.size(); ++view) {
        PictureDisplay& slot = *displays[view];
        const PictureBox& box = SeedSlots[view];
        slot.SetBox(DisplayBoxOf(box));
        slot.DecodeOnce();
        const DisplayPixels& pixels = slot.Pixels();
        if (!pixels.image.isNull())
            painter.drawImage(pixels.target.translated(box.left, box.top), pixels.image);
    }
}

Figures Measure(const std::vector<std::string>& paths, int rounds, bool warm)
{
    Figures figures;
    std::vector<double> plain, load, firstDraw, repaint, totals;
    std::vector<std::uint8_t*> plainBuffers(paths.size(), nullptr);

    QImage canvas(766, 579, QImage::Format_RGB32);
    std::vector<std::unique_ptr<PictureDisplay>> displays;
    for (int round = 0; round < rounds; ++round) {
        if (displays.empty() || !warm) {
            displays.clear();
            for (std::size_t view = 0; view < SeedSlots.size(); ++view)
                displays.push_back(std::make_unique<PictureDisplay>());
        }

        auto start = Clock::now();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::vector<std::uint8_t> data = ReadFile(paths[i]);
            if (!PlainDecode(data.data(), data.size(), &plainBuffers[i]))
                std::fprintf(stderr, "plain decode failed: %s\n", paths[i].c_str());
            if (!warm) {
                delete[] plainBuffers[i];
                plainBuffers[i] = nullptr;
            }
        }
        plain.push_back(MillisecondsSince(start));

        start = Clock::now();
        for (std::size_t i = 0; i < displays.size(); ++i)
            displays[i]->Replace(LoadPictureFile(paths[i]));
        load.push_back(MillisecondsSince(start));

        const auto drawStart = Clock::now();
        DrawSlots(displays, canvas);
        firstDraw.push_back(MillisecondsSince(drawStart));
        totals.push_back(MillisecondsSince(start));

        int decodesBefore = 0, scalesBefore = 0;
        for (const auto& slot : displays) {
            decodesBefore += slot->DecodeCount();
            scalesBefore += slot->ScaleCount();
        }
        start = Clock::now();
        DrawSlots(displays, canvas);
        repaint.push_back(MillisecondsSince(start));
        for (const auto& slot : displays) {
            figures.decodes += slot->DecodeCount();
            figures.scales += slot->ScaleCount();
        }
        figures.decodes -= decodesBefore;
        figures.scales -= scalesBefore;
    }
    for (std::uint8_t* buffer : plainBuffers)
        delete[] buffer;

    figures.plain = Fastest(plain);
    figures.load = Fastest(load);
    figures.firstDraw = Fastest(firstDraw);
    figures.repaint = Fastest(repaint);
    figures.total = Fastest(totals);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    struct Size {
        int width, height, rounds;
    } const sizes[] = {{640, 480, 41}, {4000, 3000, 9}};

    std::printf("%-16s %10s %10s %10s %10s %10s %7s %s\n", "photos", "plain ms", "load ms", "draw ms", "total ms",
                "repaint ms", "ratio", "repaint decodes/scales");
    bool withinTarget = true;
    for (const Size& size : sizes) {
        std::vector<std::string> paths;
        for (int view = 0; view < 4; ++view) {
            const auto pixels = PhotoPixels(size.width, size.height, static_cast<unsigned>(view + 1));
            const std::string path = dir.filePath(QStringLiteral("%1.jpg").arg(view)).toStdString();
            WriteFileBytes(path,
                           EncodeJpeg(pixels.data(), size.width, size.height, JpegEncodeOptions{85, false, false}));
            paths.push_back(path);
        }
        for (const bool warm : {false, true}) {
            const Figures f = Measure(paths, size.rounds, warm);
            const double ratio = f.total / f.plain;
            withinTarget = withinTarget && ratio <= 1.15;
            std::printf("%4dx%-5d %-5s %10.2f %10.2f %10.2f %10.2f %10.3f %7.3f %d/%d\n", size.width, size.height,
                        warm ? "warm" : "cold", f.plain, f.load, f.firstDraw, f.total, f.repaint, ratio, f.decodes,
                        f.scales);
        }
    }
    std::printf("target: load + first draw within 1.15 x the plain decode: %s\n", withinTarget ? "met" : "MISSED");
    return 0;
}
