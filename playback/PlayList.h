// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

#include <functional>

// The play list: full media paths in a list model, with the current entry.
//
// Order: while the list is sorted (always at start) an added entry goes to its place in the
// case-insensitive order of the paths, after the entries that compare equal to it, so entries
// that differ only in case keep the order they were added in. While unsorted, added entries go
// to the end. The same path may be listed several times; empty paths are never added. Nothing
// checks that a listed file exists.
//
// Current entry: the index playback works from, -1 when none. It follows its entry when others
// are added before it; removing it or clearing the list leaves none. ToggleSort keeps the same
// entry current at its new place.
//
// The play command is disabled until the first SelectEntry and is never disabled again.
//
// Views show Qt::DisplayRole, the path as plain text, and FailureRole, why the entry's file
// could not be played (empty for an entry that has not failed). Adding many entries at once
// resets the model instead of announcing each row. UI thread only.
class PlayList : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { FailureRole = Qt::UserRole + 1 };

    explicit PlayList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int count() const { settle(); return int(m_entries.size()); }
    // The number of entries added so far: unlike count(), it leaves a list that
    // addEntriesLater left to read unread.
    int countSoFar() const { return int(m_entries.size()); }
    const QStringList &entries() const { settle(); return m_entries; }
    // The entry at index; empty when index is out of range.
    QString entry(int index) const { settle(); return m_entries.value(index); }

    int currentIndex() const { settle(); return m_current; }
    // Sets the current entry without touching the play command: used when playback moves it.
    // An index outside the list gives -1.
    void setCurrentIndex(int index);

    bool isSorted() const { return m_sorted; }
    bool playCommandEnabled() const { return m_playCommandEnabled; }

    // Adds one entry, or several in the order given. Many entries cost O(n log n) in all, with
    // the same result as adding them one by one.
    void addEntry(const QString &path);
    void addEntries(const QStringList &paths);
    // Entries to add as addEntries(read()) would, but only when first needed: by the first
    // call of a member that reads or changes the entries or the current entry, or by settle().
    // Until then the item model shows the entries added so far. A program starting with a long
    // stored list shows its window first and reads the list after. A second call settles the
    // first one's entries first. After reading, the memory the reading used is given back to
    // the system.
    void addEntriesLater(std::function<QStringList()> read);
    // Adds the entries addEntriesLater left to read; nothing when there are none.
    void settle() const
    {
        if (m_unread)
            const_cast<PlayList *>(this)->addUnread();
    }

    // Adds the dropped paths, in the order given, that are media files (isMediaFile), as given.
    // A dropped folder adds the media files directly inside it, in name order. Others are skipped
    // without a message. Playback does not start. Returns the paths added, in the order given.
    QStringList WmDropFiles(const QStringList &paths);
    // Adds files the user named (on the command line, or handed over by a file manager): each
    // regular file whatever its extension, as the open dialog's "*.*" takes it, and the media
    // files inside a named folder as a drop adds them. Others are skipped. Returns the paths
    // added, in the order given.
    QStringList addNamedFiles(const QStringList &paths);
    // Deletes the current entry; nothing when there is none.
    void RemoveSelected();
    void ClearList();
    // Switches sorting off, or on again, which puts every entry in order at once.
    void ToggleSort();
    // The user selected index in the list box: it becomes current and the play command is
    // enabled.
    void SelectEntry(int index);

    // Marks the entries of path as failed to play, for reason; clearFailure() takes the mark
    // away (the file played). Marks go with the list: ClearList drops them.
    void markFailed(const QString &path, const QString &reason);
    void clearFailure(const QString &path);
    // Why the entry at index failed; empty when it did not (or index is out of range).
    QString failureOf(int index) const;

    // The media extensions, upper case with their dot, in the order of the file-type table.
    static const QStringList &mediaExtensions();
    // Whether the file name's own extension (after its last dot) is one of mediaExtensions(),
    // in any case. Folders in the path do not count: "Old.Dat.Files/readme.txt" is no media file.
    static bool isMediaFile(const QString &path);
    // The open dialog's filters: the media files, then every file.
    static QStringList openDialogFilters();

signals:
    void currentIndexChanged(int index);
    void playCommandEnabledChanged(bool enabled);
    void sortedChanged(bool sorted);

private:
    void addUnread();
    void changeCurrent(int index);
    void insertOne(const QString &path);
    void mergeSorted(QStringList added);
    QStringList addPaths(const QStringList &paths, bool (*takesFile)(const QString &));

    std::function<QStringList()> m_unread;
    void failureChanged(const QString &path);

    QStringList m_entries;
    QHash<QString, QString> m_failures; // path -> reason
    int m_current = -1;
    bool m_sorted = true;
    bool m_playCommandEnabled = false;
};
