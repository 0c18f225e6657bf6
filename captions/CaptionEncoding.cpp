// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionEncoding.h"

#include "LosslessUtf8.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

QString decodeCp949(QByteArrayView bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter installed: keep ASCII readable and mark everything else.
        QString out;
        out.reserve(bytes.size());
        for (char c : bytes)
            out.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter));
        return out;
    }
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char buffer[4096];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, out - buffer);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ (a byte that starts no character) or EINVAL (a character cut off at the end):
        // mark the byte and go on with the next one.
        utf8.append(kReplacementUtf8, 3);
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return QString::fromUtf8(utf8);
}

} // namespace

QString decodeCaptionText(QByteArrayView bytes, CaptionEncoding encoding)
{
    if (encoding == CaptionEncoding::Utf8)
        return QString::fromUtf8(bytes);
    return decodeCp949(bytes);
}

QByteArray utf16ToUtf8(QByteArrayView bytes, bool bigEndian)
{
    // ConvertInitialBom keeps a character U+FEFF at the start: the caller has already removed
    // the byte-order mark, and what follows is text.
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const bool oddTail = bytes.size() % 2 != 0;
    QString text = decoder.decode(oddTail ? bytes.first(bytes.size() - 1) : bytes);
    if (oddTail)
        text.append(QChar::ReplacementCharacter);
    // The decoder lets unpaired surrogates through, and toUtf8() would make them "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}
