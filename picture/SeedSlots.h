// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/SeedCatalogue.h"
#include "picture/PictureDrawRect.h"

// A picture control's place in its window's client area, and its box.
struct PictureBox : DisplayBox {
    const char* name; ///< the control's name, "Image1"
    int left;
    int top;
};

// The quiz window's four seed slots, by view: view 0 in Image1, view 1 in
// Image2, view 2 in Image3, view 3 in Image4. The window builds its slots from
// this table, and the picture tool sizes the photographs it imports by it.
inline constexpr std::array<PictureBox, ViewCount> SeedSlots = {{
    {{233, 233, false, true, true}, "Image1", 152, 216},
    {{233, 233, false, true, true}, "Image2", 312, 328},
    {{460, 260, false, false, false}, "Image3", 16, 288},
    {{161, 289, false, true, false}, "Image4", 600, 288},
}};
