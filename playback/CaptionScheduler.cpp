// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionScheduler.h"

#include "CaptionTimeline.h"
#include "MediaPlayer.h"

#include <algorithm>

// Drives captions with a single-shot timer that is armed anew after each step. step() reads the
// position once, shows a slot if the timeline returns one, and passes the same position to arm(),
// which picks the next wait. blank() stops the timer before clearing, so no pending step brings a
// caption back.
CaptionScheduler::CaptionScheduler(const MediaPlayer &player, CaptionTimeline &timeline, ShowSlot show,
                                   QObject *parent)
    : QObject(parent), m_player(player), m_timeline(timeline), m_show(std::move(show))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CaptionScheduler::step);
}

void CaptionScheduler::step()
{
    const double position = m_player.CurrentPosition();
    if (const std::optional<int> slot = m_timeline.CaptionTick(position))
        m_show(*slot);
    arm(position);
}

void CaptionScheduler::blank()
{
    m_timer.stop();
    m_timeline.noteBlanked();
    m_show(0);
}

void CaptionScheduler::arm(double position)
{
    m_timer.stop();
    const std::optional<double> due = m_player.PlayState() == 2 ? m_timeline.nextDueAfter(position)
                                                                 : std::nullopt;
    if (!due) {
        m_stillLooks = 0;
        m_lastLookedAt = -1;
        return;
    }
    const double waitMs = (*due - position) * 1000.0;
    // A caption due in 1000 ms wakes the step after 950; one due in 40 ms is looked at every 4.
    if (waitMs > kWakeEarlyMs + kLookEveryMs) {
        m_stillLooks = 0;
        // The cap keeps the cast within int.
        m_timer.start(static_cast<int>(std::min(waitMs - kWakeEarlyMs, 86400000.0)));
    } else {
        // Close to the due time: look often until the position passes it.
        m_stillLooks = position == m_lastLookedAt ? m_stillLooks + 1 : 0;
        // A changed position resets the count, which restores the short interval.
        m_timer.start(m_stillLooks >= kStalledLooks ? kStalledLookEveryMs : kLookEveryMs);
    }
    m_lastLookedAt = position;
}
