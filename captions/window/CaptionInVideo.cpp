// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionInVideo.h"

#include "CaptionWindow.h"
#include "NativeWindowShape.h"
#include "NonBlackRegion.h"

#include <QEvent>
#include <QPainter>

// Polls the caption window on a timer and paints a picture of it over the video widget. Each tick
// compares a snapshot of the caption's state with the last one; a difference renders the window
// into an image, works out the region to show and asks for a repaint. Painting uses the stored
// snapshot, image and region, but maps the place into the video afresh each time.
CaptionInVideo::CaptionInVideo(CaptionWindow &caption, QWidget &video) : QWidget(&video), m_caption(&caption)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(video.rect());
    video.installEventFilter(this);
    m_look.setInterval(kLookEveryMs);
    connect(&m_look, &QTimer::timeout, this, &CaptionInVideo::lookAgain);
    m_look.start();
    show();
    raise();
    lookAgain();
}

CaptionInVideo::Look CaptionInVideo::look() const
{
    // A destroyed caption window yields a Look with shown false, so lookAgain never dereferences
    // the null pointer.
    if (!m_caption)
        return {};
    return {m_caption->isShown(),          m_caption->geometry(),     m_caption->captionText(),
            m_caption->captionFont(),      m_caption->captionColour().rgba(), m_caption->captionOutline(),
            m_caption->captionShadow()};
}

void CaptionInVideo::lookAgain()
{
    const Look now = look();
    if (now == m_last && !m_rendering.isNull())
        return;
    m_last = now;
    // Cleared first, so a hidden or empty caption draws nothing even though the old image is kept.
    m_shown = {};
    if (now.shown && !now.geometry.isEmpty()) {
        // The caption window as it would be on the screen; its black is left out.
        const qreal dpr = devicePixelRatioF();
        // Device pixels: a 400x60 window at ratio 1.5 needs a 600x90 image.
        m_rendering = QImage(now.geometry.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        m_rendering.setDevicePixelRatio(dpr);
        m_caption->render(&m_rendering, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        m_shown = logicalRegionCovering(nonBlackRegion(m_rendering), dpr);
    }
    update();
}

QRect CaptionInVideo::drawnRect() const
{
    if (!m_last.shown || m_shown.isEmpty() || !parentWidget())
        return {};
    // With the video at (200, 100) on the screen and the caption at (300, 500), this gives (100,
    // 400).
    const QPoint at = parentWidget()->mapFromGlobal(m_last.geometry.topLeft());
    return m_shown.boundingRect().translated(at);
}

void CaptionInVideo::paintEvent(QPaintEvent *)
{
    if (!m_last.shown || m_shown.isEmpty() || !parentWidget())
        return;
    const QPoint at = parentWidget()->mapFromGlobal(m_last.geometry.topLeft());
    QPainter painter(this);
    // The image is opaque where the caption is black; the clip keeps those pixels off the video.
    painter.setClipRegion(m_shown.translated(at));
    painter.drawImage(at, m_rendering);
}

bool CaptionInVideo::eventFilter(QObject *watched, QEvent *event)
{
    // Over the whole video widget, whatever its size; the caption's place in it follows the
    // caption window's, which follows the video.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A move shifts the mapped place without changing the Look, so the timer alone would not
    // repaint.
    if (watched == parentWidget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}
