// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayerActivity.h"

#include "DesktopPlayer.h"
#include "MediaPlayer.h"

#include <cmath>

namespace {

// A position this far from where playing on would have brought it was sought.
constexpr double kSeekSeconds = 1.5;

} // namespace

PlayerActivity::PlayerActivity(const DesktopPlayer &player, QObject *parent)
    : QObject(parent), m_player(player), m_snapshot(read())
{
    m_position = m_player.player().CurrentPosition();
    m_sinceRead.start();
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PlayerActivity::refresh);
    m_timer.start();
}

PlayerSnapshot PlayerActivity::read() const
{
    const MediaPlayer &control = m_player.player();
    PlayerSnapshot now;
    now.playState = control.PlayState();
    now.video = m_player.showsVideo();
    now.fileName = control.FileName();
    now.duration = control.Duration();
    now.volume = m_player.volumeBarValue();
    now.entries = m_player.playListCount();
    return now;
}

void PlayerActivity::seekAnnounced()
{
    m_position = m_player.player().CurrentPosition();
    m_sinceRead.restart();
}

void PlayerActivity::refresh()
{
    const PlayerSnapshot before = m_snapshot;
    m_snapshot = read();
    const double position = m_player.player().CurrentPosition();
    const double elapsed = m_sinceRead.restart() / 1000.0;

    // Only within one file. Playing moves the position by the time passed; a file still
    // opening (its length not known yet) may not have moved at all.
    const bool sameStream = before.fileName == m_snapshot.fileName && m_snapshot.duration > 0
        && before.playState != 0 && m_snapshot.playState != 0;
    if (sameStream) {
        const double ran = before.playState == 2 ? elapsed : 0.0;
        const double earliest = before.duration > 0 ? m_position + ran : m_position;
        if (position < earliest - kSeekSeconds || position > m_position + ran + kSeekSeconds)
            emit seeked(position);
    }
    m_position = position;
    if (!(m_snapshot == before))
        emit changed(m_snapshot, before);
}
