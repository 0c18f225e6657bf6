// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class DesktopPlayer;

// The keyboard's media keys pressed while one of the program's windows has the keyboard focus.
// A desktop with a media-key service takes them before any window sees them and tells the
// player through MPRIS; on a desktop without one (a bare window manager, a kiosk) they reach
// the focused window as key presses (XF86AudioPlay, XF86AudioPause, XF86AudioStop,
// XF86AudioNext, XF86AudioPrev, XF86AudioMute, XF86AudioRaiseVolume, XF86AudioLowerVolume),
// and this runs what the desktop's player controls would:
//   play, pause, play/pause  pause while playing, else the program's play command
//   stop, next, previous     StopPlayback, PlayNext, PlayPrevious
//   mute                     ToggleMute
//   raise, lower volume      the volume bar kVolumeStep up or down, as a drag of it does
// Watches every window of the application (an application event filter); the key is taken,
// no window sees it. The player must outlive the watch. UI thread only.
class MediaKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int kVolumeStep = 200;  // hundredths of a decibel

    explicit MediaKeys(DesktopPlayer &player, QObject *parent = nullptr);
    ~MediaKeys() override;

    // Runs what the Qt key (Qt::Key_MediaPlay …) does; false for any other key.
    bool press(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesktopPlayer &m_player;
};
