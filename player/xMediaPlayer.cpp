// SPDX-License-Identifier: GPL-3.0-or-later
#include "xMediaPlayer.h"

#include "AfterFirstExpose.h"
#include "AsxPlaylist.h"
#include "FileNames.h"
#include "MidiPlaybackEngine.h"
#include "MpvEngine.h"
#include "MpvLibrary.h"
#include "VolumeScale.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>

#include <cerrno>
#include <cmath>

namespace {

// A control whose program shows no window soon still gets libmpv for its first file.
constexpr int kLatestLibmpvStartMs = 300;

const QString kNothingInThePlaylist = QStringLiteral("the playlist names no file that can be played");

// Why a path that is no regular file cannot be played, as the system words it.
QString notARegularFileReason(FileKind kind)
{
    if (kind == FileKind::Missing)
        return qt_error_string(ENOENT);
    if (kind == FileKind::Folder)
        return qt_error_string(EISDIR);
    return QStringLiteral("not a regular file");
}

bool isMidiPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const char *midi : {"mid", "midi", "rmi"}) {
        if (suffix.compare(QLatin1String(midi), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

xMediaPlayer::xMediaPlayer(QWidget *parent)
    : QWidget(parent)
    , m_mpv(std::make_unique<MpvEngine>())
    , m_midi(std::make_unique<MidiPlaybackEngine>())
{
    // Moves without a button are delivered here, and so handed on to the holder.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);

    connectEngine(*m_mpv);
    connectEngine(*m_midi);
    m_mpv->setVolume(m_volume);
    m_mpv->setMute(m_mute);
    m_active = m_mpv.get();
    updateVideoSize();
    startLibmpv();
}

void xMediaPlayer::startLibmpv()
{
    // Loading libmpv keeps the dynamic loader busy for about 0.1 s, and Qt loads plugins of its
    // own while it puts up the first window: the first control waits for that picture
    // (measured: started at once, the first window came 15-20 ms later). A control made once
    // libmpv is loaded, or while no window is there to wait for, need not wait.
    // libmpv and the libraries it brings take about 35 MB: they are loaded only once a file is
    // for libmpv to play, not while the program sits with nothing to play.
    if (MpvLibrary::loadedApi() || QGuiApplication::topLevelWindows().isEmpty()) {
        m_libmpvMayStart = true;
        return;
    }
    callAfterFirstExpose(this, kLatestLibmpvStartMs, [this] {
        m_libmpvMayStart = true;
        if (m_libmpvWanted)
            m_mpv->start();
    });
}

xMediaPlayer::~xMediaPlayer() = default;

bool xMediaPlayer::playsThroughLibmpv(const QString &path)
{
    return !isMidiPath(path);
}

void xMediaPlayer::connectEngine(PlaybackEngine &engine)
{
    // Only the engine of the file open now speaks for the control.
    engine.newStream = [this, &engine] {
        if (&engine == m_active)
            onNewStream();
    };
    engine.endOfStream = [this, &engine] {
        if (&engine == m_active)
            onEndOfStream();
    };
    engine.openFailed = [this, &engine](const QString &reason) {
        if (&engine == m_active)
            onOpenFailed(reason);
    };
    engine.videoChanged = [this, &engine] {
        if (&engine != m_active)
            return;
        update();
        // The picture is drawn when painted, and libmpv waits for that: where no paint comes
        // (a hidden or minimised window, a stream drawn as nothing), it is drawn now.
        const QWindow *shownIn = window()->windowHandle();
        if (!isVisible() || !m_showsPicture || !shownIn || !shownIn->isExposed())
            engine.videoFrame();
    };
}

PlaybackEngine &xMediaPlayer::engineFor(const QString &path)
{
    // libmpv has no MIDI decoder. activate() gives the chosen engine the volume, mute and
    // video size.
    if (isMidiPath(path))
        return *m_midi;
    return *m_mpv;
}

void xMediaPlayer::activate(PlaybackEngine &engine)
{
    if (m_active == &engine)
        return;
    m_active->stop();
    m_active = &engine;
    engine.setVolume(m_volume);
    engine.setMute(m_mute);
    updateVideoSize();
    update();
}

void xMediaPlayer::setFileName(const QString &path)
{
    setFileNameAt(path, 0);
}

void xMediaPlayer::setFileNameAt(const QString &path, double startSeconds)
{
    m_startSeconds = std::isfinite(startSeconds) && startSeconds > 0 ? startSeconds : 0;
    m_fileName = path;
    m_errorDescription.clear();
    ++m_fileGeneration;
    endPlaylist();
    if (path.isEmpty()) {
        m_active->stop();
        showPicture(true);
        return;
    }
    if (const FileKind kind = fileKind(path); kind != FileKind::Regular) {
        m_active->stop();
        showPicture(true);
        queueError(notARegularFileReason(kind));
        return;
    }
    if (isAsxPlaylistPath(path)) {
        m_startSeconds = 0;
        m_playingList = true;
        m_references = readAsxPlaylist(absoluteFileName(path));
        if (!openNextReference()) {
            endPlaylist();
            m_active->stop();
            queueError(kNothingInThePlaylist);
        }
        return;
    }
    openMedia(absoluteFileName(path));
}

void xMediaPlayer::queueError(const QString &reason)
{
    // From the event loop, as the engines raise theirs, and only while FileName is still the
    // file that failed.
    QMetaObject::invokeMethod(this, [this, reason, generation = m_fileGeneration] {
        if (generation == m_fileGeneration)
            raiseError(reason);
    }, Qt::QueuedConnection);
}

void xMediaPlayer::raiseError(const QString &reason)
{
    m_errorDescription = reason;
    if (OnError)
        OnError();
}

void xMediaPlayer::openMedia(const QString &absolutePath)
{
    PlaybackEngine &engine = engineFor(absolutePath);
    activate(engine);
    // Only the file named starts part-way; a play list's next entry starts at its start.
    engine.open(absolutePath, std::exchange(m_startSeconds, 0.0));
    if (&engine == m_mpv.get()) {
        m_libmpvWanted = true;
        if (m_libmpvMayStart)
            m_mpv->start();
    }
}

bool xMediaPlayer::openNextReference()
{
    while (!m_references.isEmpty()) {
        // It may have gone since the playlist was read.
        const QString reference = m_references.takeFirst();
        if (fileKind(reference) == FileKind::Regular) {
            m_playingReference = reference;
            openMedia(reference);
            return true;
        }
    }
    return false;
}

void xMediaPlayer::endPlaylist()
{
    m_playingList = false;
    m_references.clear();
    m_referenceOpened = false;
    m_playingReference.clear();
}

void xMediaPlayer::onNewStream()
{
    if (m_playingList)
        m_referenceOpened = true;
    showPicture(m_active->hasPicture());
    if (OnNewStream)
        OnNewStream();
}

void xMediaPlayer::onEndOfStream()
{
    if (m_playingList && openNextReference())
        return;
    endPlaylist();
    if (OnEndOfStream)
        OnEndOfStream(0);
}

void xMediaPlayer::onOpenFailed(const QString &reason)
{
    if (!m_playingList) {
        raiseError(reason);
        return;
    }
    if (openNextReference())
        return;
    // Nothing left to play. A playlist that played something has ended; one that played
    // nothing is a file that cannot be played.
    const bool ended = m_referenceOpened;
    endPlaylist();
    if (ended) {
        if (OnEndOfStream)
            OnEndOfStream(0);
    } else {
        raiseError(kNothingInThePlaylist);
    }
}

double xMediaPlayer::CurrentPosition() const { return m_active->position(); }

void xMediaPlayer::setCurrentPosition(double seconds)
{
    if (std::isfinite(seconds))
        m_active->seek(seconds);
}

double xMediaPlayer::Duration() const { return m_active->duration(); }

int xMediaPlayer::PlayState() const { return m_active->playState(); }

void xMediaPlayer::setVolume(int hundredthsDb)
{
    m_volume = clampHundredthsDb(hundredthsDb);
    m_active->setVolume(m_volume);
}

void xMediaPlayer::setMute(bool on)
{
    m_mute = on;
    m_active->setMute(on);
}

void xMediaPlayer::Play()
{
    switch (PlayState()) {
    case 1:
        m_active->setPaused(false);
        break;
    case 0:
        if (!m_fileName.isEmpty())
            setFileName(m_fileName);
        break;
    default:
        break;
    }
}

void xMediaPlayer::Pause()
{
    if (PlayState() == 2)
        m_active->setPaused(true);
}

void xMediaPlayer::Stop()
{
    ++m_fileGeneration;
    endPlaylist();
    m_active->stop();
    showPicture(true);
}

void xMediaPlayer::showPicture(bool on)
{
    if (m_showsPicture == on)
        return;
    m_showsPicture = on;
    // Not opaque, the widgets under the control are painted first, and show where it draws
    // nothing.
    setAttribute(Qt::WA_OpaquePaintEvent, on);
    update();
}

double xMediaPlayer::engineVolume() const { return m_mpv->reportedVolume(); }

bool xMediaPlayer::engineMute() const { return m_mpv->reportedMute(); }

bool xMediaPlayer::engineIdle() const { return m_mpv->reportedIdle(); }

double xMediaPlayer::midiSynthGain() const { return m_midi->synthGain(); }

bool xMediaPlayer::midiOpen() const { return m_midi->isOpen(); }

void xMediaPlayer::updateVideoSize()
{
    const qreal dpr = devicePixelRatioF();
    m_active->setVideoSize(QSize(qRound(width() * dpr), qRound(height() * dpr)), dpr);
}

void xMediaPlayer::resizeEvent(QResizeEvent *)
{
    updateVideoSize();
}

bool xMediaPlayer::hasVideo() const
{
    return m_showsPicture && m_active->hasVideoFrame();
}

void xMediaPlayer::paintEvent(QPaintEvent *event)
{
    // The device pixel ratio can change without a resize (moved to another screen).
    updateVideoSize();
    if (!m_showsPicture) {
        m_drawnArea = QRect();
        return;
    }
    QPainter painter(this);
    if (drawIntoBackBuffer(painter, event->region()))
        return;
    // Drawn through the painter: the back buffer's picture is this one from now on.
    m_drawnArea = QRect();
    const QImage frame = m_active->videoFrame();
    if (frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The frame is drawn at the control's size already, so it is copied, not scaled. If the
    // control has just been resized, the uncovered part is black until the next frame.
    painter.drawImage(QPointF(0, 0), frame);
    const QSizeF drawn = frame.deviceIndependentSize();
    if (drawn.width() < width())
        painter.fillRect(QRectF(drawn.width(), 0, width() - drawn.width(), height()), Qt::black);
    if (drawn.height() < height())
        painter.fillRect(QRectF(0, drawn.height(), width(), height() - drawn.height()), Qt::black);
}

bool xMediaPlayer::drawIntoBackBuffer(QPainter &painter, const QRegion &painted)
{
    // The picture is written past the painter, so without its clip: only when this paint
    // covers the whole control (nothing lies over a part of it), into a window's back buffer
    // of the same pixel layout as the picture's, and at the control's own scale.
    if (painted != QRegion(rect()))
        return false;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *buffer = static_cast<QImage *>(device);
    // The picture's fourth byte is padding (0). Qt's back buffer of an opaque window is
    // premultiplied ARGB, for faster blending, and its alpha is never shown.
    const QWindow *shownIn = window()->windowHandle();
    const bool opaqueWindow = shownIn && !shownIn->format().hasAlpha();
    const bool samePixels = buffer->format() == QImage::Format_RGB32
        || (buffer->format() == QImage::Format_ARGB32_Premultiplied && opaqueWindow);
    const QTransform toBuffer = painter.deviceTransform();
    const qreal dpr = devicePixelRatioF();
    if (!samePixels || toBuffer.type() > QTransform::TxScale
        || !qFuzzyCompare(toBuffer.m11(), dpr) || !qFuzzyCompare(toBuffer.m22(), dpr))
        return false;
    // A control reaching past its window is drawn where it is seen.
    const QRect area = toBuffer.mapRect(QRectF(rect())).toAlignedRect() & buffer->rect();
    if (area.isEmpty())
        return true;
    const qsizetype stride = buffer->bytesPerLine();
    uchar *pixels = buffer->bits() + area.y() * stride + qsizetype(area.x()) * 4;
    if (m_active->drawVideo(pixels, stride, area.size())) {
        m_drawnArea = area;
        return true;
    }
    // The picture a file ended on is still there, unless the control has moved or changed size.
    if (!(m_active->holdsLastPicture() && area == m_drawnArea)) {
        painter.fillRect(rect(), Qt::black);
        m_drawnArea = QRect();
    }
    return true;
}

void xMediaPlayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clickToPlay && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        if (PlayState() == 2)
            Pause();
        else if (PlayState() == 1)
            Play();
    }
    // Handed on to the holder as well.
    event->ignore();
}
