// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a program keeps its settings file.

// The settings file "<program>.INI" of program, in "<configFolder>/<program>/" (whose folder is
// made when the file is first written; IniFile::save does that) for an installed program, and
// for any other when its own folder is neither writable nor already holds the file; otherwise
// in the program's own folder (a program run from its build folder or copied somewhere).
// An installed program never keeps it beside itself, also when that folder is writable, as
// /usr/bin is for root.
QString settingsFilePath(const QString &program, const QString &programFolder,
                         const QString &configFolder);
// The same for the running program: its folder is QCoreApplication::applicationDirPath(),
// configFolder is userConfigFolder(). Needs the application object.
QString settingsFilePath(const QString &program);

// True when program lies in the bin folder of an installation: beside that folder lies
// share/applications/<program>.desktop, the desktop entry every installation of the program
// (cmake --install, the Debian package) puts there and a build folder never has.
bool isInstalledProgram(const QString &program, const QString &programFolder);

// Where a program keeps the positions its films were left at (ResumePositions): with its
// settings file in "<configFolder>/<program>/", in "<stateFolder>/<program>/positions";
// otherwise beside the settings file, as "<program>.positions" (a program run from its build
// folder keeps everything beside itself). program is the settings file's name without ".INI".
QString resumePositionsPath(const QString &settingsPath, const QString &configFolder,
                            const QString &stateFolder);
// The same with userConfigFolder() and userStateFolder().
QString resumePositionsPath(const QString &settingsPath);
// The user's folder for what a program keeps between runs that is neither settings nor
// documents: $XDG_STATE_HOME when it is set to an absolute path, else "~/.local/state".
QString userStateFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it is set to an absolute path, else
// "~/.config".
QString userConfigFolder();
