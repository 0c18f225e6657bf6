// SPDX-License-Identifier: GPL-3.0-or-later
#include "MprisAdaptors.h"

#include "DesktopPlayer.h"
#include "FileNames.h"
#include "MediaPlayer.h"
#include "MediaTypes.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Translates between MPRIS calls and properties and the DesktopPlayer interface. Properties are
// worked out afresh from the player on each read, so no playback state is kept here. Times cross
// the bus in microseconds and are seconds inside; volume is 0.0 to 1.0 outside and -3000 to 0 on
// the bar. Both seeking methods check canSeek and then go through seekTo, which announces the
// result.
constexpr double kMicroseconds = 1e6;
constexpr int kLowestVolume = -3000;
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

} // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject *host, DesktopPlayer &player, const MprisIdentity &identity)
    : QDBusAbstractAdaptor(host), m_player(player), m_identity(identity)
{
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    // The list is one string separated by semicolons; skipping empty parts drops the blank entry
    // that a closing semicolon would leave.
    return QString::fromLatin1(ORB_MEDIA_MIME_TYPES).split(u';', Qt::SkipEmptyParts);
}

void MprisRootAdaptor::Raise() { m_player.bringToFront(); }
void MprisRootAdaptor::Quit() { m_player.run(Command::CloseMainWindow); }

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *host, DesktopPlayer &player)
    : QDBusAbstractAdaptor(host), m_player(player)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    switch (m_player.player().PlayState()) {
    case 2:
        return QStringLiteral("Playing");
    case 1:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

QDBusObjectPath MprisPlayerAdaptor::trackId() const
{
    const QString file = m_player.player().FileName();
    if (file.isEmpty())
        return QDBusObjectPath(kNoTrack);
    // Object paths allow only letters, digits and underscores between slashes, so the file name is
    // hashed rather than used itself. Sixteen hex digits are the first 8 bytes of the SHA-1 sum.
    const QByteArray name = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/Track/t") + QString::fromLatin1(name));
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    QVariantMap data{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())}};
    const MediaPlayer &control = m_player.player();
    if (control.FileName().isEmpty())
        return data;
    data.insert(QStringLiteral("xesam:title"), QFileInfo(control.FileName()).fileName());
    data.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(control.FileName()).toString(QUrl::FullyEncoded));
    // A length of zero or less is left out of the map; 2.5 seconds is given as 2500000.
    if (control.Duration() > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong(std::llround(control.Duration() * kMicroseconds)));
    return data;
}

double MprisPlayerAdaptor::volumeLevel(int volumeBar)
{
    // A bar at -1500 gives 1 - 0.5 = 0.5; values outside the bar's range are held to 0.0 or 1.0.
    return std::clamp(1.0 - double(volumeBar) / kLowestVolume, 0.0, 1.0);
}

int MprisPlayerAdaptor::volumeBar(double level)
{
    // NaN would pass through the clamp and has no defined rounding, so it is taken as full volume.
    if (std::isnan(level))
        level = 1.0;
    // The inverse of volumeLevel: 0.25 gives 0.75 * -3000 = -2250, and 1.0 gives 0.
    return int(std::lround((1.0 - std::clamp(level, 0.0, 1.0)) * kLowestVolume));
}

double MprisPlayerAdaptor::volume() const
{
    return volumeLevel(m_player.volumeBarValue());
}

void MprisPlayerAdaptor::setVolume(double level)
{
    m_player.moveVolumeBar(volumeBar(level));
}

qlonglong MprisPlayerAdaptor::position() const
{
    return qlonglong(std::llround(m_player.player().CurrentPosition() * kMicroseconds));
}

bool MprisPlayerAdaptor::canGoNext() const
{
    // Also read for CanGoPrevious, so both hold as soon as the list has one entry.
    return m_player.playListCount() > 0;
}

bool MprisPlayerAdaptor::canPlay() const
{
    // An open file is enough even when the play list is empty.
    return m_player.playListCount() > 0 || !m_player.player().FileName().isEmpty();
}

bool MprisPlayerAdaptor::canPause() const
{
    return m_player.player().PlayState() != 0;
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_player.player().PlayState() != 0 && m_player.player().Duration() > 0;
}

void MprisPlayerAdaptor::Next() { m_player.run(Command::PlayNext); }
void MprisPlayerAdaptor::Previous() { m_player.run(Command::PlayPrevious); }
void MprisPlayerAdaptor::Pause() { m_player.run(Command::PausePlayback); }
void MprisPlayerAdaptor::Stop() { m_player.run(Command::StopPlayback); }
void MprisPlayerAdaptor::Play() { m_player.run(m_player.playCommand()); }

void MprisPlayerAdaptor::PlayPause()
{
    // PlayState 2 is playing; from any other state the program's own play command decides what
    // happens.
    if (m_player.player().PlayState() == 2)
        m_player.run(Command::PausePlayback);
    else
        m_player.run(m_player.playCommand());
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    if (!canSeek())
        return;
    const MediaPlayer &control = m_player.player();
    const double target = control.CurrentPosition() + double(offset) / kMicroseconds;
    // With 95 of 100 seconds played, an offset of 10000000 aims at 105, so the next file is played
    // instead.
    if (target >= control.Duration()) {
        m_player.run(Command::PlayNext);
        return;
    }
    // An offset reaching back before the start goes to 0.
    seekTo(std::max(target, 0.0));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &track, qlonglong position)
{
    const double target = double(position) / kMicroseconds;
    // A request is dropped, not clamped, when it lies outside the file or names another track. The
    // id is computed from the file open now, so a client still holding the previous file's id
    // cannot move the new one.
    if (!canSeek() || track != trackId() || target < 0 || target > m_player.player().Duration())
        return;
    seekTo(target);
}

void MprisPlayerAdaptor::seekTo(double seconds)
{
    // movePositionBar returns nothing, so whether a seek took place is judged by comparing the
    // control's position before and after it.
    const double before = m_player.player().CurrentPosition();
    // The bar takes whole seconds: 12.6 becomes 13.
    m_player.movePositionBar(int(std::lround(seconds)));
    const double after = m_player.player().CurrentPosition();
    if (after == before)
        return;   // within the bar's 3 seconds of the playing position
    // Announces the position actually reached, which may differ from the one asked for.
    emit Seeked(std::llround(after * kMicroseconds));
    if (onSeekAnnounced)
        onSeekAnnounced();
}

void MprisPlayerAdaptor::OpenUri(const QString &uri)
{
    // Percent-encoded bytes that are no UTF-8 (a CP949 name) are kept as they are.
    const QString path = localFileOfUrl(QUrl(uri));
    // An empty path means there is no local file to open, and the request is ignored.
    if (!path.isEmpty())
        m_player.openFiles({path});
}
