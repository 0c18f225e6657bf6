/*
 * Forwards desktop requests to the program's main window, asking for the active status controls on
 * each call.
 */
#include "OrbaDesktopPlayer.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"

// The base is constructed before m_program, so the overrides that reach into m_program are usable
// only after this constructor.
OrbaDesktopPlayer::OrbaDesktopPlayer(const QString &settingsPath)
    : CommandDesktopPlayer(Command::PlayOrResume), m_program(settingsPath)
{
}

QWidget &OrbaDesktopPlayer::mainWindow()
{
    return *m_program.frmORBA;
}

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
