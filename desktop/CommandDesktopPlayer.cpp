// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandDesktopPlayer.h"

#include "ProgramCore.h"
#include "xMediaPlayer.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// Forwards the desktop's requests to the program it owns: files and commands go to the core,
// window requests to the main window, and questions about playback to the player control.
CommandDesktopPlayer::CommandDesktopPlayer(std::unique_ptr<PlayerProgram> program) : m_program(std::move(program))
{
}

void CommandDesktopPlayer::openFiles(const QStringList &paths)
{
    m_program->core().openFiles(paths);
}

void CommandDesktopPlayer::bringToFront()
{
    QWidget &window = m_program->mainWindow();
    // Clears only the minimised bit, so a window that was maximised or full screen before comes
    // back that way.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

quintptr CommandDesktopPlayer::mainWindowId() const
{
    // Asked without making a native window where there is none yet.
    const QWindow *window = m_program->mainWindow().windowHandle();
    // Elsewhere than on xcb winId is not an X11 window id, so 0 is returned.
    return window && QGuiApplication::platformName() == QLatin1String("xcb") ? quintptr(window->winId()) : 0;
}

void CommandDesktopPlayer::run(Command command)
{
    m_program->core().run(command);
}

const MediaPlayer &CommandDesktopPlayer::player() const
{
    return m_program->control();
}

bool CommandDesktopPlayer::showsVideo() const
{
    return m_program->control().hasVideo();
}

int CommandDesktopPlayer::playListCount() const
{
    return m_program->core().playList().countSoFar();
}
