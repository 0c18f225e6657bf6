// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaKeys.h"

#include "DesktopPlayer.h"
#include "MediaPlayer.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

bool isMediaKey(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaStop:
    case Qt::Key_MediaNext:
    case Qt::Key_MediaPrevious:
    case Qt::Key_VolumeMute:
    case Qt::Key_VolumeUp:
    case Qt::Key_VolumeDown:
        return true;
    default:
        return false;
    }
}

} // namespace

MediaKeys::MediaKeys(DesktopPlayer &player, QObject *parent) : QObject(parent), m_player(player)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MediaKeys::~MediaKeys()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MediaKeys::press(int key)
{
    switch (key) {
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        // Most keyboards have one key for both, sent as "play": it toggles, as in other players.
        m_player.run(m_player.player().PlayState() == 2 ? Command::PausePlayback : m_player.playCommand());
        return true;
    case Qt::Key_MediaStop:
        m_player.run(Command::StopPlayback);
        return true;
    case Qt::Key_MediaNext:
        m_player.run(Command::PlayNext);
        return true;
    case Qt::Key_MediaPrevious:
        m_player.run(Command::PlayPrevious);
        return true;
    case Qt::Key_VolumeMute:
        m_player.run(Command::ToggleMute);
        return true;
    case Qt::Key_VolumeUp:
    case Qt::Key_VolumeDown: {
        const int step = key == Qt::Key_VolumeUp ? kVolumeStep : -kVolumeStep;
        m_player.moveVolumeBar(std::clamp(m_player.volumeBarValue() + step, -3000, 0));
        return true;
    }
    default:
        return false;
    }
}

bool MediaKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A key press goes to the focused widget first and then up to its parents while none takes
    // it: taken here at the first, so it runs once. Held down, a key repeats: the volume keys
    // step on, the others act once.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isMediaKey(key->key()))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // a key press, not a shortcut of some window
            return true;
        }
        const bool volume = key->key() == Qt::Key_VolumeUp || key->key() == Qt::Key_VolumeDown;
        if (!key->isAutoRepeat() || volume)
            press(key->key());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
