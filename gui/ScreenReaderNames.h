// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/SeedCatalogue.h"

class QWidget;

// What a screen reader says about the quiz window's pictures. Everything is
// set through Qt's accessibility interface: no visible text changes.

// The four seed slots, by view (Image1 to Image4): "Pohled 1" to "Pohled 4",
// with a description of which photograph each is.
void NameSeedSlots(const std::array<QWidget*, ViewCount>& seedSlots);

// The program's picture widgets (picture controls, the viewer's photograph,
// the review's small pictures) are pictures to assistive technology, not
// empty panels. Once per program; later calls do nothing.
void InstallPictureRoles();
