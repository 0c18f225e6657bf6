// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

// Keeps the X server's own screen saver, and with it the display's power saving, from starting:
// through the MIT-SCREEN-SAVER extension's suspend where the server has it, and by resetting the
// saver's idle time at once and every half minute (which also serves servers without it). The
// suspension ends with stop() or when the program's X connection closes.
// Does nothing when the program does not run on X11. UI thread only.
class XScreenSaverSuspender : public QObject {
    Q_OBJECT
public:
    static constexpr int kResetIntervalMs = 30000;

    explicit XScreenSaverSuspender(QObject *parent = nullptr);
    ~XScreenSaverSuspender() override;

    void start();
    void stop();
    bool isActive() const { return m_active; }
    // False when there is no X11 connection to do it on.
    static bool available();

private:
    void resetIdleTime();
    void suspend(bool on);

    bool m_active = false;
    QTimer m_reset;
};
