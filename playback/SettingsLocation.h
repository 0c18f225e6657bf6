#pragma once

#include <QString>

// Where a program keeps its settings file and finds its default skin.

// The settings file "<program>.INI" of program: in the program's own folder when that folder is
// writable or already holds the file; otherwise, for an installed program, in
// "<configFolder>/<program>/", whose folder is made when the file is first written
// (IniFile::save does that).
QString settingsFilePath(const QString &program, const QString &programFolder,
                         const QString &configFolder);
// The same for the running program: its folder is QCoreApplication::applicationDirPath(),
// configFolder is userConfigFolder(). Needs the application object.
QString settingsFilePath(const QString &program);

// The user's configuration folder: $XDG_CONFIG_HOME when it is set to an absolute path, else
// "~/.config".
QString userConfigFolder();

// "orbik_skins" in programFolder when that folder exists, else the one in the installed data
// folder, programFolder/../share/orbik/orbik_skins.
QString defaultSkinFolder(const QString &programFolder);
// The same for the running program. Needs the application object.
QString defaultSkinFolder();
