/*
 * Forwards the desktop's requests to the commands, window, control and play list that the derived
 * program supplies through its virtual accessors.
 */
#include "CommandDesktopPlayer.h"

#include "PlayList.h"
#include "PlayerCommands.h"
#include "xMediaPlayer.h"

#include <QWidget>

void CommandDesktopPlayer::openFiles(const QStringList &paths)
{
    commands().openFiles(paths);
}

void CommandDesktopPlayer::bringToFront()
{
    QWidget &window = mainWindow();
    // Only the minimised bit is cleared, so a window minimised while maximised comes back
    // maximised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void CommandDesktopPlayer::run(Command command)
{
    commands().run(command);
}

const MediaPlayer &CommandDesktopPlayer::player() const
{
    return control();
}

bool CommandDesktopPlayer::showsVideo() const
{
    return control().hasVideo();
}

int CommandDesktopPlayer::playListCount() const
{
    return playList().countSoFar();
}
