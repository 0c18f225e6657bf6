// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class CaptionTimeline;
class MediaPlayer;

// Puts the caption in effect on screen when it falls due, whatever the display tick: each step
// shows the caption in effect at the playing position and arms the next step for the next due
// time. The reported position moves with the frames shown, so it may stand up to a frame behind
// the film: the step wakes a little before the due time and then looks every few milliseconds
// until the position has passed it. While the film is paused or stopped nothing is armed.
//
// Runs on the UI thread. Player and timeline must outlive it.
class CaptionScheduler : public QObject {
    Q_OBJECT
public:
    // `show` writes the text of the slot it is given into the caption window.
    using ShowSlot = std::function<void(int slot)>;

    CaptionScheduler(const MediaPlayer &player, CaptionTimeline &timeline, ShowSlot show,
                     QObject *parent = nullptr);

    // Shows the caption in effect now and arms the next step. Run after anything that moves the
    // position or the due times, or starts or stops the clock: a new stream, a seek, pause,
    // resume, a sync change (and the display tick, which only makes it surer).
    void step();

    // Blanks the caption window at once and arms nothing (playback stopped).
    void blank();

    // Milliseconds until the armed step, -1 when none is armed.
    int armedInMs() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

    static constexpr int kWakeEarlyMs = 50;    // more than a frame at 24 frames a second
    static constexpr int kLookEveryMs = 4;
    // A position that has not moved for this many looks belongs to a stalled film: look less often.
    static constexpr int kStalledLooks = 25;
    static constexpr int kStalledLookEveryMs = 50;

private:
    void arm(double position);

    const MediaPlayer &m_player;
    CaptionTimeline &m_timeline;
    ShowSlot m_show;
    QTimer m_timer;
    double m_lastLookedAt = -1;
    int m_stillLooks = 0;
};
