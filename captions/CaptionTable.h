// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

// The captions of one caption file. Slot 0 is the lead-in (start 0, empty text), slots 1..count()
// hold the captions in file order, and every slot after them, however far, reads as blank
// (start 0, empty text). There is no fixed number of slots. Texts are the caption file's bytes
// after cleaning, as the file has them; encoding() says how they decode for display.
//
// A plain value: copy or move it freely. Not synchronised; use it from one thread at a time.
class CaptionTable {
public:
    struct Entry {
        qint32 start;
        qsizetype begin;  // offset of the text in the text bytes; it ends where the next one's begins
    };

    CaptionTable() = default;
    // A table over `text`, holding all entries' texts one after the other; entries[i] is slot
    // i + 1, and the offsets must not decrease. Lets the reader hand over the bytes it cleaned
    // in place.
    CaptionTable(QByteArray text, QList<Entry> entries, CaptionEncoding encoding);

    // Number of captions N.
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Start time in milliseconds, as written in the file. 0 for slot 0 and for any slot
    // outside 1..count() (negative ones included).
    qint32 start(int slot) const;

    // Caption bytes of a slot; empty for slot 0 and for any slot outside 1..count(). The view
    // stays valid until the table is changed, moved from or destroyed.
    QByteArrayView text(int slot) const;

    // The slot's text decoded for display (see decodeCaptionText).
    QString displayText(int slot) const;

    CaptionEncoding encoding() const { return m_encoding; }
    void setEncoding(CaptionEncoding encoding) { m_encoding = encoding; }

    // Building a table. addEntry makes slot count()+1; appendToLast adds bytes to the text of
    // slot count(); on an empty table it does nothing. Both are amortised O(length).
    void addEntry(qint32 startMs, QByteArrayView text);
    void appendToLast(QByteArrayView more);

private:
    bool isEntry(int slot) const { return slot >= 1 && slot <= count(); }

    QList<Entry> m_entries;        // m_entries[i] is slot i + 1
    QByteArray m_text;             // every entry's text, in slot order
    CaptionEncoding m_encoding = CaptionEncoding::Utf8;
};

Q_DECLARE_TYPEINFO(CaptionTable::Entry, Q_PRIMITIVE_TYPE);
