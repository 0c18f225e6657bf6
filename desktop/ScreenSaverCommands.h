// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Keeps screen savers that listen to no bus from starting, through their own commands where
// they are installed (found on PATH; run with arguments, never through a shell):
// - xdg-screensaver: "suspend <window>" while inhibited, "resume <window>" after; it knows the
//   desktop's saver and ends the suspension itself when the window goes;
// - xscreensaver (version 6 takes no suspension from the X server): "xscreensaver-command
//   -deactivate" at once and every kHeartbeatMs, as other players do, which counts as the
//   user's activity.
// Both need the X11 window (its id); with none, only the heartbeat runs. UI thread only.
class ScreenSaverCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int kHeartbeatMs = 30000;

    explicit ScreenSaverCommands(int heartbeatMs = kHeartbeatMs, QObject *parent = nullptr);
    ~ScreenSaverCommands() override;

    // windowId: the X11 window the film plays in, 0 when there is none.
    void setInhibited(bool on, quintptr windowId);
    bool isInhibited() const { return m_on; }

private:
    void deactivateXScreenSaver();
    static void run(const QString &program, const QStringList &arguments);

    bool m_on = false;
    quintptr m_suspendedWindow = 0;
    QTimer m_heartbeat;
};
