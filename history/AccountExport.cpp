// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/AccountExport.h"

#include <vector>

#ifdef _WIN32
#define SECURITY_WIN32
#include <windows.h>

#include <security.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <QDir>

#include "history/HistorySummary.h"
#include "text/Utf8Text.h"

QString AccountFullName()
{
#ifdef _WIN32
    // GetUserNameExW fails when the display name needs more than these 256 characters, as it does
    // on any other failure, so such a name comes back empty rather than cut short.
    wchar_t name[256];
    ULONG size = 256;
    if (!GetUserNameExW(NameDisplay, name, &size))
        return {};
    // On success size holds the number of characters written, without the terminating null, so no
    // terminator enters the string.
    return QString::fromWCharArray(name, static_cast<qsizetype>(size)).trimmed();
#else
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r puts the entry's strings into this buffer, so it must outlive found; a record
    // larger than it makes the call return an error and the name empty.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return {};
    // The GECOS field: the full name, then office, telephones and the like after commas.
    return QString::fromUtf8(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
#endif
}

std::string AccountHistoryCsv(const std::vector<AnswerRow>& rows, const QString& student)
{
    // The home path lets HistoryCsv make picture folders relative to it.
    return HistoryCsv(rows, ToUtf8(student), ToUtf8(QDir::homePath()));
}
