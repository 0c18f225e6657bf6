// SPDX-License-Identifier: GPL-3.0-or-later
#include "MpvEngine.h"

#include "DecodingThreads.h"
#include "DecodingThreadsHook.h"
#include "FileNames.h"
#include "MpvLibrary.h"
#include "SoftwareVideoRenderer.h"
#include "VolumeScale.h"

#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>
#include <clocale>
#include <malloc.h>
#include <utility>

namespace {

// reply_userdata of requests: the kind in the top byte, the generation in the low 32 bits.
enum RequestKind : uint64_t {
    LoadRequest = 1, SeekRequest, DurationRequest, PictureRequest, PauseRequest, OtherRequest,
    PositionRequest
};

// reply_userdata of observed properties.
enum ObservedProperty : uint64_t {
    TimePos = 1, DurationProperty, PauseProperty, VolumeProperty, MuteProperty, VoConfigured, IdleActive
};

RequestKind kindOf(uint64_t tag) { return RequestKind(tag >> 56); }

const QString kNoLibmpv = QStringLiteral("libmpv could not be started");
// libmpv's scaler of the picture to the video panel's size (its zimg-scaler option).
const char *const kVideoScaler = "spline36";
uint32_t generationOf(uint64_t tag) { return uint32_t(tag); }

} // namespace

void MpvEngine::HandleDeleter::operator()(mpv_handle *mpv) const
{
    // A handle exists only once libmpv is loaded.
    MpvLibrary::loadedApi()->terminate_destroy(mpv);
}

MpvEngine::MpvEngine(QObject *parent)
    : QObject(parent)
{
}

void MpvEngine::start()
{
    if (m_phase != Phase::NotStarted)
        return;
    m_phase = Phase::ComingUp;
    MpvLibrary::whenLoaded(this, [this](const MpvApi *api) { comeUp(api); });
    MpvLibrary::startLoading();
}

void MpvEngine::comeUp(const MpvApi *api)
{
    m_api = api;
    const bool up = api && createCore();
    m_phase = up ? Phase::Up : Phase::Failed;

    const QString file = std::exchange(m_pendingFile, QString());
    if (!m_active)
        return;
    if (up) {
        loadFile(file);
        return;
    }
    // The file waiting to open cannot open now.
    resetStream();
    m_active = false;
    if (videoChanged)
        videoChanged();
    if (openFailed)
        openFailed(kNoLibmpv);
}

bool MpvEngine::createCore()
{
    // libmpv refuses to start unless numbers are formatted the C way; QApplication sets the
    // user's locale.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv.reset(m_api->create());
    if (!m_mpv) {
        qWarning("libmpv could not be started; no file will play");
        return false;
    }
    setOption("config", "no");
    setOption("terminal", "no");
    setOption("input-terminal", "no");
    // Keys and the mouse over the video belong to the program, not to libmpv.
    setOption("input-default-bindings", "no");
    setOption("input-builtin-bindings", "no");
    setOption("input-vo-keyboard", "no");
    setOption("input-cursor", "no");
    setOption("osc", "no");
    setOption("osd-level", "0");
    setOption("load-scripts", "no");
    setOption("load-stats-overlay", "no");
    setOption("load-osd-console", "no");
    setOption("load-auto-profiles", "no");
    setOption("ytdl", "no");
    // A media file never makes libmpv open anything else: a text that names other files or
    // addresses (a playlist, an EDL, an HLS or concat list, a reference movie, an archive) is no
    // media file that plays. Followed, a file naming itself recursed until the stack overflowed,
    // one naming an http address reached the network, one naming a pipe waited for ever.
    setOption("access-references", "no");
    // Captions are the caption engine's; libmpv shows none of its own.
    setOption("sid", "no");
    setOption("secondary-sid", "no");
    setOption("sub-auto", "no");
    // Video only through the render context, never in a window of libmpv's own; no cover art
    // of audio files as video.
    setOption("vo", "libmpv");
    setOption("force-window", "no");
    setOption("audio-display", "no");
    setOption("hwdec", "no");
    // Rendering must not wait for each frame's display time: it runs on the UI thread.
    setOption("video-timing-offset", "0");
    // Fewer decoding threads than libavcodec's one per core (up to 16): every frame thread holds
    // its own frames (about 45 MB less at 720p with four) and hands work on at a cost (about 12 %
    // less CPU time decoding). Each file's count is chosen for its video before its decoders are
    // made (DecodingThreadsHook); this one stands where that could not be done.
    setOption("vd-lavc-threads", QByteArray::number(kManyDecodingThreads).constData());
    // Scaling and colour conversion on the rendering thread alone: spread over a pool of
    // threads the same frame costs 20-40 % more CPU time.
    setOption("zimg-threads", "1");
    // The scaler keeps the detail of natural film at every size: softer filters lose brush
    // strokes, grain and fine texture, most of all when the picture is reduced. Against a
    // lanczos reference of a detailed film, bilinear scored 37 dB PSNR and spline16 44.5 dB
    // where spline36 scores 48.9 dB and mpv's own default, lanczos, 49.4 dB; spline36 costs
    // 1-3 % less time in zimg than lanczos.
    setOption("zimg-scaler", kVideoScaler);
    // Decoding a few frames ahead, on a thread of its own, where a key frame would not decode
    // in time (chosen per file, as the threads are; this one stands where that could not be
    // done).
    setOption("vd-queue-enable", "yes");
    setOption("vd-queue-max-samples", QByteArray::number(kDecodeAheadFrames).constData());
    // libmpv's own order of sound outputs without SDL's: SDL only reaches these same systems,
    // and where none has a device it can stall for 0.1 s before giving up.
    setOption("ao", "pipewire,pulse,alsa,jack");
    // With no sound device, play silently instead of failing.
    setOption("audio-fallback-to-null", "yes");
    // Each file plays once, the end is reported, and the player then waits for the next file.
    setOption("keep-open", "no");
    setOption("loop-file", "no");
    setOption("idle", "yes");
    // The volume and mute asked for until now.
    setOption("volume", QByteArray::number(m_wantedVolume, 'f', 6).constData());
    setOption("mute", m_wantedMute ? "yes" : "no");

    // The one call that waits for libmpv.
    if (m_api->initialize(m_mpv.get()) < 0) {
        qWarning("libmpv could not be initialised; no file will play");
        m_mpv.reset();
        return false;
    }
    m_renderer = std::make_unique<SoftwareVideoRenderer>(*m_api, m_mpv.get());
    m_renderer->setTargetSize(m_videoSize, m_devicePixelRatio);
    connect(m_renderer.get(), &SoftwareVideoRenderer::frameReady, this, [this] {
        // libmpv's video output waits (up to 0.2 s) until each new picture has been drawn: one
        // that will not be shown (the file not loaded yet) is drawn at once. A file's last
        // picture may come after its end is reported (decoding runs ahead on a thread of its
        // own): that one is the picture to hold, drawn by the next paint.
        if (m_holdingLastPicture && !m_active)
            m_lastPictureUndrawn = true;
        else if (!showsVideo())
            m_renderer->frame();
        if (videoChanged)
            videoChanged();
    });

    m_api->observe_property(m_mpv.get(), TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    m_api->observe_property(m_mpv.get(), DurationProperty, "duration", MPV_FORMAT_DOUBLE);
    m_api->observe_property(m_mpv.get(), PauseProperty, "pause", MPV_FORMAT_FLAG);
    m_api->observe_property(m_mpv.get(), VolumeProperty, "volume", MPV_FORMAT_DOUBLE);
    m_api->observe_property(m_mpv.get(), MuteProperty, "mute", MPV_FORMAT_FLAG);
    m_api->observe_property(m_mpv.get(), VoConfigured, "vo-configured", MPV_FORMAT_FLAG);
    m_api->observe_property(m_mpv.get(), IdleActive, "idle-active", MPV_FORMAT_FLAG);
    // Before any file is loaded, so that the first is decoded with its own count of threads.
    m_decodingThreads = std::make_unique<DecodingThreadsHook>(*m_api, m_mpv.get());
    m_api->set_wakeup_callback(m_mpv.get(), &MpvEngine::onWakeupFromMpv, this);
    return true;
}

MpvEngine::~MpvEngine()
{
    if (m_mpv)
        m_api->set_wakeup_callback(m_mpv.get(), nullptr, nullptr);
    m_renderer.reset();   // the render context must go before the core
    m_decodingThreads.reset();   // and so must the hook's handle
    m_mpv.reset();
}

void MpvEngine::setOption(const char *name, const char *value)
{
    if (m_api->set_option_string(m_mpv.get(), name, value) < 0)
        qWarning("libmpv: option %s=%s not taken", name, value);
}

uint64_t MpvEngine::tag(int kind) const
{
    return (uint64_t(kind) << 56) | m_generation;
}

void MpvEngine::resetStream()
{
    m_loaded = false;
    m_announced = false;
    m_streamRepliesPending = 0;
    m_hasPicture = false;
    m_seeking = false;
    m_seekRepliesPending = 0;
    m_position = 0;
    m_duration = 0;
    if (m_renderer)
        m_renderer->clear();
}

void MpvEngine::dropCurrentFile()
{
    ++m_generation;
    resetStream();
    m_entryId = -1;
    m_active = false;
    m_pendingFile.clear();
    if (videoChanged)
        videoChanged();
}

void MpvEngine::open(const QString &path, double startSeconds)
{
    m_startSeconds = startSeconds > 0 ? startSeconds : 0;
    dropCurrentFile();
    if (m_phase == Phase::NotStarted || m_phase == Phase::ComingUp) {
        // Opens when libmpv is up.
        m_pendingFile = path;
        m_active = true;
        m_paused = false;
        return;
    }
    if (!m_mpv) {
        queueOpenFailed(kNoLibmpv);
        return;
    }
    // A file always starts playing, also when the one before was paused.
    m_paused = false;
    loadFile(path);
}

void MpvEngine::loadFile(const QString &path)
{
    // The file loads paused and goes on once its stream is announced: a file shorter than the
    // time its events take to reach the UI thread would otherwise be over before its length
    // could be asked for, and so look like one with nothing in it.
    sendPause(true);

    // An argument list, so no character of the path means anything to libmpv's command parser;
    // the path is absolute, so it is never taken for a URL or for standard input.
    // Where the file starts: libmpv's "start" option is taken by each file as it loads, so it
    // is set before every file, to "none" (the start) when none is asked. Requests are handled
    // in order, so the load below sees it.
    const QByteArray start = m_startSeconds > 0 ? QByteArray::number(m_startSeconds, 'f', 3)
                                                : QByteArrayLiteral("none");
    const char *startValue = start.constData();
    m_api->set_property_async(m_mpv.get(), tag(OtherRequest), "start", MPV_FORMAT_STRING, &startValue);
    const QByteArray file = encodeFileName(path);
    const char *command[] = {"loadfile", file.constData(), "replace", nullptr};
    const int sent = m_api->command_async(m_mpv.get(), tag(LoadRequest), command);
    m_active = sent >= 0;
    if (!m_active)
        queueOpenFailed(errorText(sent));
}

void MpvEngine::queueOpenFailed(const QString &reason)
{
    m_holdingLastPicture = false;
    QMetaObject::invokeMethod(this, [this, reason, generation = m_generation] {
        if (generation == m_generation && openFailed)
            openFailed(reason);
    }, Qt::QueuedConnection);
}

QString MpvEngine::errorText(int mpvError) const
{
    return QString::fromUtf8(m_api->error_string(mpvError));
}

void MpvEngine::stop()
{
    const bool wasActive = m_active;
    m_holdingLastPicture = false;
    dropCurrentFile();
    if (m_mpv && wasActive) {
        const char *command[] = {"stop", nullptr};
        m_api->command_async(m_mpv.get(), tag(OtherRequest), command);
    }
}

void MpvEngine::setPaused(bool paused)
{
    if (!m_active)
        return;
    m_paused = paused;
    // Until the stream is announced the file waits paused; the state asked is applied then.
    if (m_mpv && m_announced)
        sendPause(paused);
}

void MpvEngine::sendPause(bool paused)
{
    int flag = paused ? 1 : 0;
    if (m_api->set_property_async(m_mpv.get(), tag(PauseRequest), "pause", MPV_FORMAT_FLAG, &flag) >= 0)
        ++m_pauseRepliesPending;
}

void MpvEngine::seek(double seconds)
{
    if (!m_active || !m_loaded)
        return;
    seconds = std::max(0.0, seconds);
    const QByteArray target = QByteArray::number(seconds, 'f', 3);
    const char *command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    if (m_api->command_async(m_mpv.get(), tag(SeekRequest), command) < 0)
        return;
    m_position = seconds;
    m_seeking = true;
    ++m_seekRepliesPending;
}

int MpvEngine::playState() const
{
    if (!m_active)
        return 0;
    return m_paused ? 1 : 2;
}

void MpvEngine::setVolume(int hundredthsDb)
{
    m_wantedVolume = mpvVolumeForHundredthsDb(hundredthsDb);
    if (!m_mpv)
        return;
    double volume = m_wantedVolume;
    m_api->set_property_async(m_mpv.get(), tag(OtherRequest), "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvEngine::setMute(bool on)
{
    m_wantedMute = on;
    if (!m_mpv)
        return;
    int flag = on ? 1 : 0;
    m_api->set_property_async(m_mpv.get(), tag(OtherRequest), "mute", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::setVideoSize(QSize devicePixels, qreal devicePixelRatio)
{
    m_videoSize = devicePixels;
    m_devicePixelRatio = devicePixelRatio;
    if (m_renderer)
        m_renderer->setTargetSize(devicePixels, devicePixelRatio);
}

bool MpvEngine::showsVideo() const
{
    // libmpv keeps its video output, and its last picture, from one file to the next: only a
    // loaded file with video of its own shows one. Its first picture may come before its video
    // output is reported set up; pictures drawn before the file was loaded were forgotten then.
    return m_renderer && m_active && m_loaded && (m_videoOut || m_renderer->hasFrame());
}

QImage MpvEngine::videoFrame() const
{
    return showsVideo() ? m_renderer->frame() : QImage();
}

bool MpvEngine::hasVideoFrame() const
{
    return showsVideo() && m_renderer->hasFrame();
}

bool MpvEngine::drawVideo(uchar *pixels, qsizetype bytesPerLine, QSize size)
{
    if (showsVideo())
        return m_renderer->drawInto(pixels, bytesPerLine, size);
    // libmpv hands over a file's last picture and reports the file's end at once, often
    // before the paint that would draw it: that picture is the one to hold.
    if (m_holdingLastPicture && std::exchange(m_lastPictureUndrawn, false))
        return m_renderer->drawUndrawnInto(pixels, bytesPerLine, size);
    return false;
}

void MpvEngine::onWakeupFromMpv(void *self)
{
    // On one of libmpv's threads: only a queued call to the UI thread, at most one outstanding.
    static_cast<MpvEngine *>(self)->queueDrain();
}

void MpvEngine::queueDrain()
{
    if (!m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(this, &MpvEngine::drain, Qt::QueuedConnection);
}

void MpvEngine::drain()
{
    m_drainQueued = false;
    // libmpv wakes us only for new events: if a handler throws, the rest must still be drained.
    struct DrainAgainUnlessDone {
        MpvEngine *engine;
        bool done = false;
        ~DrainAgainUnlessDone()
        {
            if (!done)
                engine->queueDrain();
        }
    } guard{this};
    while (m_mpv) {
        const mpv_event *event = m_api->wait_event(m_mpv.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
    guard.done = true;
}

// The handlers below raise callbacks last: a callback may open another file, and may even run a
// nested event loop that drains (and so invalidates) the event being handled.
void MpvEngine::handle(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        handleCommandReply(event);
        break;
    case MPV_EVENT_START_FILE:
        m_startedEntryId = static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (m_active && m_entryId >= 0 && m_startedEntryId == m_entryId && !m_loaded) {
            m_loaded = true;
            m_holdingLastPicture = false;
            // Pictures drawn until now were the file before's.
            m_renderer->clear();
            // The duration property may be reported after this event; ask for it, and for
            // whether a picture was chosen (no video track: the property does not exist; cover
            // art is not a picture), and where it starts (not 0 for a file opened part-way),
            // and announce the stream with the answers.
            m_streamRepliesPending = 3;
            m_api->get_property_async(m_mpv.get(), tag(DurationRequest), "duration", MPV_FORMAT_DOUBLE);
            m_api->get_property_async(m_mpv.get(), tag(PictureRequest),
                                      "current-tracks/video/albumart", MPV_FORMAT_FLAG);
            m_api->get_property_async(m_mpv.get(), tag(PositionRequest), "time-pos", MPV_FORMAT_DOUBLE);
        }
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
        handleStreamReply(event);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (kindOf(event.reply_userdata) == PauseRequest && m_pauseRepliesPending > 0)
            --m_pauseRepliesPending;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // After the last seek's reply, a restart is that seek's (or a later one's) completion.
        if (m_seekRepliesPending == 0)
            m_seeking = false;
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        break;
    default:
        break;
    }
}

void MpvEngine::handleStreamReply(const mpv_event &event)
{
    const RequestKind kind = kindOf(event.reply_userdata);
    if ((kind != DurationRequest && kind != PictureRequest && kind != PositionRequest)
        || generationOf(event.reply_userdata) != m_generation || !m_loaded || m_announced)
        return;
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    if (kind == DurationRequest && event.error >= 0 && property->format == MPV_FORMAT_DOUBLE)
        m_duration = *static_cast<const double *>(property->data);
    // An MP3's first sample may stand a hair before 0 (its encoder's delay).
    if (kind == PositionRequest && event.error >= 0 && property->format == MPV_FORMAT_DOUBLE && !m_seeking)
        m_position = std::max(0.0, *static_cast<const double *>(property->data));
    if (kind == PictureRequest)
        m_hasPicture = event.error >= 0 && property->format == MPV_FORMAT_FLAG
            && *static_cast<const int *>(property->data) == 0;
    if (--m_streamRepliesPending > 0)
        return;
    m_announced = true;
    sendPause(m_paused);
    if (newStream)
        newStream();
}

void MpvEngine::handleCommandReply(const mpv_event &event)
{
    if (generationOf(event.reply_userdata) != m_generation)
        return;
    switch (kindOf(event.reply_userdata)) {
    case LoadRequest: {
        if (event.error < 0) {
            m_holdingLastPicture = false;
            resetStream();
            m_active = false;
            if (videoChanged)
                videoChanged();
            if (openFailed)
                openFailed(errorText(event.error));
            break;
        }
        const mpv_node &result = static_cast<const mpv_event_command *>(event.data)->result;
        if (result.format != MPV_FORMAT_NODE_MAP)
            break;
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0
                && result.u.list->values[i].format == MPV_FORMAT_INT64)
                m_entryId = result.u.list->values[i].u.int64;
        }
        break;
    }
    case SeekRequest:
        if (m_seekRepliesPending > 0)
            --m_seekRepliesPending;
        if (event.error < 0 && m_seekRepliesPending == 0)
            m_seeking = false;
        break;
    default:
        break;
    }
}

void MpvEngine::handlePropertyChange(const mpv_event &event)
{
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    const bool isDouble = property->format == MPV_FORMAT_DOUBLE;
    const bool isFlag = property->format == MPV_FORMAT_FLAG;
    switch (event.reply_userdata) {
    case TimePos:
        if (isDouble && m_loaded && !m_seeking)
            m_position = *static_cast<const double *>(property->data);
        break;
    case DurationProperty:
        if (isDouble && m_loaded)
            m_duration = *static_cast<const double *>(property->data);
        break;
    case PauseProperty:
        // Before its announcement a file is held paused by the engine, not by the user; and
        // until libmpv has taken the pause state last asked, what it reports is older.
        if (isFlag && m_announced && m_pauseRepliesPending == 0)
            m_paused = *static_cast<const int *>(property->data) != 0;
        break;
    case VolumeProperty:
        if (isDouble)
            m_reportedVolume = *static_cast<const double *>(property->data);
        break;
    case MuteProperty:
        if (isFlag)
            m_reportedMute = *static_cast<const int *>(property->data) != 0;
        break;
    case IdleActive:
        if (isFlag)
            m_reportedIdle = *static_cast<const int *>(property->data) != 0;
        break;
    case VoConfigured:
        if (isFlag) {
            m_videoOut = *static_cast<const int *>(property->data) != 0;
            if (videoChanged)
                videoChanged();
        }
        break;
    default:
        break;
    }
}

void MpvEngine::handleEndFile(const mpv_event &event)
{
    const auto *end = static_cast<const mpv_event_end_file *>(event.data);
    // libmpv has freed the file's decoders and most of its demuxer: their pages go back to the
    // system before the next file's come on top of them (malloc keeps freed pages otherwise).
    malloc_trim(0);
    // Files that were replaced or stopped by a later request end silently.
    if (!m_active || end->playlist_entry_id != m_entryId)
        return;

    // A file that played and then broke off also counts as ended, so a play list goes on.
    const bool played = m_loaded;
    const bool ended = played && (end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_ERROR);
    const bool announce = played && !m_announced;
    const double duration = m_duration;

    const uint32_t generation = m_generation;
    // libmpv gives the reason only for a file that broke off with an error; one that ended
    // before it ever loaded played nothing.
    const QString reason = errorText(end->reason == MPV_END_FILE_REASON_ERROR && end->error < 0
                                         ? end->error : MPV_ERROR_NOTHING_TO_PLAY);
    // libmpv draws the last frame and then ends the file at once: that frame stays until the
    // next file is loaded (the program opens it at once), instead of going black right away.
    m_holdingLastPicture = ended && m_videoOut;
    m_lastPictureUndrawn = m_holdingLastPicture && m_renderer->hasUndrawnFrame();
    resetStream();
    m_active = false;
    m_entryId = -1;
    if (ended) {
        // It stays at its end (no rewind).
        m_duration = duration;
        m_position = duration;
    }
    if (videoChanged)
        videoChanged();
    if (announce && newStream)
        newStream();
    if (ended && generation == m_generation && endOfStream)
        endOfStream();
    // It never loaded: not media, corrupt, or not a file libmpv can read.
    if (!played && openFailed) {
        m_holdingLastPicture = false;
        openFailed(reason);
    }
}
