// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QUrl;

// File names as the system has them. The program holds a path as a QString decoded with
// decodeLossless (LosslessUtf8.h), so a name that is no UTF-8 (CP949 names from old archives)
// survives every step from the command line, a drop or the settings file to open() unchanged.
// Qt's own file classes would turn such a name into U+FFFD: paths that may come from outside are
// looked up and opened through these functions and RegularFile.h. Reentrant.

// The bytes to give the system for path. A string that no bytes decode to (see roundTrips) is
// given as Qt would give it; such a name names no file the program was told about.
QByteArray encodeFileName(const QString &path);
QString decodeFileName(QByteArrayView bytes);

// path made absolute against the current folder (kept exactly, whatever its bytes) and cleaned
// of "." and ".." parts and doubled separators, as QDir::cleanPath does.
QString absoluteFileName(const QString &path);

// path with every link, "." and ".." resolved (realpath), or an empty string when it names
// nothing.
QString canonicalFileName(const QString &path);

// The file name that percent-encoded text stands for ("a%20b.avi" is "a b.avi"), its bytes
// decoded with decodeFileName; an empty string when a byte is NUL ("%00"), which no file name
// can hold: the system would read the name only up to it, another file.
QString percentDecodedFileName(QByteArrayView encoded);

// path as a file: URL, "file://" and every byte of the name percent-encoded except unreserved
// ASCII and "/": text of one line, whatever the name holds, that percentDecodedFileName of the
// part after "file://" turns back into path exactly (a name no bytes stand for, see roundTrips,
// excepted).
QString fileUrlText(const QString &path);

// The local file a URL names (a file: URL's path, percent-decoded as above), or an empty string
// for any other URL and for a path that decodes to a NUL.
QString localFileOfUrl(const QUrl &url);

enum class FileKind {
    Missing,  // nothing there, or it cannot be looked at (a dangling link, no permission)
    Regular,  // a regular file
    Folder,
    Other,    // a pipe, a device, a socket
};
// What path names after following symbolic links.
FileKind fileKind(const QString &path);

// The names in folder (not "." and ".."), in the order the system gives them; empty when it
// cannot be listed. The names are decoded with decodeFileName.
QStringList folderEntries(const QString &folder);
