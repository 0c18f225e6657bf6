// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MprisAdaptors.h"

#include <QDBusConnection>
#include <QObject>

struct PlayerSnapshot;

// The player on the session bus as org.mpris.MediaPlayer2.<program> (with ".instance<pid>"
// added when another program holds that name), at /org/mpris/MediaPlayer2, so that the
// desktop's media keys and player controls reach it. Changes the watch sees are announced with
// org.freedesktop.DBus.Properties.PropertiesChanged, and seeks with Seeked.
// Without a connected bus it does nothing. UI thread only.
class MprisService : public QObject {
    Q_OBJECT
public:
    MprisService(const QString &program, const MprisIdentity &identity, DesktopPlayer &player,
                 PlayerActivity &activity, const QDBusConnection &bus, QObject *parent = nullptr);
    ~MprisService() override;

    // The bus name taken; empty when none could be.
    const QString &serviceName() const { return m_serviceName; }

    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";

private:
    void announce(const PlayerSnapshot &now, const PlayerSnapshot &before);
    void propertiesChanged(const QString &interface, const QVariantMap &changed);

    QDBusConnection m_bus;
    QString m_serviceName;
    MprisRootAdaptor *m_root;
    MprisPlayerAdaptor *m_playerAdaptor;
};
