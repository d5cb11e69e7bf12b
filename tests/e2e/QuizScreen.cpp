#include "tests/e2e/QuizScreen.h"

#include <cstdlib>

#include <QImage>

#include "tests/e2e/XDesktop.h"
#include "tests/support/TestPictureFolder.h"

bool IntroPanelShown(QPoint quiz)
{
    return GrabScreen().pixel(quiz + QPoint(100, 300)) == qRgb(255, 255, 255);
}

std::int32_t ShownSeed(QPoint quiz)
{
    const QRgb p = GrabScreen().pixel(quiz + QPoint(605, 293));
    if (std::abs(qGreen(p) - ColourOf(0, 3).green) > 4)
        return -1;
    return SeedOfRed(qRed(p));
}

std::int32_t WaitForNewSeed(QPoint quiz, std::int32_t previous)
{
    std::int32_t seed = -1;
    WaitUntil([&] {
        seed = ShownSeed(quiz);
        return seed >= 0 && seed != previous;
    });
    return seed;
}
