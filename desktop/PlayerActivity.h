// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class DesktopPlayer;

// What the desktop shows of a player: the state of its control, the open file and its length,
// whether a picture is shown, the volume bar and the number of play-list entries.
struct PlayerSnapshot {
    int playState = 0;      // 0 stopped or nothing open, 1 paused, 2 playing
    bool video = false;
    QString fileName;
    double duration = 0;    // seconds, 0 until known
    int volume = 0;         // the volume bar, -3000..0
    int entries = 0;

    bool operator==(const PlayerSnapshot &) const = default;
    // Playing with a picture on the screen: the time the screen must not blank.
    bool showingFilm() const { return playState == 2 && video; }
};

// Watches a player for the desktop's sake. The player's state changes by many ways (its own
// buttons, keys, a click on the video, the end of a file, the desktop's controls), so it is
// read a few times a second rather than followed through each of them.
// The player must outlive the watch. UI thread only.
class PlayerActivity : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 250;

    explicit PlayerActivity(const DesktopPlayer &player, QObject *parent = nullptr);

    // The state as last read.
    const PlayerSnapshot &snapshot() const { return m_snapshot; }
    // Reads the player now and signals what changed (the timer calls it too).
    void refresh();
    // The position was just moved on purpose and the move announced by the caller: it is not
    // reported as a seek again.
    void seekAnnounced();

signals:
    void changed(const PlayerSnapshot &now, const PlayerSnapshot &before);
    // The position moved other than by playing on (a seek), to `seconds`.
    void seeked(double seconds);

private:
    PlayerSnapshot read() const;

    const DesktopPlayer &m_player;
    PlayerSnapshot m_snapshot;
    double m_position = 0;
    QElapsedTimer m_sinceRead;
    QTimer m_timer;
};
