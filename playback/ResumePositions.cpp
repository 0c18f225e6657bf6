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

void ResumePositions::load()
{
    m_loaded = true;
    const FileRead read = readRegularFile(m_filePath, kMaxFileBytes);
    if (!read.ok())
        return;  // none yet, or not one to trust: the positions start afresh
    const QByteArrayView bytes(read.bytes);
    qsizetype at = bytes.indexOf('\n');
    if (at < 0 || bytes.first(at) != kHeader)
        return;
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
        if (auto old = find(entry->second); old != m_entries.end())
            m_entries.erase(old);
        m_entries.push_back({entry->second, entry->first});
    }
    if (m_entries.size() > size_t(kMaxEntries))
        m_entries.erase(m_entries.begin(), m_entries.end() - kMaxEntries);
}

std::vector<ResumePositions::Entry>::iterator ResumePositions::find(const QString &mediaPath)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry &entry) { return entry.path == mediaPath; });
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
    if (auto old = find(mediaPath); old != m_entries.end()) {
        if (old + 1 == m_entries.end() && old->milliseconds == milliseconds)
            return;
        m_entries.erase(old);
    }
    m_entries.push_back({mediaPath, milliseconds});
    if (m_entries.size() > size_t(kMaxEntries))
        m_entries.erase(m_entries.begin());
    m_changed = true;
}

void ResumePositions::forget(const QString &mediaPath)
{
    if (!m_loaded)
        load();
    if (auto old = find(mediaPath); old != m_entries.end()) {
        m_entries.erase(old);
        m_changed = true;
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
    if (!m_changed)
        return true;
    QByteArray bytes = kHeader.toByteArray() + '\n';
    for (const Entry &entry : m_entries) {
        bytes += QByteArray::number(entry.milliseconds);
        bytes += ' ';
        bytes += encodeFileName(entry.path).toPercentEncoding("/");
        bytes += '\n';
    }
    if (!writeFileAtomically(m_filePath, bytes, reason))
        return false;
    m_changed = false;
    return true;
}
