// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionEncoding.h"
#include "CaptionTable.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The SAMI caption reader: the work behind ConvCaption.
//
// A caption file is read as pieces of at most 78 bytes (see TextModeReader.h). The first piece
// whose upper-cased copy holds "START=" is the first caption line; pieces before it are skipped.
// From there on each caption line (a piece holding "START=") opens a new entry, and every other
// piece is a continuation, cleaned and appended to the latest entry's text with no separator:
// - start time: the upper-cased text after the piece's first "=" up to the first ">" after it
//   (or up to an "MS" before that ">"; to the end of the piece when no ">" follows), converted
//   as a whole: leading blanks and a sign are allowed, nothing else. A span in double quotes,
//   as in Start="1000", is the number inside them;
// - caption text: the piece after its second ">" (after its only ">"; the whole piece when it
//   has none), line feed included;
// - cleaning, at most five passes, each run only while the text holds "<", ">" or "&nbsp":
//   every line-break tag ("<BR>", "</BR>", "<BR/>", "<BR />", any case) becomes a line feed in
//   a caption line, a space in a continuation, however many there are; one "&NBSP;" (any case)
//   becomes a space; one tag, from the first "<" to the first ">" after it, is removed, unless
//   a line break lies between the two. The rest of a long line is cleaned as the line it
//   belongs to, and a line-break tag that the 78-byte cut split is a line break all the same.
// The "START=" search goes by CP949 characters in a CP949 file (a match never begins on the
// second byte of a two-byte character) and by bytes in a UTF-8 file; all other searches by bytes.
//
// A caption line whose start time does not convert is left out together with its continuation
// pieces; reading goes on with the next caption line, and the failure is returned in `errors`
// for the caller to report once, after the read. The cost is linear in the file's size.
// Everything here is reentrant and may run on any thread; the program runs it on the UI thread.

// A start time that did not convert.
struct CaptionStartError {
    QString file;        // the caption file read
    qsizetype line = 0;  // the file line that holds the caption line, counted from 1
    QByteArray span;     // the span as converted (upper-cased), raw bytes of the file
    CaptionEncoding encoding = CaptionEncoding::Utf8;  // how `span` decodes

    // "'<span>' is not a valid integer value", the span decoded.
    QString text() const;
    // "<file>:<line>: " followed by text(): what the default error report shows.
    QString message() const;
};

struct CaptionReadResult {
    // A caption file was opened and read (even one without any caption line, or with start
    // times that did not convert): the caller shows the caption window. False when no caption
    // file exists or it cannot be read; the table is then empty.
    bool read = false;
    // The caption file read, or when read is false the caption path that was looked for.
    QString path;
    CaptionTable table;
    std::vector<CaptionStartError> errors;  // in file order
    // When a caption file exists but was not read (larger than kMaxCaptionFileBytes, not a
    // regular file, no permission, not enough memory, a read error): the message for the
    // default error report, naming the file and the reason. Empty otherwise; a missing caption
    // file is no failure.
    QString failure;
};

// No caption file comes close; a larger one is refused with a failure, not read.
inline constexpr qint64 kMaxCaptionFileBytes = qint64(64) << 20;

// Finds the caption file of a media file (captionPathOf, then findCaptionFile) and reads it.
CaptionReadResult readCaptions(const QString &mediaPath);

// Reads the file at exactly this path, as RegularFile.h reads: only a regular file, never
// blocking, up to the size it had when opened.
CaptionReadResult readCaptionFile(const QString &captionPath);

// Reads caption file contents held in memory, bytes as stored in the file; `path` names the
// file in errors. Always sets read to true.
CaptionReadResult parseCaptions(QByteArray fileBytes, const QString &path = {});
