// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayerMain.h"

#include "Application.h"
#include "CommandLine.h"
#include "DesktopPlayer.h"
#include "FileNames.h"
#include "FileNames.h"
#include "KoreanFonts.h"
#include "KoreanTranslations.h"
#include "MpvLibrary.h"
#include "ProgramIcon.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"
#include "xMediaPlayer.h"

#include <QAccessible>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

namespace {

// Hands the files over when a program runs already (also one that began at the same moment and
// so took the socket first). False: this start is the program.
bool handedOver(SingleInstance &instance, const PlayerCommandLine &commandLine)
{
    if (commandLine.newInstance) {
        instance.listen();
        return false;
    }
    if (instance.handOver(commandLine.files))
        return true;
    if (instance.listen())
        return false;
    return instance.handOver(commandLine.files);
}

} // namespace

int runPlayer(int argc, char **argv, const PlayerIdentity &identity, const PlayerFactory &make)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeFileName(argv[i]);  // a file name that is no UTF-8 stays as it is
    const PlayerCommandLine commandLine = PlayerCommandLine::parse(arguments);
    const QByteArray name = identity.program.toUtf8();
    if (commandLine.action != PlayerCommandLine::Action::Run)
        return answerCommandLine(commandLine, name.constData(), identity.summary.toUtf8().constData());

    preferX11Platform();
    if (!canOpenDisplay()) {
        std::fprintf(stderr, "%s: cannot open the display (is DISPLAY set?)\n", name.constData());
        return 1;
    }
    Application app(argc, argv);
    Application::setApplicationName(identity.program);
    if (!identity.displayName.isEmpty())
        Application::setApplicationDisplayName(identity.displayName);
    Application::setApplicationVersion(QStringLiteral(ORB_VERSION));
    Application::setDesktopFileName(identity.program);
    Application::setWindowIcon(programIcon(identity.program));
    installKoreanFontSubstitutes();
    installQtKoreanTranslations();

    // Named files that are not there are not listed; the terminal hears of them.
    for (const QString &path : commandLine.files) {
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Missing || kind == FileKind::Other) {
            std::fprintf(stderr, "%s: %s: %s\n", name.constData(), encodeFileName(path).constData(),
                         kind == FileKind::Missing ? "no such file" : "not a file");
        }
    }

    const QString settingsPath = settingsFilePath(identity.program);
    SingleInstance instance(identity.program, settingsPath);
    if (handedOver(instance, commandLine))
        return 0;

    // A film to play at once: libmpv loads on a thread of its own while the windows are made,
    // not after the first is up, and the film starts sooner. While the dynamic loader works no
    // thread can start and nothing else can load, so what Qt would load or start while the
    // windows are made comes first: its image plugins, and its accessibility bridge with the
    // session bus's thread (the first label would ask for them). With nothing named for libmpv
    // (or only MIDI files), it loads when a film opens.
    if (std::any_of(commandLine.files.cbegin(), commandLine.files.cend(), &xMediaPlayer::playsThroughLibmpv)) {
        QImageReader::supportedImageFormats();
        QAccessible::isActive();
        MpvLibrary::startLoading();
    }

    // The desktop's view of the program goes before the program.
    std::unique_ptr<DesktopPlayer> player;
    std::unique_ptr<DesktopSession> session;
    // Logout, shutdown and Ctrl+C close the program as its close button does: settings written.
    app.closeOnTerminationSignals([&] {
        if (player)
            player->run(Command::CloseMainWindow);
    });
    // A lost X display ends the program at once: its settings are written first.
    app.saveWhenTheDisplayIsLost([&] {
        if (player)
            player->run(Command::INISave);
    });
    return app.run([&] {
        player = make(settingsPath);
        player->openFiles(commandLine.files);
        QObject::connect(&instance, &SingleInstance::filesReceived, &app, [&](const QStringList &files) {
            player->openFiles(files);
            player->bringToFront();
        });
        session = std::make_unique<DesktopSession>(identity, *player, DesktopSession::sessionBus());
    });
}
