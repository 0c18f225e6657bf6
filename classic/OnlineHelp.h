#pragma once

#include <QString>
#include <QUrl>

// Where orba's online help lives.
//
// configured is the value of the key URL in the section Help of the settings file (read, never
// written; empty when absent). A web address (http, https) or a file (a file: URL or an
// absolute path) is taken as it stands; anything else, and an empty value, gives the help page
// shipped with the program: help.html beside the program, or share/orba/help.html beside its
// folder (where the build and an installation put it). Returns an empty URL when neither exists.
QUrl onlineHelpUrl(const QString &configured, const QString &programDir);

class IniFile;
// The same with the value read from the settings file (its Help section's URL key).
QUrl onlineHelpUrl(const IniFile &settings, const QString &programDir);
