// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesktopPlayer.h"
#include "PlayerProgram.h"

#include <memory>

// A program as the desktop reaches it, through its own command table: files opened and the
// desktop's commands run as the program's inputs run them (its ProgramCore), its main window
// brought to the front, the player control and play list looked at, its play command and the
// position and volume bars the user sees (the program's own: orba's are those of the status bar
// on screen, the overlay's in full-screen mode; orbik moves its control bar's as a drag does).
// Owns the program. UI thread only.
class CommandDesktopPlayer : public DesktopPlayer {
public:
    explicit CommandDesktopPlayer(std::unique_ptr<PlayerProgram> program);

    PlayerProgram &program() { return *m_program; }

    void openFiles(const QStringList &paths) override;
    void bringToFront() override;
    quintptr mainWindowId() const override;
    void run(Command command) override;
    Command playCommand() const override { return m_program->playCommand(); }
    void movePositionBar(int seconds) override { m_program->movePositionBar(seconds); }
    void moveVolumeBar(int volume) override { m_program->moveVolumeBar(volume); }
    int volumeBarValue() const override { return m_program->volumeBarValue(); }
    const MediaPlayer &player() const override;
    bool showsVideo() const override;
    int playListCount() const override;

private:
    std::unique_ptr<PlayerProgram> m_program;
};
