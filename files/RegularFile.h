// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that came from outside (a caption file, a play list, a MIDI file, a settings
// file, a skin) so that nothing it may be can hang the program or exhaust its memory:
// - only a regular file is read, after following symbolic links: a pipe would block, a device
//   (/dev/zero, /dev/urandom) would never end, a folder cannot be read. The path is looked at
//   before it is opened, it is opened without blocking, and the opened descriptor is checked
//   again, so a file swapped for a pipe in between is refused too;
// - the file is read up to the size it had when opened: a file that grows meanwhile is not
//   followed;
// - a file larger than the limit is refused, or only its first `limit` bytes are read, as the
//   caller asks;
// - a failure to get the memory is a failure like the others, never an exception.
// Reentrant; may run on any thread.

struct FileRead {
    enum class Status {
        Read,         // bytes holds the file (or its first `limit` bytes when asked so)
        Missing,      // no such file (nothing there, or a dangling link)
        NotRegular,   // a folder, a pipe, a device or a socket
        TooLarge,     // larger than the limit, and the caller refuses such files
        Failed,       // the system refused to open or read it: no permission, an I/O error …
        OutOfMemory,  // no memory for its bytes
    };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why it was not read, for a message ("No such file or directory", "it is not a regular
    // file", "it is larger than 64 MB", the system's reason); empty when read.
    QString reason;

    bool ok() const { return status == Status::Read; }
};

enum class OverLimit {
    Refuse,     // a larger file is not read: TooLarge
    ReadStart,  // its first `limit` bytes are read
};

FileRead readRegularFile(const QString &path, qint64 limit, OverLimit overLimit = OverLimit::Refuse);

// "64 MB", "1 KB", "100 bytes": how the reasons above write a limit.
QString sizeText(qint64 bytes);
