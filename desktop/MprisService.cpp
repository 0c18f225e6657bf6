// SPDX-License-Identifier: GPL-3.0-or-later
#include "MprisService.h"

#include "PlayerActivity.h"

#include <QCoreApplication>
#include <QDBusMessage>

// Exports the two adaptors on the bus, claims a service name and then relays what PlayerActivity
// reports. Each changed signal carries the new and previous snapshot; announce picks the
// properties affected, reads their values from the player adaptor and hands them to
// propertiesChanged to send. Seeks take a separate route through the Seeked signal. If the bus is
// not connected or the object cannot be registered, nothing is claimed or connected.
MprisService::MprisService(const QString &program, const MprisIdentity &identity,
                           DesktopPlayer &player, PlayerActivity &activity,
                           const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus), m_root(new MprisRootAdaptor(this, player, identity)),
      m_playerAdaptor(new MprisPlayerAdaptor(this, player))
{
    if (!m_bus.isConnected())
        return;
    // The object is exported before a name is requested, so a client that sees the name appear
    // already finds the interfaces there.
    if (!m_bus.registerObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::ExportAdaptors))
        return;
    const QString name = QStringLiteral("org.mpris.MediaPlayer2.") + program;
    // The plain name is tried first; the process id makes the second one distinct for each running
    // copy.
    for (const QString &candidate :
         {name, name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid())}) {
        if (m_bus.registerService(candidate)) {
            m_serviceName = candidate;
            break;
        }
    }
    connect(&activity, &PlayerActivity::changed, this, &MprisService::announce);
    // Tells the watch about a seek the adaptor has already announced itself, while seeks the watch
    // finds come back through its seeked signal below.
    m_playerAdaptor->onSeekAnnounced = [&activity] { activity.seekAnnounced(); };
    connect(&activity, &PlayerActivity::seeked, m_playerAdaptor, [this](double seconds) {
        emit m_playerAdaptor->Seeked(qlonglong(seconds * 1e6));
    });
}

MprisService::~MprisService()
{
    // The name is given up only if one was taken.
    if (!m_serviceName.isEmpty())
        m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

void MprisService::announce(const PlayerSnapshot &now, const PlayerSnapshot &before)
{
    QVariantMap changed;
    // Metadata holds the length as well as the file, so a length that becomes known later sends it
    // again.
    if (now.fileName != before.fileName || now.duration != before.duration)
        changed.insert(QStringLiteral("Metadata"), m_playerAdaptor->metadata());
    if (now.playState != before.playState) {
        changed.insert(QStringLiteral("PlaybackStatus"), m_playerAdaptor->playbackStatus());
        changed.insert(QStringLiteral("CanPause"), m_playerAdaptor->canPause());
    }
    // canSeek depends on both the state and the length, so a change in either sends it.
    if (now.playState != before.playState || now.duration != before.duration)
        changed.insert(QStringLiteral("CanSeek"), m_playerAdaptor->canSeek());
    if (now.volume != before.volume)
        changed.insert(QStringLiteral("Volume"), m_playerAdaptor->volume());
    // CanPlay looks at the open file as well as the entry count, so either change sends this
    // group.
    if (now.entries != before.entries || now.fileName != before.fileName) {
        changed.insert(QStringLiteral("CanGoNext"), m_playerAdaptor->canGoNext());
        changed.insert(QStringLiteral("CanGoPrevious"), m_playerAdaptor->canGoNext());
        changed.insert(QStringLiteral("CanPlay"), m_playerAdaptor->canPlay());
    }
    if (!changed.isEmpty())
        propertiesChanged(QStringLiteral("org.mpris.MediaPlayer2.Player"), changed);
}

void MprisService::propertiesChanged(const QString &interface, const QVariantMap &changed)
{
    // Without a name of its own the player sends no property changes.
    if (m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last argument lists properties changed without giving their values; it is empty because
    // the values are sent along.
    signal << interface << changed << QStringList();
    m_bus.send(signal);
}
