#include "ColourKeyWindow.h"

#include "NativeWindowShape.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QVector>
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

constexpr QRgb kColourBits = 0x00ffffff;

// The runs of non-black pixels of one row, as [begin, end) pairs.
void nonBlackRuns(const QRgb *row, int width, QVector<int> &runs)
{
    runs.clear();
    int x = 0;
    while (x < width) {
        // Most of a caption window is black: pass over it a block at a time (a loop of fixed
        // length the compiler turns into a few vector instructions).
        constexpr int kBlock = 16;
        while (x + kBlock <= width) {
            QRgb any = 0;
            for (int k = 0; k < kBlock; ++k)
                any |= row[x + k];
            if (any & kColourBits)
                break;
            x += kBlock;
        }
        while (x < width && (row[x] & kColourBits) == 0)
            ++x;
        if (x == width)
            break;
        const int begin = x;
        while (x < width && (row[x] & kColourBits) != 0)
            ++x;
        runs << begin << x;
    }
}

} // namespace

QRegion nonBlackRegion(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.format() == QImage::Format_RGB32
            || image.format() == QImage::Format_ARGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_RGB32);

    // Rows with the same runs are one band of rectangles, so the list is already in the
    // banded, y-then-x order that QRegion::setRects takes without sorting.
    QVector<QRect> rects;
    QVector<int> runs, bandRuns;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (int i = 0; i < bandRuns.size(); i += 2)
            rects.append(QRect(bandRuns[i], bandTop, bandRuns[i + 1] - bandRuns[i], bottom - bandTop));
    };
    for (int y = 0; y < rgb.height(); ++y) {
        nonBlackRuns(reinterpret_cast<const QRgb *>(rgb.constScanLine(y)), rgb.width(), runs);
        if (y > 0 && runs == bandRuns)
            continue;
        closeBand(y);
        bandRuns.swap(runs);
        bandTop = y;
    }
    closeBand(rgb.height());

    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), int(rects.size()));
    return region;
}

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
