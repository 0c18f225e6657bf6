// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LosslessUtf8.h"  // isValidUtf8

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How the bytes of a caption table decode for display. The table keeps the caption file's bytes
// as they are; only showing them needs to know what they mean.
enum class CaptionEncoding {
    Utf8,   // the file was valid UTF-8, declared itself UTF-8 with a byte-order mark, or was UTF-16
    Cp949,  // anything else: the Korean code page (a superset of EUC-KR)
};

// Decodes caption bytes for display. Never fails: bytes that do not decode become U+FFFD, and
// decoding goes on behind them. CP949 goes through
// glibc's iconv; UTF-8 through Qt. Reentrant; callable from any thread.
QString decodeCaptionText(QByteArrayView bytes, CaptionEncoding encoding);

// Converts UTF-16 text (without its byte-order mark) to UTF-8. Unpaired surrogates and a lone
// trailing byte become U+FFFD.
QByteArray utf16ToUtf8(QByteArrayView bytes, bool bigEndian);
