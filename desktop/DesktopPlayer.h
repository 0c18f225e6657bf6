// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"

#include <QStringList>

class MediaPlayer;

// A running player program as the desktop reaches it: files opened from the file manager or
// handed over by a later start, the desktop's media controls and media keys, and what they show
// of the playing file. Each program supplies one over its own windows and commands (see
// CommandDesktopPlayer); every command is the program's own, the one its button or menu item
// runs. UI thread only.
class DesktopPlayer {
public:
    virtual ~DesktopPlayer() = default;

    // Files from the command line or from a later start: added to the play list as files the
    // user named (PlayList::addNamedFiles); the first of them that was added plays.
    virtual void openFiles(const QStringList &paths) = 0;
    // Brings the main (video) window to the front, restoring it when minimised.
    virtual void bringToFront() = 0;
    // The main (video) window's X11 id; 0 when it has none (not on X11, or not made yet).
    virtual quintptr mainWindowId() const { return 0; }

    // Runs one of the program's commands as its inputs do: the transport commands, and
    // CloseMainWindow (which writes the settings file where the program does so).
    virtual void run(Command command) = 0;
    // The command the program's play button runs (orba resumes a paused file).
    virtual Command playCommand() const = 0;
    // Moves the position bar to `seconds`, as a drag of the bar does; the bar's change handler
    // then seeks (when the bar is 3 seconds or more from the playing position).
    virtual void movePositionBar(int seconds) = 0;
    // Moves the volume bar (-3000..0), as a drag of the bar does; its change handler sets the
    // control's volume.
    virtual void moveVolumeBar(int volume) = 0;
    virtual int volumeBarValue() const = 0;

    // The player control: what is open, its state, position and length.
    virtual const MediaPlayer &player() const = 0;
    // True while the control shows a picture of the open file (false for sound alone).
    virtual bool showsVideo() const = 0;
    // The play-list entries read so far. Asking never reads a stored list that the program
    // reads once its window is on the screen: those entries count from then on.
    virtual int playListCount() const = 0;
};
