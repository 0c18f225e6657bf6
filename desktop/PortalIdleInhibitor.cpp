// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortalIdleInhibitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

// Sends at most one Inhibit call at a time and keeps the returned request path as the handle for
// ending it. setInhibited records the wanted state first and the reply handler compares against
// it, so a release made while the call is in flight takes effect once the answer comes. A failed
// call leaves no request path, so the next switch to on tries again.
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

PortalIdleInhibitor::PortalIdleInhibitor(const QString &reason, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_reason(reason), m_bus(bus)
{
}

PortalIdleInhibitor::~PortalIdleInhibitor()
{
    setInhibited(false);
}

void PortalIdleInhibitor::setInhibited(bool on, const QString &window)
{
    if (on == m_wanted)
        return;
    m_wanted = on;
    if (!on) {
        close();
        return;
    }
    // Off and on again during one pending call sends nothing new: the answer finds m_wanted true
    // and its request is kept.
    if (!m_bus.isConnected() || m_pending || !m_request.isEmpty())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    call << window << kIdleFlag << QVariantMap{{QStringLiteral("reason"), m_reason}};
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_pending = false;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError())
            return;  // no portal here, or it has no Inhibit: the other ways keep the screen on
        m_request = reply.value().path();
        // Released while the answer was on its way.
        if (!m_wanted)
            close();
    });
}

void PortalIdleInhibitor::close()
{
    if (m_request.isEmpty())
        return;  // an Inhibit still on its way is closed when it answers
    m_bus.asyncCall(QDBusMessage::createMethodCall(kPortal, m_request,
                                                   QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Close")));
    // Cleared without waiting for Close to be answered, so a later setInhibited(true) passes the
    // empty check and asks for a new request.
    m_request.clear();
}
