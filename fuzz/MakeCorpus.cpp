// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz targets' seed corpora: the test fixtures, a few demo
// pictures, and cut and bit-flipped variants of some of them. Deterministic:
// the corpus in the repository is this program's output.
//   sorvita_fuzz_corpus <fuzz folder> <demo obr folder>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "picture/JpegEncoder.h"
#include "picture/SeedSlots.h"
#include "tests/picture/JpegFixtures.h"

namespace {

namespace fs = std::filesystem;

using Named = std::vector<std::pair<std::string, Bytes>>;

// An APP1 block with an EXIF orientation, in either byte order.
Bytes WithOrientation(Bytes jpeg, std::uint8_t orientation, bool bigEndian)
{
    // The two tables hold the same block in opposite byte orders, with `orientation` at one
    // position in each; the bytes after it are zero.
    Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, 0x2A, 0, 0,           0, 8, 0, 1, 0x01, 0x12, 0, 3,
                                   0,   0,   0, 1,    0, orientation, 0, 0, 0, 0, 0,    0,    0, 0}
                           : Bytes{'I', 'I', 0x2A, 0, 8,           0, 0, 0, 1, 0, 0x12, 0x01, 3, 0,
                                   1,   0,   0,    0, orientation, 0, 0, 0, 0, 0, 0,    0,    0, 0};
    // The two zero bytes after the marker are a placeholder for the length, which is only known
    // once the block is appended.
    Bytes segment{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // A JPEG segment length counts itself and the payload but not the two marker bytes: 10 header
    // bytes plus 28 table bytes give 38, so the length is 36, written big-endian as 0x00, 0x24.
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xFF);
    // Offset 2 puts the block directly after the start-of-image marker, ahead of every segment the
    // encoder wrote.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// Takes the JPEG by value, so the caller's bytes stay untouched; captureless lambdas convert to
// the plain function pointer.
Bytes Edited(Bytes jpeg, void (*edit)(Bytes&))
{
    edit(jpeg);
    return jpeg;
}

Bytes ReadFile(const fs::path& path)
{
    // A file that cannot be opened reads as no bytes, because the stream yields end-of-file at
    // once.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

Named Fixtures(const fs::path& demo)
{
    // The order matters: Variants derives its copies from the first four entries only.
    Named files = {
        {"baseline-colour.jpg", QuadrantJpeg(64, 48)},
        {"progressive-colour.jpg", QuadrantJpeg(40, 30, true)},
        {"baseline-grey.jpg", FlatGreyJpeg(31, 17, 90)},
        {"progressive-grey.jpg", FlatGreyJpeg(16, 64, 200, true)},
        {"cmyk-adobe.jpg", FlatCmykJpeg(16, 16, 10, 200, 30, 40, true, false)},
        {"ycck-adobe.jpg", FlatCmykJpeg(16, 16, 200, 10, 30, 0, true, true)},
        {"cmyk-plain.jpg", FlatCmykJpeg(8, 8, 0, 0, 255, 0, false, false)},
        {"arithmetic.jpg", ArithmeticGreyJpeg(32, 32, 77)},
        {"arithmetic-progressive.jpg", ArithmeticGreyJpeg(24, 40, 177, true)},
        {"many-scans.jpg", ManyScanJpeg(16, 16, 100)},
        {"claims-10000x10000.jpg", Edited(QuadrantJpeg(16, 16), [](Bytes& j) { SetFrameSize(j, 10000, 10000); })},
        {"claims-65000x65000.jpg", Edited(QuadrantJpeg(16, 16), [](Bytes& j) { SetFrameSize(j, 65000, 65000); })},
        {"twelve-bit.jpg", Edited(QuadrantJpeg(16, 16), [](Bytes& j) { SetSamplePrecision(j, 12); })},
        {"second-frame.jpg", Edited(QuadrantJpeg(16, 16), AppendSecondFrameHeader)},
        {"bad-quant-table.jpg", Edited(QuadrantJpeg(16, 16), [](Bytes& j) { SetQuantTableOfFirstComponent(j, 3); })},
        {"app-segments.jpg", Edited(QuadrantJpeg(16, 16), [](Bytes& j) { InsertAppSegments(j, 3, 1000); })},
        {"repeated-scans.jpg", Edited(FlatGreyJpeg(16, 16, 50, true), [](Bytes& j) { RepeatLastScan(j, 20); })},
        {"exif-rotated-le.jpg", WithOrientation(QuadrantJpeg(32, 16), 6, false)},
        {"exif-mirrored-be.jpg", WithOrientation(QuadrantJpeg(16, 32), 5, true)},
        {"empty.jpg", Bytes{}},
        {"text.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G', '\n'}},
    };
    // A demo picture that is absent reads as empty and is left out. "3/0.jpg" is written as
    // "demo-0.jpg", since only the file name is kept.
    for (const char* name : {"3/0.jpg", "neni.jpg"}) {
        Bytes bytes = ReadFile(demo / name);
        if (!bytes.empty())
            files.emplace_back("demo-" + fs::path(name).filename().string(), std::move(bytes));
    }
    return files;
}

// Cut short and bit-flipped copies of the first few files.
Named Variants(const Named& fixtures)
{
    Named variants;
    // The fixed seed, with the sequence std::mt19937 is defined to give, makes the same bits flip
    // on every run.
    std::mt19937 random(14);
    // Only the first four fixtures, fewer when the list is shorter.
    for (std::size_t i = 0; i < 4 && i < fixtures.size(); ++i) {
        const auto& [name, bytes] = fixtures[i];
        Bytes cut = bytes;
        CutImageData(cut, 0.5);
        variants.emplace_back("cut-data-" + name, cut);
        // Keeps the first three fifths of the file, rounded down: 1000 bytes become 600.
        variants.emplace_back("cut-bytes-" + name, Bytes(bytes.begin(), bytes.begin() + bytes.size() * 3 / 5));
        Bytes flipped = bytes;
        for (int flip = 0; flip < 4; ++flip) {
            // Positions run from 2 to size - 1, so the first two bytes, the start-of-image marker,
            // are never flipped. Two flips can land on the same byte.
            const std::size_t at = 2 + random() % (flipped.size() - 2);
            // Toggles one randomly chosen bit of that byte.
            flipped[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        variants.emplace_back("flipped-" + name, flipped);
    }
    return variants;
}

// The display target reads a box and its flags before the JPEG: the four
// seed slots, a stretched box and a tiny one.
Named InBoxes(const Named& files)
{
    // One box as its six corpus bytes describe it.
    struct Box {
        const char* name;
        int width, height;
        std::uint8_t flags;
    };
    std::vector<Box> boxes;
    // Bits 1, 2 and 4 stand for stretch, proportional and center, the same bits the display
    // target's BoxOf reads.
    for (const PictureBox& slot : SeedSlots) {
        const auto flags =
            static_cast<std::uint8_t>((slot.stretch ? 1 : 0) | (slot.proportional ? 2 : 0) | (slot.center ? 4 : 0));
        boxes.push_back({slot.name, slot.width, slot.height, flags});
    }
    // Flags 1: stretch alone. The Tiny box's 6 is proportional and center.
    boxes.push_back({"Stretch", 449, 585, 1});
    boxes.push_back({"Tiny", 3, 2, 6});
    Named boxed;
    // Files take the boxes in turn: file i gets box i mod the number of boxes.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Box& box = boxes[i % boxes.size()];
        // Each side is stored less one, low byte first, because the target's BoxSide adds the 1
        // back. Width 449 becomes 448 = 0x1C0, giving bytes 0xC0, 0x01, and BoxSide returns 1 +
        // (0xC0 | 1 << 8) = 449. In the sixth byte, 0x18 sets bits 3 and 4, which select
        // Ratios[3].
        Bytes bytes{static_cast<std::uint8_t>((box.width - 1) & 0xFF), static_cast<std::uint8_t>((box.width - 1) >> 8),
                    static_cast<std::uint8_t>((box.height - 1) & 0xFF),
                    static_cast<std::uint8_t>((box.height - 1) >> 8), box.flags,
                    // The second box: the same flags on a screen of twice the pixels.
                    static_cast<std::uint8_t>(box.flags | 0x18)};
        bytes.insert(bytes.end(), files[i].second.begin(), files[i].second.end());
        boxed.emplace_back(std::string(box.name) + "-" + files[i].first, std::move(bytes));
    }
    return boxed;
}

// Removing the folder first clears files left over from an earlier run, so the folder holds
// exactly this output.
void WriteAll(const fs::path& folder, const Named& files)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files)
        WriteFileBytes((folder / name).string(), bytes);
    std::printf("%zu files in %s\n", files.size(), folder.string().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sorvita_fuzz_corpus <fuzz folder> <demo obr folder>\n");
        return 2;
    }
    // Each target's seeds go to <fuzz folder>/corpus/<target>.
    const fs::path corpus = fs::path(argv[1]) / "corpus";
    Named files = Fixtures(argv[2]);
    // The variants are built from the fixtures alone before being appended, so no variant is
    // itself varied.
    const Named variants = Variants(files);
    files.insert(files.end(), variants.begin(), variants.end());
    // These four targets read plain JPEG data and get identical files. The display target gets the
    // same files, each behind its six box bytes.
    for (const char* target : {"jpeg_header", "jpeg_decode", "picture_load", "photo_import"})
        WriteAll(corpus / target, files);
    WriteAll(corpus / "picture_display", InBoxes(files));
    return 0;
}
