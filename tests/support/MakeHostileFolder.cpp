// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the hostile picture folder into the folder given. A program of its
// own so that a test measuring its own peak memory does not count the
// megapixels it takes to make the folder's files.

#include <cstdio>
#include <exception>

#include "tests/support/HostileFolder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        MakeHostilePictureFolder(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
