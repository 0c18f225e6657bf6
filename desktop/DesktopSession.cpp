// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSession.h"

#include "DesktopPlayer.h"
#include "MediaKeys.h"
#include "MprisService.h"
#include "PlayerActivity.h"
#include "ScreenSaverInhibitor.h"

#include <QDir>
#include <QFileInfo>

// Wires one PlayerActivity to the parts that depend on it: the MPRIS service takes it by
// reference, and its changed signal turns the inhibitor on and off. It is the first member, so it
// is built before them and destroyed after them.
DesktopSession::DesktopSession(const PlayerIdentity &identity, DesktopPlayer &player,
                               const QDBusConnection &bus)
    : m_activity(std::make_unique<PlayerActivity>(player)),
      m_mpris(std::make_unique<MprisService>(identity.program,
                                             MprisIdentity{identity.identity, identity.program},
                                             player, *m_activity, bus)),
      m_inhibitor(std::make_unique<ScreenSaverInhibitor>(identity.program,
                                                         QStringLiteral("Playing a film"), bus)),
      m_mediaKeys(std::make_unique<MediaKeys>(player))
{
    QObject::connect(m_activity.get(), &PlayerActivity::changed, m_inhibitor.get(),
                     [this](const PlayerSnapshot &now) { m_inhibitor->setInhibited(now.showingFilm()); });
    m_inhibitor->setWindow([&player] { return player.mainWindowId(); });
    // The signal reports later changes only, so the state at start is applied here once.
    m_inhibitor->setInhibited(m_activity->snapshot().showingFilm());
}

DesktopSession::~DesktopSession() = default;

QDBusConnection DesktopSession::sessionBus()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A bus counts as present when its address is set or a "bus" entry exists in the runtime
    // directory.
    const bool known = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus"))));
    if (!known)
        return QDBusConnection(QStringLiteral("no session bus"));
    // Reached only when a bus was found, so Qt's shared session connection is opened here at the
    // earliest.
    return QDBusConnection::sessionBus();
}
