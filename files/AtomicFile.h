// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces the file at path with bytes so that the file is either the old one or the new one,
// whole, whatever happens: a full disk, an I/O error, the program killed half-way.
//
// The bytes go into a new file "<name>.XXXXXX" in the same folder (created when missing), every
// write checked, synced to the disk, and that file then takes the old one's place by rename.
// A link at path is followed: its target is replaced, the link stays. The new file keeps the
// old one's permissions, and its owner and group where the system lets it (as root); a file
// that was not there is made readable and writable by its owner alone (0600), a missing folder
// for it by its owner alone (0700).
// A program killed while writing leaves its new file behind: each write first removes the ones
// left over from earlier writes of this file. A file being written by a running writer is
// locked (flock) and left alone, so two programs writing the same file never lose both.
//
// False on failure, with *reason holding why in the system's words ("No space left on device"),
// and the old file is untouched and no new file is left. Blocks for the writes; any thread.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason = nullptr);
