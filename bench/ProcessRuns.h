// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Whole programs run as the user meets them, on the X server named by
// DISPLAY: how long until their first window is mapped, and how much memory
// they held at most while a script of key presses played them.

struct ProcessRun {
    bool ok = false;     ///< the window was mapped (and drawn, and the keys sent) in time
    double mappedMs = 0; ///< from fork to the first top-level window mapped
    double drawnMs = 0;  ///< from fork to the window's centre showing the colour asked for
    long peakRssKb = 0;  ///< the process's peak resident memory, after it ended
    std::string error;
};

// Whether an X server answers on DISPLAY.
bool DisplayAvailable();

// Starts `program` in `folder`, waits for its first top-level window to be
// mapped and, when `drawnColour` (0xRRGGBB) is given, for the pixel at the
// window's centre to take that colour; then sends each of `keys` (xdotool key
// names) to the focused window, `keyDelayMs` apart, and ends the program.
ProcessRun RunUntilMapped(const std::string& program, const std::string& folder, int drawnColour = -1,
                          const std::vector<std::string>& keys = {}, int keyDelayMs = 0);

// Plays `program` in `folder` up to its first seed, then for each of `rounds`
// seeds: Enter with no answer (the correction box shows), `idleMs` of looking
// at it, and Enter again, timed from that key to the correction box gone
// from the screen: the next seed drawn, its four photographs in the same
// frame. Keys go through XTest, straight from this process.
struct SeedTimes {
    bool ok = false;
    std::vector<double> ms; ///< one a round
    std::string error;
};
SeedTimes TimeNextSeeds(const std::string& program, const std::string& folder, int rounds, int idleMs);

// Plays `program` in `folder` up to its start page, then `rounds` times: F4,
// timed from that key to the progress window mapped and drawn with its
// data (the white of its chart at (ChartX, ChartY)), then Escape. The
// environment's SORVITA_HISTORY names the history file it reads.
SeedTimes TimeProgressWindow(const std::string& program, const std::string& folder, int rounds);
