// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayList.h"

#include "DisplayName.h"
#include "FileNames.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Folding to lower case matters for the characters between "Z" and "a": "_" (95) sorts before "a"
// (97), but would sort after "A" (65).
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// QString::compare(a, b, Qt::CaseInsensitive) < 0, with the same order, ten times faster on
// paths: Qt folds each code unit through its Unicode tables; ASCII folds to its lower case, so
// the common ASCII part is compared here and only the rest, from the first non-ASCII unit, goes
// to Qt (which folds unit by unit, so the order of the rest decides).
bool lessCaseInsensitive(const QString &a, const QString &b)
{
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Paths share long beginnings: skip the part that is equal unit for unit, four at a time.
    for (; i + 4 <= common; i += 4) {
        // Four 16-bit units fill one 64-bit block. memcpy is used because the position in the
        // string need not be aligned for a uint64_t. A differing block is left to the loop below,
        // which finds the unit.
        uint64_t blockX, blockY;
        std::memcpy(&blockX, x + i, sizeof blockX);
        std::memcpy(&blockY, y + i, sizeof blockY);
        if (blockX != blockY)
            break;
    }
    for (; i < common; ++i) {
        const char16_t cx = x[i].unicode(), cy = y[i].unicode();
        // The OR reaches 0x80 when either unit is outside ASCII. All units before i have compared
        // equal, so the rest alone decides.
        if ((cx | cy) >= 0x80)
            return QStringView(a).sliced(i).compare(QStringView(b).sliced(i), Qt::CaseInsensitive) < 0;
        if (cx != cy) {
            const char16_t lx = asciiLower(cx), ly = asciiLower(cy);
            if (lx != ly)
                return lx < ly;
        }
    }
    // One text is the beginning of the other, and the shorter sorts first. Equal texts must give
    // false, as the sort functions require.
    return a.size() < b.size();
}

// Up to this many entries at once are inserted row by row, so that views keep their state.
constexpr qsizetype kRowByRowLimit = 32;

} // namespace

PlayList::PlayList(QObject *parent) : QAbstractListModel(parent) {}

int PlayList::rowCount(const QModelIndex &parent) const
{
    // Rows have no children. The size is read without settle(), so a view asking for it does not
    // set off the pending read.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PlayList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole)
        return displayName(m_entries.at(index.row()));
    if (role == FailureRole)
        return m_failures.value(m_entries.at(index.row()));
    return QVariant();
}

void PlayList::markFailed(const QString &path, const QString &reason)
{
    // An empty reason for an unmarked path also stops here, because value() gives an empty string
    // for a path not in the hash.
    if (path.isEmpty() || m_failures.value(path) == reason)
        return;
    // The mark belongs to the path, not to a row, so it survives sorting and also applies to
    // entries of that path added later.
    m_failures.insert(path, reason);
    failureChanged(path);
}

void PlayList::clearFailure(const QString &path)
{
    if (m_failures.remove(path))
        failureChanged(path);
}

QString PlayList::failureOf(int index) const
{
    settle();
    return m_failures.value(m_entries.value(index));
}

void PlayList::failureChanged(const QString &path)
{
    // The same path may stand in several rows, so the search goes on after a match. Entries still
    // unread need no signal: data() looks the mark up once they are in.
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries.at(row) == path)
            emit dataChanged(index(row), index(row), {FailureRole});
}

Qt::ItemFlags PlayList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void PlayList::changeCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    emit currentIndexChanged(index);
}

void PlayList::setCurrentIndex(int index)
{
    // For an index of 0 or more, count() first brings in the pending entries, so an index among
    // them is accepted.
    changeCurrent(index >= 0 && index < count() ? index : -1);
}

void PlayList::addEntriesLater(std::function<QStringList()> read)
{
    settle();
    m_unread = std::move(read);
}

void PlayList::addUnread()
{
    // m_unread is emptied before the call because addEntries settles again; if it were still set,
    // that would lead straight back here.
    std::function<QStringList()> read = std::exchange(m_unread, nullptr);
    QStringList entries = read();
    read = nullptr;   // and what it holds
    addEntries(entries);
    // The list's own storage has to be released before the trim below can give it back.
    entries.clear();
#ifdef __GLIBC__
    // Reading a long list frees many small blocks between the entries that stay; glibc keeps
    // them (they are not at the top of the heap) unless asked to give their pages back.
    malloc_trim(0);
#endif
}

void PlayList::addEntry(const QString &path)
{
    addEntries(QStringList{path});
}

void PlayList::addEntries(const QStringList &paths)
{
    // Pending entries go in first, so they keep their place before these ones.
    settle();
    QStringList added;
    added.reserve(paths.size());
    for (const QString &path : paths)
        if (!path.isEmpty())
            added.append(path);
    // With nothing to add, the row range below would end before it begins.
    if (added.isEmpty())
        return;

    if (!m_sorted) {
        // The last row is inclusive: three entries added to five take rows 5 to 7. Nothing before
        // them moves, so the current index stays right.
        beginInsertRows(QModelIndex(), count(), count() + int(added.size()) - 1);
        m_entries.append(added);
        endInsertRows();
    } else if (added.size() <= kRowByRowLimit) {
        for (const QString &path : std::as_const(added))
            insertOne(path);
    } else {
        mergeSorted(std::move(added));
    }
}

void PlayList::insertOne(const QString &path)
{
    // This relies on m_entries being sorted. upper_bound gives the place after all equal entries:
    // adding "B" to a, b, c gives row 2.
    const int row = int(std::upper_bound(m_entries.cbegin(), m_entries.cend(), path,
                                         lessCaseInsensitive)
                        - m_entries.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(row, path);
    // The current entry has moved down if it stood at or after row; -1 never does. The index is
    // raised before endInsertRows, so whoever reacts to the insertion finds it correct, and the
    // signal follows once the model is consistent.
    const bool moved = m_current >= row;
    if (moved)
        ++m_current;
    endInsertRows();
    if (moved)
        emit currentIndexChanged(m_current);
}

// The list is sorted: sort the new entries stably and merge them in, old entries before new ones
// that compare equal, which is where one-by-one insertion after the equal entries puts them.
void PlayList::mergeSorted(QStringList added)
{
    // A stored list comes back in order: checking costs a tenth of sorting.
    if (!std::is_sorted(added.begin(), added.end(), lessCaseInsensitive))
        std::stable_sort(added.begin(), added.end(), lessCaseInsensitive);
    QStringList merged;
    merged.reserve(m_entries.size() + added.size());
    int newCurrent = -1;
    qsizetype old = 0;
    qsizetype fresh = 0;
    while (old < m_entries.size() || fresh < added.size()) {
        // A new entry goes first only when it is strictly less, so ties take the old one. Old a, c
        // and new A, b give a, A, b, c; if c was current, its index goes from 1 to 3.
        const bool takeOld = old < m_entries.size()
            && (fresh == added.size() || !lessCaseInsensitive(added[fresh], m_entries[old]));
        if (takeOld) {
            if (old == m_current)
                newCurrent = int(merged.size());
            merged.append(std::move(m_entries[old++]));
        } else {
            merged.append(std::move(added[fresh++]));
        }
    }
    // Entries and current index change together inside the reset, so a view that reads the model
    // afterwards never sees the old index with the new order.
    beginResetModel();
    m_entries = std::move(merged);
    const int previous = m_current;
    m_current = newCurrent;
    endResetModel();
    if (m_current != previous)
        emit currentIndexChanged(m_current);
}

QStringList PlayList::WmDropFiles(const QStringList &paths)
{
    // A dropped path that is no folder is judged by its name alone.
    return addPaths(paths, [](const QString &path) { return isMediaFile(path); });
}

QStringList PlayList::addNamedFiles(const QStringList &paths)
{
    return addPaths(paths, [](const QString &path) { return fileKind(path) == FileKind::Regular; });
}

// takesFile decides only about paths named directly; the contents of a folder follow one rule for
// both callers.
QStringList PlayList::addPaths(const QStringList &paths, bool (*takesFile)(const QString &))
{
    QStringList added;
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        if (fileKind(path) == FileKind::Folder) {
            const QDir folder(path);
            QStringList names = folderEntries(path);
            // Names that differ only in case are ordered by their code units, "B.avi" before
            // "b.avi", so the result does not depend on the order in which the folder was read.
            std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
                const int order = a.compare(b, Qt::CaseInsensitive);
                return order != 0 ? order < 0 : a < b;
            });
            // A subfolder is not entered, even one called "Clips.avi": the name fits, but it is no
            // regular file.
            for (const QString &name : names)
                if (isMediaFile(name) && fileKind(folder.filePath(name)) == FileKind::Regular)
                    added.append(folder.filePath(name));
        } else if (takesFile(path)) {
            added.append(path);
        }
    }
    // The returned list keeps the order of collection, while a sorted play list may place the same
    // paths elsewhere.
    addEntries(added);
    return added;
}

void PlayList::RemoveSelected()
{
    settle();
    if (m_current < 0)
        return;
    const int row = m_current;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.removeAt(row);
    // Cleared before endRemoveRows, so that nobody reacting to the removal finds an index that now
    // means the next entry. The path's failure mark stays in m_failures, and other rows with that
    // path still show it.
    m_current = -1;
    endRemoveRows();
    emit currentIndexChanged(-1);
}

void PlayList::ClearList()
{
    // Without this, entries still pending would turn up in the list after it was cleared.
    settle();
    beginResetModel();
    m_entries.clear();
    m_failures.clear();
    const int previous = m_current;
    m_current = -1;
    endResetModel();
    if (previous != -1)
        emit currentIndexChanged(-1);
}

void PlayList::ToggleSort()
{
    settle();
    m_sorted = !m_sorted;
    // Switching sorting off leaves the rows where they are; only later additions go to the end.
    if (m_sorted && count() > 1) {
        // Row numbers are sorted instead of the paths, so the current entry can be followed even
        // when its path is listed twice. For c, a, b the order is 1, 2, 0, and a current index of
        // 0 becomes 2.
        std::vector<int> order(m_entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return lessCaseInsensitive(m_entries[a], m_entries[b]);
        });
        QStringList sorted;
        sorted.reserve(m_entries.size());
        int newCurrent = -1;
        for (int from : order) {
            if (from == m_current)
                newCurrent = int(sorted.size());
            sorted.append(m_entries[from]);
        }
        beginResetModel();
        m_entries = std::move(sorted);
        const int previous = m_current;
        m_current = newCurrent;
        endResetModel();
        if (m_current != previous)
            emit currentIndexChanged(m_current);
    }
    // Sent last, when the new order and the current index are already in place.
    emit sortedChanged(m_sorted);
}

void PlayList::SelectEntry(int index)
{
    settle();
    // Listeners hear of the new current entry before the play command is enabled.
    setCurrentIndex(index);
    if (!m_playCommandEnabled) {
        m_playCommandEnabled = true;
        emit playCommandEnabledChanged(true);
    }
}

const QStringList &PlayList::mediaExtensions()
{
    // The classic table first, then the containers and sound files the engine plays as well.
    static const QStringList extensions{
        QStringLiteral(".AVI"), QStringLiteral(".ASF"), QStringLiteral(".ASX"),
        QStringLiteral(".MPG"), QStringLiteral(".MPEG"), QStringLiteral(".DAT"),
        QStringLiteral(".MP3"), QStringLiteral(".MP2"), QStringLiteral(".WAV"),
        QStringLiteral(".WMV"), QStringLiteral(".MID"),
        QStringLiteral(".MP4"), QStringLiteral(".M4V"), QStringLiteral(".MKV"),
        QStringLiteral(".WEBM"), QStringLiteral(".MOV"), QStringLiteral(".TS"),
        QStringLiteral(".FLV"), QStringLiteral(".3GP"), QStringLiteral(".OGV"),
        QStringLiteral(".OGG"), QStringLiteral(".OGA"), QStringLiteral(".OPUS"),
        QStringLiteral(".FLAC"), QStringLiteral(".M4A"), QStringLiteral(".AAC")};
    return extensions;
}

bool PlayList::isMediaFile(const QString &path)
{
    // Only the last dot of the name counts: "a.avi.txt" gives ".txt" and is refused, while a file
    // called just ".avi" is accepted.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = QStringView(name).sliced(dot);
    return std::any_of(mediaExtensions().cbegin(), mediaExtensions().cend(),
                       [extension](const QString &known) {
                           return extension.compare(known, Qt::CaseInsensitive) == 0;
                       });
}

QStringList PlayList::openDialogFilters()
{
    QStringList patterns;
    // Each pattern is a star and the extension in lower case, so ".AVI" becomes "*.avi"; joined by
    // blanks they form one filter.
    for (const QString &extension : mediaExtensions())
        patterns << u'*' + extension.toLower();
    return {QStringLiteral("Media files (%1)").arg(patterns.join(u' ')), QStringLiteral("*.* (*)")};
}
