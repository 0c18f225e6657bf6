#pragma once

#include "DesktopPlayer.h"

class PlayList;
class PlayerCommands;
class QWidget;
class xMediaPlayer;

// A program as the desktop reaches it, through its own command table: files opened and the
// desktop's commands run as the program's inputs run them (PlayerCommands), its main window
// brought to the front, the player control and play list looked at. The program supplies its
// windows, commands and play command, and its position and volume bars (those the user sees).
// UI thread only.
class CommandDesktopPlayer : public DesktopPlayer {
public:
    explicit CommandDesktopPlayer(Command play) : m_play(play) {}

    void openFiles(const QStringList &paths) override;
    void bringToFront() override;
    void run(Command command) override;
    Command playCommand() const override { return m_play; }
    const MediaPlayer &player() const override;
    bool showsVideo() const override;
    int playListCount() const override;

protected:
    virtual PlayerCommands &commands() = 0;
    virtual QWidget &mainWindow() = 0;
    virtual const xMediaPlayer &control() const = 0;
    virtual const PlayList &playList() const = 0;

private:
    Command m_play;
};
