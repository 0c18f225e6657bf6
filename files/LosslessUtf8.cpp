// SPDX-License-Identifier: GPL-3.0-or-later
#include "LosslessUtf8.h"

namespace {

// Decodes bytes to a QString and back without loss, even where they are not UTF-8. A byte that
// belongs to no valid character becomes a lone low surrogate, this base plus the byte, so 0xB0 is
// held as U+DCB0; valid UTF-8 never decodes to a lone surrogate, so the two cannot be confused.
// utf8CharacterLength() decides what is valid for both the check and the decoder, and
// encodeLossless() turns the escapes back into bytes.
constexpr char16_t kEscapeBase = 0xDC00;

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8CharacterLength(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Gives the length of the character at p, or 0 when it is malformed or cut off by the end. n must
// be at least 1. The limits on the second byte do the finer checks: ED A0 80 would be a surrogate
// and fails because A0 is above 9F.
int utf8CharacterLength(const unsigned char *p, qsizetype n)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int more;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so p[1] is not read when the text ends after the first byte.
    if (n - 1 < more || p[1] < lo || p[1] > hi)
        return 0;
    for (int k = 2; k <= more; ++k)
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    return more + 1;
}

namespace {

bool holdsSurrogate(QStringView text)
{
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

} // namespace

QString decodeLossless(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // Qt's own decoder is faster, but drops a byte-order mark at the start and turns bad bytes
    // into U+FFFD: it takes only what it reads exactly.
    if (!bytes.startsWith("\xEF\xBB\xBF") && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    // n units are enough: a bad byte or a character of one to three bytes takes one unit, a
    // character of four bytes takes two.
    QString out(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    qsizetype i = 0;
    while (i < n) {
        const int length = utf8CharacterLength(p + i, n - i);
        // Only this one byte is escaped and reading goes on at the next: E2 41 gives U+DCE2 and
        // then "A".
        if (length == 0) {
            *o++ = char16_t(kEscapeBase + p[i++]);
            continue;
        }
        char32_t code;
        switch (length) {
        case 1: code = p[i]; break;
        case 2: code = char32_t(p[i] & 0x1F) << 6 | (p[i + 1] & 0x3F); break;
        case 3: code = char32_t(p[i] & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F); break;
        default:
            code = char32_t(p[i] & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12
                | char32_t(p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
            break;
        }
        i += length;
        if (code >= 0x10000) {
            *o++ = QChar::highSurrogate(code);
            *o++ = QChar::lowSurrogate(code);
        } else {
            *o++ = char16_t(code);
        }
    }
    out.truncate(o - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

std::optional<QByteArray> encodeLossless(QStringView text)
{
    // Without surrogates there are neither escapes nor pairs, and Qt's encoder gives the exact
    // bytes.
    if (!holdsSurrogate(text))
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size() * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        char32_t code = c;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return std::nullopt;
            // The low half is consumed here, so the loop does not take it for an escape.
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        } else if (QChar::isLowSurrogate(c)) {
            // Only bytes from 0x80 up are ever escaped. U+DC41 would give the byte of "A", which
            // decodes to a plain "A", so it is refused.
            if (c < kEscapeBase + 0x80 || c > kEscapeBase + 0xFF)
                return std::nullopt;
            out += char(c - kEscapeBase);
            continue;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Having bytes is not enough: U+DCC3 U+DCA9 encodes to C3 A9, which is valid UTF-8 and comes back
// as the single character U+00E9.
bool roundTrips(QStringView text)
{
    const std::optional<QByteArray> bytes = encodeLossless(text);
    return bytes && decodeLossless(*bytes) == text;
}
