#pragma once

#include "MediaPlayer.h"

#include <QWidget>

#include <memory>

class MpvEngine;
class PlaybackEngine;

// The media player control `MP`: a widget that plays a media file and shows its video, with
// the members of MediaPlayer. libmpv plays audio and video behind it (MpvEngine); the picture
// is drawn in software into an image that this widget paints.
//
// It behaves as a control made with these settings, which it always has:
// - AutoStart: writing FileName opens and plays; OnNewStream follows once Duration is known.
// - PlayCount 1, AutoRewind off: a file plays once; at its end OnEndOfStream(0) is raised,
//   PlayState is 0, and CurrentPosition stays at the end.
// - Volume 0 and Mute off at creation.
// - DisplaySize 4: the picture is fitted to the control, aspect kept, with black bars. Audio
//   without video, or nothing open: black.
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
// OnNewStream and leaves the control stopped (PlayState 0), ready for the next FileName.
// The getters answer at once from the state the engine last reported and from what was just
// asked (a seek or a pause shows at once).
//
// UI thread only. OnNewStream and OnEndOfStream are raised from the event loop, never from inside
// a member call; a handler may write FileName (play the next file). Do not destroy the control
// from inside one of them.
class xMediaPlayer : public QWidget, public MediaPlayer {
    Q_OBJECT
public:
    // Starts libmpv (the one blocking call, on construction). If libmpv cannot be started, it
    // warns once and behaves as a control on which no file opens.
    explicit xMediaPlayer(QWidget *parent = nullptr);
    ~xMediaPlayer() override;

    QString FileName() const override { return m_fileName; }
    // Stops what plays; an empty path only stops.
    void setFileName(const QString &path) override;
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

    bool ClickToPlay() const { return m_clickToPlay; }
    void setClickToPlay(bool on) { m_clickToPlay = on; }

    // What libmpv reports it applies: its volume (0..100, cubic) and its mute. For diagnostics
    // and tests.
    double engineVolume() const;
    bool engineMute() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PlaybackEngine &engineFor(const QString &path);
    void activate(PlaybackEngine &engine);
    void updateVideoSize();

    std::unique_ptr<MpvEngine> m_mpv;
    PlaybackEngine *m_active = nullptr;   // the engine of the file open now; never null
    QString m_fileName;
    QString m_samiFileName;
    int m_volume = 0;
    bool m_mute = false;
    bool m_clickToPlay = true;
};
