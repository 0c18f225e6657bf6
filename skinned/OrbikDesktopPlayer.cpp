#include "OrbikDesktopPlayer.h"

#include "UnitORBIKplay.h"

OrbikDesktopPlayer::OrbikDesktopPlayer(const QString &settingsPath)
    : CommandDesktopPlayer(Command::PlaySelected), m_program(settingsPath)
{
}

QWidget &OrbikDesktopPlayer::mainWindow()
{
    return *m_program.frmorbikplay;
}

// The view moves the control bar's bars as a drag does: their change handlers run.
void OrbikDesktopPlayer::movePositionBar(int seconds)
{
    m_program.view().setPositionBarValue(seconds);
}

void OrbikDesktopPlayer::moveVolumeBar(int volume)
{
    m_program.view().setVolumeBarValue(volume);
}

int OrbikDesktopPlayer::volumeBarValue() const
{
    return m_program.view().volumeBarValue();
}
