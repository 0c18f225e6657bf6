// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormAndListSettings.h"

#include <QString>
#include <QStringList>

class IniFile;

// The settings file of the classic player: the main window's placement, the play list and
// whether the captions are outlined.
struct ClassicSettings {
    FormSettings Form;
    QStringList List; // the play-list entries in stored order
    bool CaptionOutline = true;

    // Reads the file at path. A missing or unreadable file, and every missing or malformed
    // value, give the defaults; the file is never changed.
    static ClassicSettings LoadSettings(const QString &path);
    // The same from a settings file already read.
    static ClassicSettings LoadSettings(const IniFile &ini);
    // The same, all but List (left empty): a long stored list is read later with
    // readPlayListEntries(ini), once the window is on the screen.
    static ClassicSettings readAllButList(const IniFile &ini);

    // Writes, into the file at path, Form/Top, Form/Left, Form/Width, Form/Height, Form/InitMax, List/ListCount,
    // List/List0 ... and Caption/CaptionOutline in that order, keeping every other line of the
    // file. Failure as saveSettings: false, with *error naming the file, when the file cannot be
    // written, or when it exists but cannot be read (it is then left alone).
    bool INISave(const QString &path, QString *error = nullptr) const;
};
