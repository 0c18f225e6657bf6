// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MediaPlayer.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <memory>

class MidiPlaybackEngine;
class QPainter;
class QRegion;
class MpvEngine;
class PlaybackEngine;

// The media player control `MP`: a widget that plays a media file and shows its video, with
// the members of MediaPlayer. libmpv plays audio and video behind it (MpvEngine); the picture
// is drawn in software into an image that this widget paints. MIDI files (".mid", ".midi",
// ".rmi", in any letter case) are played by FluidSynth instead (MidiPlaybackEngine), behind the
// same members, with a black picture. Only one of the two plays at a time: opening a file with
// one stops the other, which so gives up the sound device.
//
// It behaves as a control made with these settings, which it always has:
// - AutoStart: writing FileName opens and plays; OnNewStream follows once Duration is known.
// - PlayCount 1, AutoRewind off: a file plays once; at its end OnEndOfStream(0) is raised,
//   PlayState is 0, and CurrentPosition stays at the end.
// - Volume 0 and Mute off at creation.
// - DisplaySize 4: the picture is fitted to the control, aspect kept, with black bars. Nothing
//   open, or a picture not drawn yet: black.
// - A stream without a picture of its own (an audio file, MIDI, a video file with sound only;
//   an audio file's cover art does not count) draws nothing: what lies under the control shows,
//   the program's logo for instance, from its OnNewStream on and while the next file opens,
//   until a stream with a picture comes or Stop. The control stays shown and takes its inputs.
// - No context menu, controls, display, status bar or captions of its own (the caption engine
//   shows the captions; SAMIFileName is only kept).
// - Mouse moves, mouse presses and releases, key presses and context-menu requests over the
//   video are left unhandled, so Qt hands them on to the widget that holds the control, in that
//   widget's coordinates (the holder needs mouse tracking on to see moves without a button).
// - ClickToPlay (on by default): a left click on the video also pauses a playing file and
//   resumes a paused one.
// The control takes the keyboard focus on a click or the tab key.
//
// A file that cannot be opened (missing, not a regular file, not media, corrupt) raises no
// OnNewStream but OnError, with ErrorDescription() saying why (libmpv's own words for what it
// refuses), and leaves the control stopped (PlayState 0), ready for the next FileName.
//
// An ASX playlist (".asx", ".wax", ".wvx"; see readAsxPlaylist) plays the local media it names
// one after the other, relative references taken from the playlist's folder, while FileName
// keeps the playlist's path. Each reference that opens raises its own OnNewStream, and
// Duration, CurrentPosition, seeking and pausing are that reference's; a reference that cannot
// be opened is passed over. OnEndOfStream(0) comes once, when the last reference has played (or
// when the references after the last one that played all fail to open); the list does not
// repeat by itself. A playlist of which no reference opens behaves as a file that cannot be
// opened (OnError). Stop ends the playlist; Play after it starts again from its first reference.
//
// The getters answer at once from the state the engine last reported and from what was just
// asked (a seek or a pause shows at once).
//
// UI thread only. OnNewStream, OnEndOfStream and OnError are raised from the event loop, never
// from inside a member call; a handler may write FileName (play the next file). Do not destroy the control
// from inside one of them.
class xMediaPlayer : public QWidget, public MediaPlayer {
    Q_OBJECT
public:
    // Returns at once; libmpv comes up in the background: it is loaded on a worker thread,
    // started once the program's first window has been put on the screen (at once when no
    // window is waiting, 0.3 s after construction at the latest), and initialised on the UI
    // thread from the event loop (the one blocking call). Until then the members answer from
    // what was asked: a FileName written meanwhile counts as opening (PlayState 2) and opens
    // then, with the volume, mute and pause last asked; Stop forgets it; a seek is ignored, as
    // while any file opens. MIDI files never wait for libmpv. If libmpv cannot be loaded or
    // started, it warns once and behaves as a control on which no file but MIDI opens.
    explicit xMediaPlayer(QWidget *parent = nullptr);
    ~xMediaPlayer() override;

    // Whether the file at path plays through libmpv (every media file but MIDI).
    static bool playsThroughLibmpv(const QString &path);

    QString FileName() const override { return m_fileName; }
    // Within an ASX playlist, the reference opened last (absolute); FileName otherwise.
    QString PlayingMedia() const override { return m_playingList ? m_playingReference : m_fileName; }
    // Stops what plays; an empty path only stops.
    void setFileName(const QString &path) override;
    void setFileNameAt(const QString &path, double startSeconds) override;
    QString SAMIFileName() const override { return m_samiFileName; }
    void setSAMIFileName(const QString &path) override { m_samiFileName = path; }

    double CurrentPosition() const override;
    // An exact seek in the open file; ignored while nothing is loaded.
    void setCurrentPosition(double seconds) override;
    double Duration() const override;
    // 0 stopped or nothing open, 1 paused, 2 playing (also while a file is being opened).
    int PlayState() const override;

    // Kept in -10000..0 (100 dB down to full loudness); the loudness is that many dB down.
    int Volume() const override { return m_volume; }
    void setVolume(int hundredthsDb) override;
    bool Mute() const override { return m_mute; }
    void setMute(bool on) override;

    // Play resumes a paused file; when stopped, it opens FileName again from its start.
    void Play() override;
    void Pause() override;   // a playing (or opening) file
    // Stops and unloads: PlayState 0, CurrentPosition and Duration 0, black. No OnEndOfStream.
    void Stop() override;
    QString ErrorDescription() const override { return m_errorDescription; }

    // True while the open file's picture is shown (false for sound alone and when nothing
    // plays).
    bool hasVideo() const;

    bool ClickToPlay() const { return m_clickToPlay; }
    void setClickToPlay(bool on) { m_clickToPlay = on; }

    // For diagnostics and tests, what the engines apply. libmpv, as it last reported: its
    // volume (0..100, cubic), its mute, and whether it is idle (no file loaded).
    double engineVolume() const;
    bool engineMute() const;
    bool engineIdle() const;
    // The MIDI synthesizer: its gain now, volume and mute applied (0 when muted, and before the
    // first MIDI file), and whether it holds a song (and with it the sound device).
    double midiSynthGain() const;
    bool midiOpen() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startLibmpv();
    void connectEngine(PlaybackEngine &engine);
    PlaybackEngine &engineFor(const QString &path);
    void activate(PlaybackEngine &engine);
    void openMedia(const QString &absolutePath);
    bool openNextReference();
    void endPlaylist();
    void onNewStream();
    void onEndOfStream();
    void onOpenFailed(const QString &reason);
    void queueError(const QString &reason);
    void raiseError(const QString &reason);
    void updateVideoSize();
    void showPicture(bool on);
    bool drawIntoBackBuffer(QPainter &painter, const QRegion &painted);

    std::unique_ptr<MpvEngine> m_mpv;
    std::unique_ptr<MidiPlaybackEngine> m_midi;
    PlaybackEngine *m_active = nullptr;   // the engine of the file open now; never null
    bool m_libmpvMayStart = false;  // starting libmpv would no longer hold up the first window
    bool m_libmpvWanted = false;    // a file has been opened with libmpv
    // While FileName is a playlist: its references not yet opened, and whether one has opened.
    bool m_playingList = false;
    QStringList m_references;
    bool m_referenceOpened = false;
    QString m_playingReference;
    QString m_fileName;
    QString m_samiFileName;
    QString m_errorDescription;
    // Each FileName written and each Stop: an error queued for an older file is dropped.
    quint32 m_fileGeneration = 0;
    double m_startSeconds = 0;  // where the file written to FileName starts
    int m_volume = 0;
    bool m_mute = false;
    bool m_clickToPlay = true;
    bool m_showsPicture = true; // false: the last stream had no picture; draw nothing
    QRect m_drawnArea;   // where the last picture drawn into the back buffer is
};
