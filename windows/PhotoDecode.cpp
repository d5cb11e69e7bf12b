// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PhotoDecode.h"

#include "picture/PictureDisplay.h"
#include "picture/PictureFile.h"

QImage DecodePhotograph(const Picture& picture, QSize shownAt)
{
    if (shownAt.isEmpty())
        return DecodeForDisplay(picture).image;
    // As a slot that shrinks a larger picture to fit would decode it: at the
    // least scale that still covers the size it is drawn at.
    DisplayBox box;
    box.width = shownAt.width();
    box.height = shownAt.height();
    box.proportional = true;
    return DecodeForDisplay(picture, PlanDisplay(picture.Width(), picture.Height(), box).sampling).image;
}
