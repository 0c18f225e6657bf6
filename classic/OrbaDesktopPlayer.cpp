#include "OrbaDesktopPlayer.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "xMediaPlayer.h"

#include <QSlider>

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

void OrbaDesktopPlayer::closeProgram() { m_program.frmORBA->btnCloseWindowClick(); }
void OrbaDesktopPlayer::PlayOrResume() { m_program.frmORBA->btnPlayClick(); }
void OrbaDesktopPlayer::PausePlayback() { m_program.frmORBA->btnPauseClick(); }
void OrbaDesktopPlayer::StopPlayback() { m_program.frmORBA->btnStopClick(); }
void OrbaDesktopPlayer::PlayPrevious() { m_program.frmORBA->btnPreClick(); }
void OrbaDesktopPlayer::PlayNext() { m_program.frmORBA->btnNextClick(); }

void OrbaDesktopPlayer::movePositionBar(int seconds)
{
    m_program.frmORBA->activeStatusControls()->trackPlayStatus->setValue(seconds);
}

void OrbaDesktopPlayer::moveVolumeBar(int volume)
{
    m_program.frmORBA->activeStatusControls()->trackSound->setValue(volume);
}

int OrbaDesktopPlayer::volumeBarValue() const
{
    return m_program.frmORBA->activeStatusControls()->trackSound->value();
}

const MediaPlayer &OrbaDesktopPlayer::player() const { return *m_program.MP; }
bool OrbaDesktopPlayer::showsVideo() const { return m_program.MP->hasVideo(); }
int OrbaDesktopPlayer::playListCount() const { return m_program.playList().count(); }
