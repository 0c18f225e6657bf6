#pragma once

#include "ClassicProgram.h"
#include "CommandDesktopPlayer.h"

// orba as the desktop reaches it: the program made on its settings file, its commands (Play
// resumes a paused file) and the status bar's position and volume bars that are on screen (the
// overlay status bar's while in full-screen mode, as the user sees them). UI thread only.
class OrbaDesktopPlayer : public CommandDesktopPlayer {
public:
    explicit OrbaDesktopPlayer(const QString &settingsPath);

    ClassicProgram &program() { return m_program; }

    void movePositionBar(int seconds) override;
    void moveVolumeBar(int volume) override;
    int volumeBarValue() const override;

protected:
    PlayerCommands &commands() override { return m_program.commands(); }
    QWidget &mainWindow() override;
    const xMediaPlayer &control() const override { return *m_program.MP; }
    const PlayList &playList() const override { return m_program.playList(); }

private:
    ClassicProgram m_program;
};
