// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "FileNames.h"

#include <QUrl>

#include <cstdio>

namespace {

// The local file a file: URL names ("file:///home/a/%EC%98%81%ED%99%94.avi", also with the host
// "localhost"); any other argument, a file: URL of another host, and a file whose name merely
// starts so, is a path as it stands.
QString localPath(const QString &argument)
{
    // Looking at the disk as well lets an existing file named "file:x.avi" win over the URL
    // reading. The prefix test comes first, so ordinary paths never reach fileKind here.
    if (!argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || fileKind(argument) != FileKind::Missing)
        return argument;
    const QUrl url(argument);
    if (!url.isLocalFile())
        return argument;
    const bool local = url.host().isEmpty()
        || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    // Percent-encoded bytes that are no UTF-8 (a CP949 name) are kept as they are.
    return local ? localFileOfUrl(url) : argument;
}

} // namespace

PlayerCommandLine PlayerCommandLine::parse(const QStringList &arguments)
{
    PlayerCommandLine result;
    // Holds until the first "--". After it each argument falls through to the file branch, so "--
    // --help" yields a file named "--help", and so does a second "--".
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            // The first of help, version or a wrong option decides, as parsing stops there:
            // "--version --bad" shows the version. Files already gathered stay in the result.
            result.action = Action::ShowHelp;
            return result;
        } else if (options && argument == QLatin1String("--version")) {
            result.action = Action::ShowVersion;
            return result;
        } else if (options && argument == QLatin1String("--new-instance")) {
            result.newInstance = true;
        } else if (options && argument.startsWith(u'-') && argument.size() > 1) {
            // A lone "-" does not get here because of the size test; it is taken as a file name.
            result.action = Action::Wrong;
            result.wrongOption = argument;
            return result;
        } else {
            // The URL has to become a path first, since absoluteFileName works on file names.
            result.files << absoluteFileName(localPath(argument));
        }
    }
    return result;
}

int answerCommandLine(const PlayerCommandLine &commandLine, const char *name, const char *summary)
{
    switch (commandLine.action) {
    case PlayerCommandLine::Action::ShowHelp:
        std::printf("Usage: %s [OPTION]... [FILE]...\n%s\n\n"
                    "Files named (paths or file: URLs) are added to the play list and the first\n"
                    "of them plays. When %s already runs, they are handed to it instead.\n\n"
                    "  --new-instance  start another %s even when one runs already\n"
                    "  --help          show this help and exit\n"
                    "  --version       show the version and exit\n",
                    name, summary, name, name);
        return 0;
    case PlayerCommandLine::Action::ShowVersion:
        std::printf("%s %s\n", name, ORB_VERSION);
        return 0;
    case PlayerCommandLine::Action::Wrong:
        std::fprintf(stderr, "%s: unknown option '%s'\nTry '%s --help'.\n", name,
                     qUtf8Printable(commandLine.wrongOption), name);
        return 64;
    // Nothing is printed for Run, and its 0 equals that of an answered --help, so a caller must
    // look at the action to tell them apart.
    case PlayerCommandLine::Action::Run:
        break;
    }
    return 0;
}
