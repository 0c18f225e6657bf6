// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Keeps the session from going idle (the screen blanking or locking) through the desktop portal,
// where one runs: org.freedesktop.portal.Inhibit's Inhibit with the idle flag on the session
// bus, ended by closing the request it returns. The portal is what a Wayland desktop (and a
// sandboxed program) answers; where none runs the call fails and nothing else happens. The
// calls are asynchronous. The portal ends an inhibition at the latest when the program's bus
// connection closes. UI thread only.
class PortalIdleInhibitor : public QObject {
    Q_OBJECT
public:
    static constexpr uint kIdleFlag = 8;

    PortalIdleInhibitor(const QString &reason, const QDBusConnection &bus, QObject *parent = nullptr);
    ~PortalIdleInhibitor() override;

    // window: "x11:<hex id>" for an X11 window, or empty; the portal may show it as the reason.
    void setInhibited(bool on, const QString &window = QString());
    // The request the portal returned for the inhibition in force; empty when none.
    const QString &requestPath() const { return m_request; }

private:
    void close();

    QString m_reason;
    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_pending = false;
    QString m_request;
};
