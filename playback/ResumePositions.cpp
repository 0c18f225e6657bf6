// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResumePositions.h"

#include "AtomicFile.h"
#include "FileNames.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The first line of the file; a file of another kind is not read.
constexpr QByteArrayView kHeader = "orb resume positions 1";
// Longer than any film: a position beyond it is taken for damage.
constexpr qint64 kMaxMilliseconds = 1000LL * 60 * 60 * 24 * 30;

// Each line: the position in whole milliseconds, a space, the path's bytes percent-encoded
// (so that a name holding a line feed or any other byte stays on its line).
std::optional<std::pair<qint64, QString>> parseLine(QByteArrayView line)
{
    const qsizetype space = line.indexOf(' ');
    if (space <= 0 || space > 12 || space + 1 >= line.size())
        return std::nullopt;
    qint64 milliseconds = 0;
    for (char c : line.first(space)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        milliseconds = milliseconds * 10 + (c - '0');
    }
    if (milliseconds <= 0 || milliseconds > kMaxMilliseconds)
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(line.sliced(space + 1).toByteArray());
    if (path.isEmpty() || path.size() > ResumePositions::kMaxPathBytes || path.contains('\0')
        || !path.startsWith('/'))
        return std::nullopt;
    return std::pair{milliseconds, decodeFileName(path)};
}

} // namespace

std::vector<ResumePositions::Entry> ResumePositions::readEntries(const QString &filePath)
{
    std::vector<Entry> entries;
    const FileRead read = readRegularFile(filePath, kMaxFileBytes);
    if (!read.ok())
        return entries;  // none yet, or not one to trust: the positions start afresh
    const QByteArrayView bytes(read.bytes);
    qsizetype at = bytes.indexOf('\n');
    if (at < 0 || bytes.first(at) != kHeader)
        return entries;
    while (at < bytes.size()) {
        const qsizetype start = at + 1;
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();  // a last line cut short by a full disk is read as it is
        at = end;
        const auto entry = parseLine(bytes.sliced(start, end - start));
        if (!entry)
            continue;
        // A path twice (written by hand): the later, newer one counts.
        putNewest(entries, {entry->second, entry->first});
    }
    keepNewest(entries);
    return entries;
}

void ResumePositions::load()
{
    m_loaded = true;
    m_entries = readEntries(m_filePath);
}

std::vector<ResumePositions::Entry>::iterator ResumePositions::find(std::vector<Entry> &entries,
                                                                    const QString &mediaPath)
{
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry &entry) { return entry.path == mediaPath; });
}

void ResumePositions::dropPath(std::vector<Entry> &entries, const QString &mediaPath)
{
    if (auto old = find(entries, mediaPath); old != entries.end())
        entries.erase(old);
}

void ResumePositions::putNewest(std::vector<Entry> &entries, Entry entry)
{
    dropPath(entries, entry.path);
    entries.push_back(std::move(entry));
}

void ResumePositions::keepNewest(std::vector<Entry> &entries)
{
    if (entries.size() > size_t(kMaxEntries))
        entries.erase(entries.begin(), entries.end() - kMaxEntries);
}

void ResumePositions::noteChange(const QString &mediaPath, qint64 milliseconds)
{
    putNewest(m_changes, {mediaPath, milliseconds});
}

double ResumePositions::positionOf(const QString &mediaPath)
{
    if (!m_loaded)
        load();
    const auto it = find(mediaPath);
    return it == m_entries.end() ? 0.0 : double(it->milliseconds) / 1000.0;
}

void ResumePositions::remember(const QString &mediaPath, double seconds)
{
    if (!m_loaded)
        load();
    if (!(seconds > 0) || seconds * 1000 > double(kMaxMilliseconds))
        return;
    const QByteArray bytes = encodeFileName(mediaPath);
    if (bytes.isEmpty() || bytes.size() > kMaxPathBytes || bytes.contains('\0') || !bytes.startsWith('/'))
        return;
    const qint64 milliseconds = std::max<qint64>(1, std::llround(seconds * 1000));
    const auto old = find(mediaPath);
    if (old != m_entries.end() && old + 1 == m_entries.end() && old->milliseconds == milliseconds)
        return;  // already the newest, at this position
    putNewest(m_entries, {mediaPath, milliseconds});
    keepNewest(m_entries);
    noteChange(mediaPath, milliseconds);
}

void ResumePositions::forget(const QString &mediaPath)
{
    if (!m_loaded)
        load();
    if (auto old = find(mediaPath); old != m_entries.end()) {
        m_entries.erase(old);
        noteChange(mediaPath, 0);
    }
}

int ResumePositions::count()
{
    if (!m_loaded)
        load();
    return int(m_entries.size());
}

bool ResumePositions::save(QString *reason)
{
    if (m_changes.empty())
        return true;
    // What the file holds now (another program may have written it meanwhile), with this
    // object's changes over it.
    std::vector<Entry> merged = readEntries(m_filePath);
    for (const Entry &change : m_changes) {
        if (change.milliseconds > 0)
            putNewest(merged, change);
        else
            dropPath(merged, change.path);
    }
    keepNewest(merged);
    QByteArray bytes = kHeader.toByteArray() + '\n';
    for (const Entry &entry : merged) {
        bytes += QByteArray::number(entry.milliseconds);
        bytes += ' ';
        bytes += encodeFileName(entry.path).toPercentEncoding("/");
        bytes += '\n';
    }
    if (!writeFileAtomically(m_filePath, bytes, reason))
        return false;
    m_entries = std::move(merged);
    m_changes.clear();
    return true;
}
