// orba, the classic player.

#include "Application.h"
#include "ClassicProgram.h"
#include "CommandLine.h"
#include "KoreanFonts.h"
#include "SettingsLocation.h"

#include <QStringList>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const PlayerCommandLine commandLine = PlayerCommandLine::parse(arguments);
    if (commandLine.action != PlayerCommandLine::Action::Run)
        return answerCommandLine(commandLine, "orba", "orba, a media player with Korean captions.");

    preferX11Platform();
    if (!canOpenDisplay()) {
        std::fprintf(stderr, "orba: cannot open the display (is DISPLAY set?)\n");
        return 1;
    }
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("orba"));
    Application::setApplicationDisplayName(QStringLiteral("KELVO2"));
    Application::setApplicationVersion(QStringLiteral(ORB_VERSION));
    installKoreanFontSubstitutes();

    std::unique_ptr<ClassicProgram> program;
    return app.run([&] {
        program = std::make_unique<ClassicProgram>(settingsFilePath(QStringLiteral("orba")));
        program->openFiles(commandLine.files);
    });
}
