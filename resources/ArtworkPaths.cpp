// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ArtworkPaths.h"

#include <QFile>

bool ArtworkAvailable()
{
    return QFile::exists(QString::fromLatin1(FalconArtworkPath));
}
