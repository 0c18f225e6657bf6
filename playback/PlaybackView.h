// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the playback operations show and read on a program's windows: its position and volume
// bars, time and file-name labels, caption window, player control and status line. Each program
// implements it over its own windows (the classic player picks the main window's or the
// full-screen overlay's controls by its full-screen flag), and tests implement it to look on.
//
// Setting a bar's value behaves like the program's bar: when the value really changes, the bar's
// change handler (SeekTo, SetVolume) runs before the setter returns. Giving a bar its range never
// runs the handler, also where the value has to move into the new range.
class PlaybackView {
public:
    virtual ~PlaybackView() = default;

    // Position bar: whole seconds from 0 to its maximum. A new maximum is a new stream's: the bar
    // goes to 0, its start, without running its change handler.
    virtual void setPositionBarMaximum(int seconds) = 0;
    virtual void setPositionBarValue(int seconds) = 0;
    virtual int positionBarValue() const = 0;

    // Volume bar: the control's Volume, -3000..0.
    virtual void setVolumeBarValue(int volume) = 0;
    virtual int volumeBarValue() const = 0;
    // After SetVolume has given the control the bar's value: a program with a second volume bar
    // brings that one to the same value.
    virtual void mirrorVolume(int volume) { (void)volume; }

    virtual void setTimeText(const QString &text) = 0;
    virtual void setFileNameText(const QString &path) = 0;

    virtual void setPlayerVisible(bool visible) = 0;
    // A new stream begins: the program hides what stands in for the video (its logo).
    virtual void hideLogo() {}
    // A new stream began: the program fits the control to its video area, if it has to.
    virtual void fitPlayer() {}

    virtual void setCaptionWindowVisible(bool visible) = 0;
    virtual void setCaptionText(const QString &text) = 0;
    // Places the caption window against the video before a new stream's captions are read,
    // where the program does that.
    virtual void placeCaptionWindow() {}

    // The last status text of an operation; programs without a status line ignore it.
    virtual void showStatus(const QString &text) { (void)text; }
    // A sync command changed the caption timing: what it did, and the total offset now
    // ("자막 싱크 +0.3초"). On the status line unless the program shows it elsewhere.
    virtual void showSyncOffset(const QString &commandText, const QString &totalText)
    {
        showStatus(commandText + QStringLiteral(" (") + totalText + u')');
    }
    // That the file opening now starts where it was left ("이어보기 1:05"), where the user
    // looks for the playing file: the status line unless the program shows it elsewhere.
    virtual void showResumed(const QString &text) { showStatus(text); }
    // A short message of a longer operation (the automatic sync's progress and outcome): on the
    // status line unless the program shows it elsewhere.
    virtual void showNotice(const QString &text) { showStatus(text); }
    // Which file could not be played and why, where the user looks for the playing file: the
    // status line unless the program shows it elsewhere.
    virtual void showPlaybackError(const QString &message) { showStatus(message); }

    // Mute state as the program shows it: the skinned player's check mark on its mute menu
    // item, the classic player's speaker buttons (true: the "sound off" button is shown).
    virtual void showMuted(bool muted) = 0;
    virtual bool shownMuted() const = 0;
};
