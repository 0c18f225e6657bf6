// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionEncoding.h"
#include "ShortRunScan.h"

#include <QByteArray>
#include <QByteArrayView>

// A caption file's bytes as the reader takes them in, and their encoding.
struct CaptionFileText {
    QByteArray bytes;
    CaptionEncoding encoding = CaptionEncoding::Utf8;
};

// Prepares a caption file's bytes for reading, as a text-mode read sees them:
// - UTF-16 with a byte-order mark (either order) is converted to UTF-8; a UTF-8 byte-order mark
//   is dropped, so it cannot glue to the first line. Either way the encoding is UTF-8;
// - the text ends at the first byte 26 (Ctrl-Z), and every carriage return (byte 13) is dropped;
// - otherwise the encoding is UTF-8 when what remains is valid UTF-8, else CP949.
// Linear in the size; works in place when `fileBytes` is not shared.
CaptionFileText toCaptionFileText(QByteArray fileBytes);

// The longest piece a single read returns.
inline constexpr qsizetype kPieceBytes = 78;

// One read of a caption file: a whole line with its line feed, or the first 78 bytes of a
// longer line, whose rest follows as the next piece(s). The last line may have no line feed.
struct LinePiece {
    QByteArrayView bytes;
    qsizetype line = 0;  // the file line the piece belongs to, counted from 1
    ShortRun run;        // the same bytes, loaded for finding more in them (ShortRunScan.h)
};

// Cuts prepared text (see toCaptionFileText) into pieces, in order. Views point into `text`,
// which must outlive the reader and its pieces.
class PieceReader {
public:
    explicit PieceReader(QByteArrayView text) : m_text(text) {}

    // The next piece; false at the end of the text.
    bool next(LinePiece &piece);

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
};
