// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/QuizScreen.h"

#include <cstdlib>

#include <QImage>
#include <QProcess>
#include <QString>

#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

bool IntroPanelShown(QPoint quiz)
{
    return GrabScreen().pixel(quiz + QPoint(100, 300)) == qRgb(255, 255, 255);
}

std::int32_t ShownSeed(QPoint quiz)
{
    const QRgb p = GrabScreen().pixel(quiz + QPoint(605, 293));
    // The slot pixel counts as a test picture only when its green is within 4 of seed 0's view 3
    // green; its red then names the seed through SeedOfRed.
    if (std::abs(qGreen(p) - ColourOf(0, 3).green) > 4)
        return -1;
    return SeedOfRed(qRed(p));
}

bool FeedbackBoxShown(QPoint quiz)
{
    const QRgb p = GrabScreen().pixel(quiz + QPoint(300, 60));
    // Only exact pure yellow (255, 255, 0) counts as the feedback box; a shade off by one reads as
    // not shown.
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 0;
}

std::int32_t WaitForNewSeed(QPoint quiz, std::int32_t previous)
{
    std::int32_t seed = -1;
    // The result of WaitUntil is not checked: the last reading taken is what is returned.
    WaitUntil([&] {
        seed = ShownSeed(quiz);
        return seed >= 0 && seed != previous;
    });
    return seed;
}

std::string SaveScreen(const char* folder, const char* prefix, const char* what)
{
    // The replace acts on the whole path, so spaces in `folder` become dashes too; "/tmp", "e2e",
    // "no window" gives "/tmp/e2e-no-window.png".
    const QString path = QStringLiteral("%1/%2-%3.png")
                             .arg(QString::fromUtf8(folder), QString::fromUtf8(prefix), QString::fromUtf8(what))
                             .replace(' ', '-');
    GrabScreen().save(path);
    return path.toStdString();
}

bool StartQuizIn(QProcess& program, const QString& folder)
{
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(SORVITA_BINARY), {});
    return program.waitForStarted();
}

bool StartQuizOnTestPictures(QProcess& program, const QString& folder)
{
    // The pictures are written before the start, so the quiz finds them when it opens.
    MakeTestPictureFolder(folder.toStdString());
    BindSeedNameLetters();
    return StartQuizIn(program, folder);
}
