// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionTable.h"

// Keeps all caption texts in one byte array, with each entry holding only its start time and
// offset. Readers derive a text's length from the next offset, so building only ever appends at
// the end.
CaptionTable::CaptionTable(QByteArray text, QList<Entry> entries, CaptionEncoding encoding)
    : m_entries(std::move(entries)), m_text(std::move(text)), m_encoding(encoding)
{
}

qint32 CaptionTable::start(int slot) const
{
    return isEntry(slot) ? m_entries[slot - 1].start : 0;
}

QByteArrayView CaptionTable::text(int slot) const
{
    if (!isEntry(slot))
        return {};
    const qsizetype begin = m_entries[slot - 1].begin;
    // The last slot has no successor, so its text runs to the end of the bytes.
    const qsizetype end = slot < count() ? m_entries[slot].begin : m_text.size();
    return QByteArrayView(m_text.constData() + begin, end - begin);
}

QString CaptionTable::displayText(int slot) const
{
    return decodeCaptionText(text(slot), m_encoding);
}

void CaptionTable::addEntry(qint32 startMs, QByteArrayView text)
{
    // The offset must be taken before the append, while the size is still where the new text
    // begins.
    m_entries.append({startMs, m_text.size()});
    m_text.append(text);
}

void CaptionTable::appendToLast(QByteArrayView more)
{
    if (m_entries.isEmpty())
        return;
    m_text.append(more);
}
