// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/DemoFolder.h"

#include <algorithm>
#include <stdexcept>

#include <QImage>
#include <QPainter>

#include "picture/ImageEncoder.h"
#include "picture/JpegEncoder.h"
#include "tools/pictures/DemoPictures.h"
#include "tools/pictures/PictureSet.h"

namespace {

QImage DrawExpected(const ExpectedPicture& picture)
{
    // A negative seed marks a placeholder entry. View 2 gets the View2 placeholder and any other
    // view gets the Views01 one.
    if (picture.seed >= 0)
        return DrawSeedPicture(picture.seed, picture.view);
    return DrawPlaceholder(picture.view == 2 ? PlaceholderKind::View2 : PlaceholderKind::Views01);
}

} // namespace

void WriteDemoFolder(const std::filesystem::path& folder, const FolderProgress& progress)
{
    std::error_code error;
    for (int view = 0; view < ViewCount; ++view) {
        // The error_code overload is used so a failure can become a runtime_error that names the
        // folder. Every view folder exists before any picture is written.
        std::filesystem::create_directories(folder / std::to_string(view), error);
        if (error)
            throw std::runtime_error("cannot create folder " + (folder / std::to_string(view)).string() + ": "
                                     + error.message());
    }
    const auto& expected = ExpectedPictures();
    const int total = static_cast<int>(expected.size());
    int done = 0;
    for (const ExpectedPicture& picture : expected) {
        WriteFileBytes((folder / picture.path).string(), EncodeImageJpeg(DrawExpected(picture)));
        if (progress)
            progress(++done, total);
    }
}

QImage DrawContactSheet(int first, int count)
{
    constexpr int Gap = 6;
    // The width adds every slot's width plus a gap after each one, and the row height is the
    // tallest slot. For example, slots 100 and 200 wide give 6 + 106 + 206 = 318.
    int rowWidth = Gap;
    int rowHeight = 0;
    for (const PictureBox& box : SeedSlots) {
        rowWidth += box.width + Gap;
        rowHeight = std::max(rowHeight, box.height);
    }
    QImage sheet(rowWidth, Gap + count * (rowHeight + Gap), QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i) {
        const int seed = first + i;
        int x = Gap;
        for (int view = 0; view < ViewCount; ++view) {
            // Each picture sits at the top of its row, and a shorter one leaves the dark fill
            // showing below it.
            p.drawImage(x, Gap + i * (rowHeight + Gap), DrawSeedPicture(seed, view));
            x += SeedSlots[static_cast<std::size_t>(view)].width + Gap;
        }
    }
    return sheet;
}
