// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// The program speaks Czech, its texts' source language, whatever the
// system's locale: it installs its Czech catalogue and no other. A
// translation added to translations/ is embedded beside it under :/i18n/.
// False when the catalogue is not there (the texts stay as written).
bool InstallCzechCatalogue(QCoreApplication& app);
