// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// What tells one version of a file from another without reading it: its device, inode, size
// and modification time. A save that replaces the file (AtomicFile.h) always gives it a new
// inode, so another program's save is seen even within the same clock tick.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at path after following links; one that does not exist when nothing
// is there. Reentrant.
FileStamp fileStampOf(const QString &path);
