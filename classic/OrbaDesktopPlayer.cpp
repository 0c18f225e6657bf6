#include "OrbaDesktopPlayer.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "xMediaPlayer.h"

OrbaDesktopPlayer::OrbaDesktopPlayer(const QString &settingsPath) : m_program(settingsPath) {}

void OrbaDesktopPlayer::openFiles(const QStringList &paths) { m_program.openFiles(paths); }

void OrbaDesktopPlayer::bringToFront()
{
    TfrmORBA &window = *m_program.frmORBA;
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void OrbaDesktopPlayer::closeProgram() { m_program.run(Command::CloseMainWindow); }
void OrbaDesktopPlayer::PlayOrResume() { m_program.run(Command::PlayOrResume); }
void OrbaDesktopPlayer::PausePlayback() { m_program.run(Command::PausePlayback); }
void OrbaDesktopPlayer::StopPlayback() { m_program.run(Command::StopPlayback); }
void OrbaDesktopPlayer::PlayPrevious() { m_program.run(Command::PlayPrevious); }
void OrbaDesktopPlayer::PlayNext() { m_program.run(Command::PlayNext); }

void OrbaDesktopPlayer::movePositionBar(int seconds)
{
    m_program.frmORBA->activeStatusControls()->setPosition(seconds);
}

void OrbaDesktopPlayer::moveVolumeBar(int volume)
{
    m_program.frmORBA->activeStatusControls()->setVolume(volume);
}

int OrbaDesktopPlayer::volumeBarValue() const
{
    return m_program.frmORBA->activeStatusControls()->volume();
}

const MediaPlayer &OrbaDesktopPlayer::player() const { return *m_program.MP; }
bool OrbaDesktopPlayer::showsVideo() const { return m_program.MP->hasVideo(); }
int OrbaDesktopPlayer::playListCount() const { return m_program.playList().count(); }
