#pragma once

#include "FormAndListSettings.h"

#include <QString>
#include <QStringList>

class IniFile;

// The settings file of the classic player: the main window's placement and the play list.
struct ClassicSettings {
    FormSettings Form;
    QStringList List; // the play-list entries in stored order

    // Reads the file at path. A missing or unreadable file, and every missing or malformed
    // value, give the defaults; the file is never changed.
    static ClassicSettings LoadSettings(const QString &path);
    // The same from a settings file already read.
    static ClassicSettings LoadSettings(const IniFile &ini);

    // Writes, into the file at path, Form/Top, Form/Left, Form/InitMax, List/ListCount and
    // List/List0 ... in that order, keeping every other line of the file. The file is replaced
    // whole or not at all. False, with *error naming the file, when the file cannot be written,
    // or when it exists but cannot be read (it is then left alone, so that its other settings
    // are not lost).
    bool INISave(const QString &path, QString *error = nullptr) const;
};
