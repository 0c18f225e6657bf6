// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

#include <memory>

class DesktopPlayer;
class MediaKeys;
class MprisService;
class PlayerActivity;
class ScreenSaverInhibitor;

// How one player program is known: to the shell (binary, settings file, desktop entry, icon and
// bus names, all `program`) and to the user (its --help line, its application display name, the
// name the desktop's player controls show).
struct PlayerIdentity {
    QString program;          // "orba"
    QString summary;          // one line for --help
    QString displayName;      // the application's display name; empty for none of its own
    QString identity;         // the name shown by the desktop's player controls
};

// A running player's part in the desktop session: its media keys and player controls (MPRIS on
// the session bus, when bus is connected; the keys also as key presses to its windows, where no
// service of the desktop takes them) and no screen blanking while it plays a film (the
// desktop's screen saver service, else the X screen saver). The player must outlive it.
// UI thread only.
class DesktopSession {
public:
    DesktopSession(const PlayerIdentity &identity, DesktopPlayer &player, const QDBusConnection &bus);
    ~DesktopSession();

    PlayerActivity &activity() { return *m_activity; }
    MprisService &mpris() { return *m_mpris; }
    ScreenSaverInhibitor &inhibitor() { return *m_inhibitor; }

    // The session bus when the desktop has one; a connection that is not connected when there
    // is none (rather than letting the bus library start a bus of its own).
    static QDBusConnection sessionBus();

private:
    std::unique_ptr<PlayerActivity> m_activity;
    std::unique_ptr<MprisService> m_mpris;
    std::unique_ptr<ScreenSaverInhibitor> m_inhibitor;
    std::unique_ptr<MediaKeys> m_mediaKeys;
};
