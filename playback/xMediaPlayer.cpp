#include "xMediaPlayer.h"

#include "MpvEngine.h"
#include "VolumeScale.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

xMediaPlayer::xMediaPlayer(QWidget *parent)
    : QWidget(parent)
    , m_mpv(std::make_unique<MpvEngine>())
{
    // Moves without a button are delivered here, and so handed on to the holder.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_mpv->newStream = [this] {
        if (OnNewStream)
            OnNewStream();
    };
    m_mpv->endOfStream = [this] {
        if (OnEndOfStream)
            OnEndOfStream(0);
    };
    m_mpv->videoChanged = [this] { update(); };
    m_mpv->setVolume(m_volume);
    m_mpv->setMute(m_mute);
    m_active = m_mpv.get();
    updateVideoSize();
}

xMediaPlayer::~xMediaPlayer() = default;

PlaybackEngine &xMediaPlayer::engineFor(const QString &)
{
    // Every file goes to libmpv. A second engine (MIDI, say) is chosen here by the file's
    // extension; activate() gives it the volume, mute and video size.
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
    m_fileName = path;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        m_active->stop();
        return;
    }
    PlaybackEngine &engine = engineFor(path);
    activate(engine);
    engine.open(file.absoluteFilePath());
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

void xMediaPlayer::Stop() { m_active->stop(); }

double xMediaPlayer::engineVolume() const { return m_mpv->reportedVolume(); }

bool xMediaPlayer::engineMute() const { return m_mpv->reportedMute(); }

void xMediaPlayer::updateVideoSize()
{
    const qreal dpr = devicePixelRatioF();
    m_active->setVideoSize(QSize(qRound(width() * dpr), qRound(height() * dpr)), dpr);
}

void xMediaPlayer::resizeEvent(QResizeEvent *)
{
    updateVideoSize();
}

void xMediaPlayer::paintEvent(QPaintEvent *)
{
    // The device pixel ratio can change without a resize (moved to another screen).
    updateVideoSize();
    QPainter painter(this);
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
