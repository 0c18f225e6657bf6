// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourKeyWindow.h"

#include "InputBelow.h"
#include "NativeWindowShape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QWindow>

#include <cmath>

namespace {

bool platformHasWindowMasks()
{
    static const bool has = [] {
        const QString name = QGuiApplication::platformName();
        return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
    }();
    return has;
}

// An empty mask means "no mask" to Qt and to X11 (the whole rectangle would show). A region
// that lies wholly outside the window is not empty, yet leaves nothing of the window.
const QRegion kNothingShown(-1, -1, 1, 1);

} // namespace

ColourKeyWindow::ColourKeyWindow(QWidget *parent)
    : FloatingWindow(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
}

QRegion ColourKeyWindow::shownRegion() const
{
    return logicalRegionCovering(m_shown, m_shownRatio);
}

bool ColourKeyWindow::showsAt(const QPointF &pos) const
{
    return m_shown.contains(QPoint(int(std::floor(pos.x() * m_shownRatio)),
                                   int(std::floor(pos.y() * m_shownRatio))));
}

void ColourKeyWindow::takeInputBelow()
{
    if (!m_takesInputBelow)
        new InputBelowRouter(this);
    m_takesInputBelow = true;
}

void ColourKeyWindow::contentChanged()
{
    update();
}

void ColourKeyWindow::rebuildMask()
{
    ++m_rebuilds;
    QRegion shown;
    const qreal dpr = devicePixelRatioF();
    if (!size().isEmpty()) {
        // Rendered into the same image each time: a fresh one for every caption would cost
        // its allocation and first touch of every page.
        const QSize pixels = size() * dpr;
        if (m_rendering.size() != pixels || m_rendering.devicePixelRatio() != dpr) {
            m_rendering = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_rendering.setDevicePixelRatio(dpr);
        }
        render(&m_rendering, QPoint(), QRegion(), DrawWindowBackground | DrawChildren);
        shown = nonBlackRegion(m_rendering);
    }
    m_shownRatio = dpr;
    applyMask(shown);
}

void ColourKeyWindow::applyMask(const QRegion &shown)
{
    QWindow *window = windowHandle();
    const WId id = window && window->handle() ? window->winId() : 0;
    if (shown == m_shown && id == m_maskedWindow)
        return;
    m_shown = shown;
    if (!id || !platformHasWindowMasks())
        return;
    // The mask goes to the native window only. As a widget mask it would also clip Qt's
    // painting and flushing to it, which sends the window system one image per rectangle.
    // In device pixels where the platform takes them; QWindow::setMask takes logical ones and
    // scales them, which cannot say a single device pixel at a ratio of 1.5 or 2.
    if (!setNativeWindowShape(window, shown)) {
        const QRegion logical = shownRegion();
        window->setMask(logical.isEmpty() ? kNothingShown : logical);
    }
    m_maskedWindow = id;
}

bool ColourKeyWindow::event(QEvent *event)
{
    // Every repaint of the window passes here before its pixels are flushed to the screen.
    if (event->type() == QEvent::UpdateRequest && isVisible())
        rebuildMask();
    return FloatingWindow::event(event);
}

void ColourKeyWindow::showEvent(QShowEvent *event)
{
    // Before the window is mapped, so that its black never appears. A window shown again in the
    // size of its last rebuild keeps that mask until its first paint, which rebuilds the mask
    // before its pixels reach the screen; meanwhile what lies under it shows (the native window
    // has no background of its own to draw), never its black. So only a window without a mask
    // of that size is rendered now: a bar revealed on a pointer move is not rendered twice.
    QWindow *window = windowHandle();
    const WId id = window && window->handle() ? window->winId() : 0;
    if (m_rebuilds == 0 || id != m_maskedWindow || m_rendering.size() != size() * devicePixelRatioF())
        rebuildMask();
    FloatingWindow::showEvent(event);
}
