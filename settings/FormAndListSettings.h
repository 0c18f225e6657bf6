// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class IniFile;

// The settings both programs keep: the main window's placement (section Form, keys Top, Left,
// InitMax in each program's table of keys) and the play list (section List).

struct FormSettings {
    int Top = 100;
    int Left = 100;
    bool InitMax = false; // the window starts maximised
    // The window's outer size as it was left (restored size when it was maximised); 0 for the
    // design size. A size the window cannot take is bounded by it.
    int Width = 0;
    int Height = 0;
};

// Reads the settings file at path before its keys are written. A missing file is fine. False,
// with *error naming the file, when the file exists but cannot be read: writing it would lose
// its other lines.
bool loadForWriting(IniFile &ini, const QString &path, QString *error);

// The stored play-list entries List0, List1, ... up to ListCount (1 when missing), in index
// order. Missing and empty entries are left out, so a missing file gives no entry. A value
// starting with "file://" is a URL that writePlayListEntries wrote, percent-decoded (left out
// when it decodes to a NUL); any other value is the path as written. Reading costs the size of
// the List section, whatever ListCount says: a huge ListCount stops at the keys that exist, a
// negative one or 0 gives no entry.
QStringList readPlayListEntries(const IniFile &ini);

// Writes ListCount, then List0 ... List(ListCount-1). A path with a line break (CR or LF) is
// stored as its file: URL (fileUrlText), which readPlayListEntries turns back into the path; an
// entry that cannot be written at all (a NUL, a lone surrogate no bytes stand for) is left out,
// and the ones after it move up. Keys beyond the new ListCount stay in the file and are never
// read.
void writePlayListEntries(IniFile &ini, const QStringList &entries);

// ours, followed by the entries of stored that ours lacks, in stored's order, each once: the list
// a program saves when another program on the same settings file saved `stored` meanwhile, so
// that neither one's list overwrites the other's.
QStringList withEntriesStoredMeanwhile(const QStringList &ours, const QStringList &stored);
