// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "resources/ArtworkPaths.h"

namespace {

// Returns an empty array when the file cannot be opened, so the isEmpty assertion below also
// catches a resource that is registered but unreadable.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class EmbeddedArtworkTest : public ::testing::TestWithParam<const char*> {};

// Nothing in this executable calls Q_INIT_RESOURCE: linking the library is
// all it takes, and what is embedded is the generator's output unchanged.
TEST_P(EmbeddedArtworkTest, IsRegisteredAndHoldsTheGeneratedBytes)
{
    const QString resource = QString::fromLatin1(GetParam());
    ASSERT_TRUE(QFile::exists(resource)) << GetParam();
    // The generated file is found by the resource's last path segment alone, so a resource ending
    // in "/panel.bmp" is compared with SORVITA_ARTWORK_DIR/panel.bmp.
    const QString generated = QDir(QStringLiteral(SORVITA_ARTWORK_DIR)).filePath(resource.section('/', -1));
    const QByteArray bytes = ReadAll(resource);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes == ReadAll(generated)) << "differs from " << generated.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, EmbeddedArtworkTest,
    ::testing::Values(FalconArtworkPath, PanelArtworkPath, StartPageArtworkPath, IconArtworkPath, IconArtworkSizes[1],
                      IconArtworkSizes[2], IconArtworkSizes[3]),
    [](const auto& info) {
        // gtest names may hold only letters, digits and underscores, so the file name's dots and
        // hyphens become underscores, e.g. "icon-32.png" gives "icon_32_png".
        return QString::fromLatin1(info.param).section('/', -1).replace('.', '_').replace('-', '_').toStdString();
    });

TEST(EmbeddedArtwork, ReportsItselfAvailable)
{
    EXPECT_TRUE(ArtworkAvailable());
}

} // namespace
