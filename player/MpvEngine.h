// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlaybackEngine.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>

struct mpv_handle;
struct mpv_event;
struct MpvApi;
class SoftwareVideoRenderer;
class DecodingThreadsHook;

// Plays audio and video files with libmpv; the video is drawn by a SoftwareVideoRenderer.
//
// libmpv is set up as an embedded player and nothing more: its own subtitles, on-screen
// display, key and mouse handling and configuration files are off, it never opens a window,
// plays each file once and then idles, and falls back to no sound when there is no sound device.
//
// UI thread only. libmpv comes up in two steps after start(): the library is loaded on a worker
// thread (MpvLibrary), then the libmpv core is made and initialised here on the UI thread, from
// the event loop, the one call here that waits for libmpv. Until then the engine takes every
// call as if libmpv were there: the file last opened (and not stopped since) opens when libmpv
// is up, with the pause, volume, mute and video size last asked; it counts as opening meanwhile
// (playState() 2, or 1 when paused), and a seek is ignored, as while any file is opening.
// After that everything is asynchronous: commands and property writes are queued to libmpv,
// the getters answer from the values libmpv last reported (and from what was just asked, so a
// seek or a pause shows at once), and libmpv's events are drained on the UI thread through a
// queued call from its wakeup callback. If libmpv cannot be loaded or started, the engine warns
// once and every file fails to open (a file waiting to open fails when that is known).
//
// Each file is held paused from its loading until its stream is announced with its length. A
// file so short that libmpv is through with it all the same (its sound fits libmpv's buffer, a
// few tenths of a second) before its length could be asked for is announced with length 0.
class MpvEngine : public QObject, public PlaybackEngine {
    Q_OBJECT
public:
    // Does not start libmpv: start() does. A file opened before then waits for it.
    explicit MpvEngine(QObject *parent = nullptr);
    ~MpvEngine() override;   // frees the render context, then ends the libmpv core (waits for it)

    // Starts bringing libmpv up, in the background; returns at once. Later calls do nothing.
    void start();
    // libmpv is up: loaded, made and initialised.
    bool isValid() const { return m_mpv != nullptr; }
    // start() was called and libmpv is neither up nor known to have failed.
    bool isComingUp() const { return m_phase == Phase::ComingUp; }

    void open(const QString &path, double startSeconds) override;
    void stop() override;
    void setPaused(bool paused) override;
    void seek(double seconds) override;
    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    int playState() const override;
    void setVolume(int hundredthsDb) override;
    void setMute(bool on) override;
    void setVideoSize(QSize devicePixels, qreal devicePixelRatio) override;
    QImage videoFrame() const override;
    bool hasPicture() const override { return m_loaded && m_hasPicture; }
    bool drawVideo(uchar *pixels, qsizetype bytesPerLine, QSize size) override;
    bool hasVideoFrame() const override;
    bool holdsLastPicture() const override { return m_holdingLastPicture; }

    // libmpv's volume (0..100, cubic) and mute as libmpv last reported them: what it applies.
    double reportedVolume() const { return m_reportedVolume; }
    bool reportedMute() const { return m_reportedMute; }
    // libmpv reports that it is idle: no file loaded.
    bool reportedIdle() const { return m_reportedIdle; }

private:
    bool showsVideo() const;
    struct HandleDeleter {
        void operator()(mpv_handle *mpv) const;
    };
    enum class Phase { NotStarted, ComingUp, Up, Failed };

    void comeUp(const MpvApi *api);
    bool createCore();
    void loadFile(const QString &path);
    void sendPause(bool paused);

    static void onWakeupFromMpv(void *self);
    void queueDrain();
    void drain();
    void handle(const mpv_event &event);
    void handleStreamReply(const mpv_event &event);
    void handleCommandReply(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleEndFile(const mpv_event &event);
    void resetStream();
    // Leaves the file open or asked for: later replies about it are ignored, the picture goes.
    void dropCurrentFile();
    // For a failure found inside open(): raised from the event loop.
    void queueOpenFailed(const QString &reason);
    QString errorText(int mpvError) const;
    void setOption(const char *name, const char *value);
    uint64_t tag(int kind) const;

    Phase m_phase = Phase::NotStarted;
    const MpvApi *m_api = nullptr;
    std::unique_ptr<mpv_handle, HandleDeleter> m_mpv;
    std::unique_ptr<SoftwareVideoRenderer> m_renderer;   // destroyed before m_mpv
    std::unique_ptr<DecodingThreadsHook> m_decodingThreads;   // destroyed before m_mpv
    std::atomic<bool> m_drainQueued{false};

    // Each open() and stop() starts a new generation; replies to requests of an older one are
    // stale and dropped.
    uint32_t m_generation = 0;
    bool m_active = false;          // a file is opening, playing or paused
    int64_t m_entryId = -1;         // libmpv's playlist entry of that file, once known
    int64_t m_startedEntryId = -1;  // the entry libmpv started last (file-loaded is for it)
    bool m_loaded = false;
    bool m_announced = false;       // newStream raised for this file
    int m_streamRepliesPending = 0; // answers libmpv owes before the stream is announced
    bool m_hasPicture = false;      // the loaded file's selected video track is a real picture
    bool m_seeking = false;         // a seek is under way: time-pos reports are old
    int m_seekRepliesPending = 0;   // seek commands libmpv has not answered yet
    bool m_paused = false;
    int m_pauseRepliesPending = 0;  // pause writes libmpv has not answered yet
    bool m_videoOut = false;        // libmpv's video output is set up (the file has video)
    bool m_holdingLastPicture = false;  // a file with video ended; the next is not loaded yet
    bool m_lastPictureUndrawn = false;  // and its last picture came too late to be drawn
    // Until libmpv is up: the file to open then, and what was last asked.
    QString m_pendingFile;
    double m_startSeconds = 0;      // where the file opening now starts
    double m_wantedVolume = 100;    // libmpv's scale
    bool m_wantedMute = false;
    QSize m_videoSize{2, 2};
    qreal m_devicePixelRatio = 1.0;
    double m_position = 0;
    double m_duration = 0;
    double m_reportedVolume = 100;
    bool m_reportedMute = false;
    bool m_reportedIdle = true;
};
