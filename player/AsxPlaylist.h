// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Reads an ASX playlist (".asx"; ".wax" and ".wvx" are the same format) and returns the local
// media files it names, in play order, as absolute paths.
//
// Each <ENTRY> plays one media: the first of its <REF HREF="…"> that names an existing local file
// (the later REFs of an entry are its fall-backs). A REF outside any entry counts as an entry of
// its own. An <ENTRYREF HREF="…">, and a REF that names another playlist, is replaced by that
// playlist's media (nested at most eight deep; a playlist already being read is not read again).
//
// Lenient, as real playlists need: element and attribute names in any letter case; values in
// either quote or none; unescaped "&"; missing end tags; Windows "\" separators; "file:" URLs
// (percent-encoded, empty host or "localhost"). Relative references are resolved against the
// playlist's folder; when the named file does not exist, its percent-decoded name (a relative
// URL) is tried, and a file in the same folder whose name differs only in letter case is taken. Dropped: network references (http, mms, rtsp,
// any other scheme, UNC paths), Windows drive paths, and references to files that do not
// exist — this player plays local files and never fetches anything. Comments count for nothing.
// The text is UTF-8 or UTF-16 (by byte-order mark) when it is that, else the Korean code page.
//
// A missing, unreadable or empty file, one without an <ASX> element, or binary garbage gives an
// empty list. Only regular files are read, never blocking (RegularFile.h); a reference to a pipe
// or a device names nothing. The work is bounded whatever the files hold: only the first MiB of
// a file is read, and one read, nested playlists included, looks at 10,000 references and reads
// 16 MiB at most (what was found until then is the list). Reentrant; it reads files and nothing
// else.
QStringList readAsxPlaylist(const QString &path);

// Reads playlist text held in memory as readAsxPlaylist would read it from the file at path (its
// references resolved against path's folder, nested playlists read from their files).
QStringList parseAsxPlaylist(const QByteArray &bytes, const QString &path);

// True for the file names readAsxPlaylist is meant for: ".asx", ".wax", ".wvx" in any case.
bool isAsxPlaylistPath(const QString &path);
