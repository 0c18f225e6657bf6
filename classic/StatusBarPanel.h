// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassicWidgets.h"
#include "Command.h"

class QLabel;
class QSlider;
class QToolButton;

// The status panel `panelStatus` of the main window, and its likeness on the full-screen overlay
// status bar: the position bar trackPlayStatus, the five transport buttons btnPre … btnNext, the
// labels lblFileName and lblTime, the two speaker buttons btnSpeker and btnSpekerDis (one of
// them shown at a time) and the volume bar trackSound.
//
// A view: the playback operations write it through its setters; its controls ask the handler it
// is made with for their commands (the transport buttons PlayPrevious, PlayOrResume, PausePlayback, StopPlayback,
// PlayNext; either speaker button ToggleMute; the position bar SeekTo and the volume bar
// SetVolume whenever their value changes, by the user or by a setter). UI thread only.
class StatusBarPanel : public Panel {
    Q_OBJECT
public:
    StatusBarPanel(QWidget *parent, CommandHandler run);

    static constexpr int designHeight = 46;

    // Gives the panel the width and lays out what follows it: the position bar 12 narrower,
    // the speaker buttons at width - 93, the volume bar 24 to their right; the time label
    // runs up to the speaker buttons.
    void layoutToWidth(int width);
    // The least width at which every control is seen, the time label with room for the
    // longest time it shows ("Time: 120.00/120.00").
    int smallestWidth() const;

    // The position bar counts whole seconds, 0 ... 0 until a stream sets its maximum. A new
    // maximum puts the bar at 0 without asking for a seek.
    void setPositionMaximum(int seconds);
    void setPosition(int seconds);
    int position() const;
    // The volume bar: the control's volume, -3000 (quietest) to 0.
    void setVolume(int volume);
    int volume() const;
    void setTimeText(const QString &text);
    // Shows a file's path (or a line naming one) in lblFileName, shortened at the left to the
    // label's room, with the whole text as its tool tip. The label's text is the shortened one.
    void setFileName(const QString &path);
    // Muted: the "sound on" speaker button shows in place of the "mute" one.
    void showMuted(bool muted);
    bool shownMuted() const;

private:
    QSlider *m_position;
    QLabel *m_fileName;
    QLabel *m_time;
    QToolButton *m_speaker;
    QToolButton *m_speakerMuted;
    QSlider *m_volume;
};
