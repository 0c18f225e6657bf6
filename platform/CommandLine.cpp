#include "CommandLine.h"

#include <QFileInfo>

#include <cstdio>

PlayerCommandLine PlayerCommandLine::parse(const QStringList &arguments)
{
    PlayerCommandLine result;
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            result.action = Action::ShowHelp;
            return result;
        } else if (options && argument == QLatin1String("--version")) {
            result.action = Action::ShowVersion;
            return result;
        } else if (options && argument.startsWith(u'-') && argument.size() > 1) {
            result.action = Action::Wrong;
            result.wrongOption = argument;
            return result;
        } else {
            result.files << QFileInfo(argument).absoluteFilePath();
        }
    }
    return result;
}

int answerCommandLine(const PlayerCommandLine &commandLine, const char *name, const char *summary)
{
    switch (commandLine.action) {
    case PlayerCommandLine::Action::ShowHelp:
        std::printf("Usage: %s [FILE...]\n%s\n\n"
                    "Files named are added to the play list and the first of them plays.\n"
                    "  --help     show this help and exit\n"
                    "  --version  show the version and exit\n",
                    name, summary);
        return 0;
    case PlayerCommandLine::Action::ShowVersion:
        std::printf("%s %s\n", name, ORB_VERSION);
        return 0;
    case PlayerCommandLine::Action::Wrong:
        std::fprintf(stderr, "%s: unknown option '%s'\nTry '%s --help'.\n", name,
                     qUtf8Printable(commandLine.wrongOption), name);
        return 64;
    case PlayerCommandLine::Action::Run:
        break;
    }
    return 0;
}
