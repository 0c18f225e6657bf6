// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// What a player's command line asks for: files to play (as a desktop's "open with" passes
// them), or one of --help and --version, which are answered on standard output.
struct PlayerCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Wrong };
    Action action = Action::Run;
    // Absolute paths, in the order given, names kept exactly (FileNames.h). A file: URL (as some
    // desktops pass files) is taken as the local file it names; a relative path is taken from
    // the current folder.
    QStringList files;
    // --new-instance: start a program of its own even when one runs already.
    bool newInstance = false;
    QString wrongOption; // with Action::Wrong

    // Reads the arguments after the program's name. "--" ends the options; a file name that
    // starts with "-" may follow it.
    static PlayerCommandLine parse(const QStringList &arguments);
};

// Answers --help, --version or a wrong option for the program `name`, described in one line by
// `summary`. Returns the exit status: 0, or 64 for a wrong option.
int answerCommandLine(const PlayerCommandLine &commandLine, const char *name, const char *summary);
