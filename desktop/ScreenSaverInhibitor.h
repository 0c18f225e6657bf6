// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortalIdleInhibitor.h"
#include "ScreenSaverCommands.h"
#include "XScreenSaverSuspender.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Keeps the screen from blanking or locking while asked to. Where the desktop offers the
// org.freedesktop.ScreenSaver service on the session bus, it is asked (Inhibit, and UnInhibit
// with its cookie when done); otherwise, and when it refuses, the X screen saver is suspended
// (XScreenSaverSuspender). Besides, every other way there is here is taken too, since none of
// them reaches every saver: the desktop portal's idle inhibition where a portal runs (Wayland
// desktops, PortalIdleInhibitor), and the commands of savers that listen to no bus,
// xdg-screensaver and xscreensaver 6 (ScreenSaverCommands). The calls are asynchronous: the UI thread never waits on the bus.
// An inhibition ends at the latest when the program ends (the service and the X server forget
// it with the program's connection). UI thread only.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    // applicationName and reason are what the desktop shows of the inhibition. bus is the
    // session bus to ask; one that is not connected leaves only the X screen saver.
    ScreenSaverInhibitor(const QString &applicationName, const QString &reason,
                         const QDBusConnection &bus, QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Which X11 window the film plays in (its id, 0 for none), asked as each inhibition begins:
    // xdg-screensaver and the portal are told it.
    void setWindow(std::function<quintptr()> windowId) { m_windowId = std::move(windowId); }

    void setInhibited(bool on);
    bool isInhibited() const { return m_wanted; }
    // True once the desktop's service is known to be missing or to refuse, so the X screen
    // saver is used instead.
    bool usesXScreenSaver() const { return m_useX; }

private:
    void inhibitThroughBus(int pathIndex);
    void release();
    void fallBackToX();

    QString m_applicationName;
    QString m_reason;
    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_useX = false;
    bool m_pending = false;   // an Inhibit call awaits its answer
    int m_pathIndex = 0;      // which object path answered
    std::optional<uint> m_cookie;
    XScreenSaverSuspender m_xSaver;
    PortalIdleInhibitor m_portal;
    ScreenSaverCommands m_commands;
    std::function<quintptr()> m_windowId;
};
