// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// UTF-8 that keeps every byte. File names on Linux are bytes, and old Korean archives hold names
// in CP949, which are no UTF-8; settings files store such names as they are.
//
// Decoding takes each well-formed UTF-8 character as it is (a leading U+FEFF included: nothing is
// stripped) and each other byte, 0x80..0xFF, as one code unit U+DC80..U+DCFF: a lone low
// surrogate, which no well-formed text holds. Encoding is the inverse: those code units become
// their bytes again, everything else UTF-8. So for any bytes b, encode(decode(b)) == b.
//
// Not every string comes from bytes: a lone surrogate outside U+DC80..U+DCFF has no bytes
// (encode gives nothing), and escaped bytes that happen to form a UTF-8 character decode as that
// character. roundTrips() says whether a string survives. Reentrant.
QString decodeLossless(QByteArrayView bytes);
// The length (1 to 4) of the well-formed UTF-8 character that starts p[0..n) (no overlong form,
// no surrogate, nothing above U+10FFFF), or 0 when none does. n > 0.
int utf8CharacterLength(const unsigned char *p, qsizetype n);
// True when every byte sequence in `bytes` is well-formed UTF-8 in the sense above. Plain ASCII,
// NUL bytes included, is valid.
bool isValidUtf8(QByteArrayView bytes);
std::optional<QByteArray> encodeLossless(QStringView text);
bool roundTrips(QStringView text);
