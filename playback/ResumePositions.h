// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// Where each film was left, so that it starts again there ("이어보기"): one position per media
// path, kept in a file of its own (not the settings file), newest last.
//
// The file is read at the first question asked, and only when it is a regular file of at most
// kMaxFileBytes; a line that does not read as a position and a path is passed over, so a file
// damaged by hand or by a disk loses those lines only. The file holds at most kMaxEntries
// positions: remembering one more drops the one left longest ago. save() replaces the file
// whole (writeFileAtomically), so a program killed while saving leaves the old one. It reads
// the file again first and puts this object's changes over it, so that two programs keeping
// positions in one file (a second one started with --new-instance) lose none of each other's.
// UI thread only (any one thread).
class ResumePositions {
public:
    static constexpr int kMaxEntries = 1000;
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // Paths longer than this (in the system's bytes) are not kept: no file has such a name.
    static constexpr int kMaxPathBytes = 4096;

    explicit ResumePositions(QString filePath) : m_filePath(std::move(filePath)) {}

    const QString &filePath() const { return m_filePath; }

    // Seconds into mediaPath where it was left; 0 when it is not kept.
    double positionOf(const QString &mediaPath);
    // Keeps seconds (more than 0) as where mediaPath was left, as the newest position.
    void remember(const QString &mediaPath, double seconds);
    void forget(const QString &mediaPath);

    // Writes the file when a position changed since it was read or last saved (its folder is
    // made when missing). False, with *reason saying why, when it could not be written; the
    // positions stay and a later save tries again.
    bool save(QString *reason = nullptr);
    bool hasUnsavedChanges() const { return !m_changes.empty(); }

    int count();

private:
    struct Entry {
        QString path;
        qint64 milliseconds;
    };
    void load();
    void noteChange(const QString &mediaPath, qint64 milliseconds);
    static std::vector<Entry> readEntries(const QString &filePath);
    // entry last (the newest), its path's older entry gone.
    static void putNewest(std::vector<Entry> &entries, Entry entry);
    static void dropPath(std::vector<Entry> &entries, const QString &mediaPath);
    // The newest kMaxEntries only.
    static void keepNewest(std::vector<Entry> &entries);
    static std::vector<Entry>::iterator find(std::vector<Entry> &entries, const QString &mediaPath);
    std::vector<Entry>::iterator find(const QString &mediaPath) { return find(m_entries, mediaPath); }

    QString m_filePath;
    bool m_loaded = false;
    std::vector<Entry> m_entries;  // left longest ago first
    std::vector<Entry> m_changes;  // since the last save, in order; 0 milliseconds: forgotten
};
