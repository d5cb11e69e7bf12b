// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading off the GUI thread: results come back on it, a newer read wins.
#include <memory>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "classroom/ClassLoader.h"
#include "classroom/SaveFile.h"
#include "tests/classroom/ClassFixtures.h"

namespace {

// Two folders each hold one student's export. The second Read is made right after the first,
// before either finishes.
TEST(ClassLoader, TheLastFolderAskedForIsTheOneLoaded)
{
    QTemporaryDir first;
    QTemporaryDir second;
    WriteText(first.filePath(QStringLiteral("a.csv")),
              CurrentExport(RowsOf(PlayedRun{"a", "2026-11-02T08:00:00.000Z"}), "Anna"));
    WriteText(second.filePath(QStringLiteral("b.csv")),
              CurrentExport(RowsOf(PlayedRun{"b", "2026-11-02T08:00:00.000Z"}), "Bedřich"));
    ClassLoader loader;
    // Every Loaded signal is kept, so the test can check that only one arrived.
    std::vector<std::shared_ptr<const ClassData>> loaded;
    int progress = 0;
    QObject::connect(&loader, &ClassLoader::Loaded,
                     [&](const std::shared_ptr<const ClassData>& data) { loaded.push_back(data); });
    // Only the latest progress report survives, as a percentage.
    QObject::connect(&loader, &ClassLoader::Progress, [&](int done, int total) { progress = done * 100 / total; });
    loader.Read(first.path());
    loader.Read(second.path());
    // Reading is still true right after Read, so the work has not finished within the call.
    EXPECT_TRUE(loader.Reading());
    // qWaitFor runs the event loop for up to 10 s, which lets results queued to this thread be
    // delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.empty(); }, 10000));
    // The extra 50 ms gives a late result from the first read time to arrive, so the size check
    // below would catch it.
    QTest::qWait(50);
    ASSERT_EQ(loaded.size(), 1U);
    EXPECT_EQ(loaded[0]->students, std::vector<std::string>{"Bedřich"});
    EXPECT_EQ(progress, 100);
    EXPECT_FALSE(loader.Reading());
}

TEST(SaveFileAtomically, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zpráva.pdf"));
    WriteText(path, "old");
    // The callback writes two bytes and then always returns false, so the save counts as failed
    // even though bytes reached the device.
    const QString failed = SaveFileAtomically(path, [](QIODevice& file) { return file.write("ne", 2) == 2 && false; });
    EXPECT_TRUE(failed.contains(QStringLiteral("nelze zapsat"))) << failed.toStdString();
    EXPECT_TRUE(failed.contains(QStringLiteral("zpráva.pdf")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    file.close();
    // Hidden files are listed too, so a leftover temporary file would raise the count above one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    EXPECT_TRUE(QFile::exists(path));
    // An empty string means the save succeeded.
    EXPECT_TRUE(SaveFileAtomically(path, [](QIODevice& file) { return file.write("new", 3) == 3; }).isEmpty());
    // The same QFile is reopened after close() to read the replaced contents.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new"));
    // A path whose parent folder does not exist must give an error message.
    EXPECT_FALSE(
        SaveFileAtomically(folder.filePath(QStringLiteral("chybí/x.pdf")), [](QIODevice&) { return true; }).isEmpty());
}

} // namespace
