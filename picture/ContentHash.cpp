// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ContentHash.h"

#include <algorithm>

#include <QByteArrayView>
#include <QCryptographicHash>

#ifdef SORVITA_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

// libcrypto's SHA-256 uses the processor's SHA instructions where it has
// them: about 15 ms for the 12 MB of four camera photographs on the
// development machine, against 280 ms for Qt's own implementation, which the
// load of a seed cannot afford. Qt's serves where libcrypto is not built in
// (or fails), with the same digests.
ContentDigest ContentHash(const std::uint8_t* data, std::size_t size)
{
    ContentDigest digest{};
#ifdef SORVITA_HAVE_OPENSSL
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr) == 1 && length == digest.size())
        return digest;
#endif
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QCryptographicHash::Sha256);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(hash.constData()), digest.size(), digest.begin());
    return digest;
}
