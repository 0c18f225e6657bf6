// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

class IniFile;

// Where a program's online help lives, and opening it.
//
// configured is the value of the key URL in the section Help of the settings file (read, never
// written; empty when absent). A web address (http, https) or a file (a file: URL or an
// absolute path) is taken as it stands; anything else, and an empty value, gives the help page
// shipped with the program: help.html beside the program, or share/<helpFolder>/help.html
// beside its folder (where the build and an installation put it; helpFolder is the program's
// own, "orba" for orba). Returns an empty URL when neither exists.
QUrl onlineHelpUrl(const QString &configured, const QString &programDir, const QString &helpFolder);
// The same with the value read from the settings file (its Help section's URL key).
QUrl onlineHelpUrl(const IniFile &settings, const QString &programDir, const QString &helpFolder);

// Opens the page through the desktop's URL handler, never a shell; the program does not wait
// for it, and an empty URL or a handler that fails shows nothing.
void openOnlineHelp(const QUrl &url);
