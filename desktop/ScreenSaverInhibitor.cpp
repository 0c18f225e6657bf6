// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSaverInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// Switches the portal, the saver commands and either the ScreenSaver service or the X saver
// together. The service's object paths are tried in order; an error at the last one turns to the X
// saver for good. Answers come later, so their handlers check m_wanted, and m_pending keeps
// setInhibited from starting a second Inhibit meanwhile.
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// The standard object path, then the one older desktops serve it at.
const char *const kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};
constexpr int kPathCount = int(std::size(kPaths));

QDBusMessage screenSaverCall(int pathIndex, const QString &method)
{
    return QDBusMessage::createMethodCall(kService, QString::fromLatin1(kPaths[pathIndex]),
                                          kInterface, method);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString &applicationName, const QString &reason,
                                           const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_applicationName(applicationName), m_reason(reason), m_bus(bus),
      m_useX(!bus.isConnected()), m_portal(reason, bus)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    setInhibited(false);
}

void ScreenSaverInhibitor::setInhibited(bool on)
{
    if (on == m_wanted)
        return;
    m_wanted = on;
    const quintptr window = on && m_windowId ? m_windowId() : 0;
    // The id is written in hex without 0x: window 255 becomes "x11:ff". When turning off, window
    // is 0 and the string empty.
    m_portal.setInhibited(on, window ? QStringLiteral("x11:") + QString::number(window, 16) : QString());
    m_commands.setInhibited(on, window);
    if (!on) {
        release();
        return;
    }
    if (m_useX)
        m_xSaver.start();
    else if (!m_pending && !m_cookie)
        inhibitThroughBus(m_pathIndex);
}

void ScreenSaverInhibitor::inhibitThroughBus(int pathIndex)
{
    QDBusMessage call = screenSaverCall(pathIndex, QStringLiteral("Inhibit"));
    call << m_applicationName << m_reason;
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, pathIndex] {
        watcher->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            // With two paths, an error at index 0 tries index 1 and an error there ends the
            // search. It goes on even after a release.
            if (pathIndex + 1 < kPathCount)
                inhibitThroughBus(pathIndex + 1);
            else
                fallBackToX();
            return;
        }
        // The cookie is handed back at the path that issued it, and the next Inhibit starts there.
        m_pathIndex = pathIndex;
        m_cookie = reply.value();
        // Released while the answer was on its way.
        if (!m_wanted)
            release();
    });
}

void ScreenSaverInhibitor::release()
{
    m_xSaver.stop();
    // Tests whether a cookie is held, not its value, so a cookie of 0 is released too.
    if (!m_cookie)
        return;   // an Inhibit still on its way is released when it answers
    QDBusMessage call = screenSaverCall(m_pathIndex, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    m_cookie.reset();
    m_bus.asyncCall(call);
}

void ScreenSaverInhibitor::fallBackToX()
{
    // Never set back, so later inhibitions skip the bus.
    m_useX = true;
    if (m_wanted)
        m_xSaver.start();
}
