// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class DesktopPlayer;
class PlayerActivity;

// The two interfaces of the desktop's media-player protocol (MPRIS 2) over a DesktopPlayer:
// org.mpris.MediaPlayer2 (the program: raise, quit, its names and the files it takes) and
// org.mpris.MediaPlayer2.Player (transport, position, volume, what plays). Every method runs
// the program's own command, as its button or bar does. Both are children of the object
// exported at /org/mpris/MediaPlayer2 (MprisService). UI thread only.

// The program's desktop entry names the MPRIS "Identity" and "DesktopEntry".
struct MprisIdentity {
    QString identity;       // a human-readable name of the program
    QString desktopEntry;   // the desktop entry's name without ".desktop"
};

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    MprisRootAdaptor(QObject *host, DesktopPlayer &player, const MprisIdentity &identity);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return m_identity.identity; }
    QString desktopEntry() const { return m_identity.desktopEntry; }
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    // The media types of the play list's files, as the desktop entries list them.
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    DesktopPlayer &m_player;
    MprisIdentity m_identity;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoNext)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    MprisPlayerAdaptor(QObject *host, DesktopPlayer &player);

    // "Playing", "Paused" or "Stopped", from the control's PlayState.
    QString playbackStatus() const;
    double rate() const { return 1.0; }
    void setRate(double) {}   // the players play at one speed only
    // The open file: its track id, its file name as title, its URL and, once known, its length
    // in microseconds. Only the "no track" id when nothing was opened.
    QVariantMap metadata() const;
    // The volume bar from its lowest (0.0) to full loudness (1.0), in even steps of the bar.
    double volume() const;
    void setVolume(double level);
    qlonglong position() const;   // microseconds
    bool canGoNext() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canControl() const { return true; }

    // The object path naming the open file (the same for the same file), or the "no track" path.
    QDBusObjectPath trackId() const;

    // Run after a seek this interface asked for and announced with Seeked.
    std::function<void()> onSeekAnnounced;

    static double volumeLevel(int volumeBar);
    static int volumeBar(double level);

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Seeks by offset microseconds from the position; past the end plays the next file.
    void Seek(qlonglong offset);
    // Seeks to position microseconds when trackId names the open file and the position lies
    // within it.
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position);
    // Opens a local file (file: URL) as the command line does.
    void OpenUri(const QString &uri);

signals:
    void Seeked(qlonglong position);

private:
    // Moves the position bar to seconds; a seek that came of it is announced.
    void seekTo(double seconds);

    DesktopPlayer &m_player;
};
