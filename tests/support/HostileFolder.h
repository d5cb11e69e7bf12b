// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Picture folders as teachers may bring them: the test picture folder
// (TestPictureFolder.h) with some pictures replaced by files crafted to
// exhaust memory or time, damaged files, or things that are not files at all.

// A replaced picture and the one report it must give.
struct HostileFile {
    std::string name;    ///< what it is, for test messages
    std::string path;    ///< relative to the folder that holds obr: "obr/3/0.jpg"
    std::string message; ///< reported at load or at its first draw; empty when it shows without a report
};

// Hostile headers: 65000 x 65000; 10000 x 10000 in a few hundred bytes
// (arithmetic coding, baseline and progressive) and cut short; thousands of
// progressive scans; 12 bits per sample; megabytes of APP segments; and a 2 GB
// sparse file, a FIFO and a link to /dev/zero. One per seed, so that a run
// meets each of them once.
std::vector<HostileFile> MakeHostilePictureFolder(const std::string& dir);

// Damage that is cheap to meet again and again: files that are not pictures,
// a missing one, an empty one, text under a .jpg name, a file cut in half, a
// second frame header, a huge claim, 12 bits, too many scans. Seed 0, shown
// as the quiz window is made, has its view 3 replaced by a FIFO.
std::vector<HostileFile> MakeDamagedPictureFolder(const std::string& dir);
