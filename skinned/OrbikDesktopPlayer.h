#pragma once

#include "CommandDesktopPlayer.h"
#include "SkinnedProgram.h"

// orbik as the desktop reaches it: the program made on its settings file, its commands (its
// play button opens the current entry again, PlaySelected) and the control bar's position and
// volume bars. UI thread only.
class OrbikDesktopPlayer : public CommandDesktopPlayer {
public:
    explicit OrbikDesktopPlayer(const QString &settingsPath);

    SkinnedProgram &program() { return m_program; }
    const SkinnedProgram &program() const { return m_program; }

    void movePositionBar(int seconds) override;
    void moveVolumeBar(int volume) override;
    int volumeBarValue() const override;

protected:
    PlayerCommands &commands() override { return m_program.commands(); }
    QWidget &mainWindow() override;
    const xMediaPlayer &control() const override { return *m_program.MP; }
    const PlayList &playList() const override { return m_program.playList(); }

private:
    SkinnedProgram m_program;
};
