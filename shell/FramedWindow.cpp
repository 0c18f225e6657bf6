// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramedWindow.h"

#include "DroppedPaths.h"
#include "WindowManagerRequests.h"

#include <QApplication>
#include <QCursor>
#include <QWindow>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The window's own surface inside the frame. A left drag on its bare area (what its children
// leave uncovered) moves the window.
class DragSurface : public QWidget {
public:
    // The drag is kept by reference: this surface and the frame feed the same WindowDrag.
    DragSurface(QWidget *window, WindowDrag &drag) : QWidget(window), m_drag(drag)
    {
        setAutoFillBackground(true);
        // The window's own cursor shows the frame's resize shapes; nothing inside takes them.
        setCursor(Qt::ArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // An ignored mouse event would travel on to the FramedWindow behind, whose handlers would
        // feed the same drag a second time.
        event->accept();
        if (event->button() == Qt::LeftButton)
            m_drag.press(event->globalPosition().toPoint(), true);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        m_drag.move(event->buttons(), event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // buttons() holds what is still down, so with two buttons pressed the drag ends when the
        // last one goes up.
        if (event->buttons() == Qt::NoButton)
            m_drag.release();
    }

private:
    WindowDrag &m_drag;
};

} // namespace

FramedWindow::FramedWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_drag(*this)
{
    // Without tracking, moves would arrive only while a button is held, and the resize shapes
    // could not follow the pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    m_client = new DragSurface(this, m_drag);
    // Places the client without calling clientResized, since a derived window is not yet
    // constructed at this point.
    fitClientToFrame();
    // The window manager keeps the release to itself, so the button is polled every 20
    // milliseconds instead.
    m_systemDragWatch.setInterval(20);
    connect(&m_systemDragWatch, &QTimer::timeout, this, [this] {
        // A held button keeps the watch going. A released one, or an answer without a value, ends
        // it at this tick.
        const std::optional<bool> held = leftButtonHeld();
        if (held && *held)
            return;
        m_systemDragWatch.stop();
        m_drag.release();
        releaseAfterSystemDrag();
    });
}

void FramedWindow::releaseAfterSystemDrag()
{
    // Null until the native window has been created; there is then no press to undo.
    QWindow *window = windowHandle();
    if (!window)
        return;
    const QPointF global = QCursor::pos();
    const QPointF local = window->mapFromGlobal(global.toPoint());
    // Left is the button that went up and none remain down, so the release handlers that test for
    // NoButton treat it as the last one.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    // Sent to the QWindow rather than to a widget, because Qt's record of the pressed widget is
    // cleared on that path. Delivery is complete on return, so an event on the stack will do.
    QCoreApplication::sendEvent(window, &release);
}

void FramedWindow::dragEnterEvent(QDragEnterEvent *event)
{
    acceptLocalFiles(event);
}

void FramedWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = takeDroppedPaths(event);
    if (!paths.isEmpty())
        emit filesDropped(paths);
}

// The smallest size is applied first and the screen last, so the screen wins where they conflict.
// With a minimum of 300x200 and 1920x1040 available, a stored 2500x100 becomes 2500x200, then
// 1920x200. The fallback is returned without bounding.
QSize FramedWindow::storedOuterSize(QSize size, QSize fallback) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return fallback;
    QSize bounded = size.expandedTo(minimumSize());
    if (const QScreen *on = screen())
        bounded = bounded.boundedTo(on->availableGeometry().size());
    return bounded;
}

int FramedWindow::frameMargin() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) ? 0 : frameWidth;
}

// A normal window of 400x300 gives a client at (4, 4) of 392x292.
QRect FramedWindow::clientRect() const
{
    const int margin = frameMargin();
    return rect().adjusted(margin, margin, -margin, -margin);
}

// Adds frameWidth, not frameMargin, so the frame counts even when it is not shown: a client of
// 392x292 gives 400x300, and one maximised to 1920x1080 gives 1928x1088.
QSize FramedWindow::outerSize() const
{
    return m_client->size() + QSize(2 * frameWidth, 2 * frameWidth);
}

QRect FramedWindow::outerGeometry() const
{
    // In a normal window the client's offset and frameWidth cancel out. Maximised at (0, 0) the
    // client's offset is 0, so the corner lies at (-4, -4).
    return QRect(geometry().topLeft() + m_client->pos() - QPoint(frameWidth, frameWidth), outerSize());
}

void FramedWindow::resizeEvent(QResizeEvent *)
{
    fitClientToFrame();
    clientResized();
}

void FramedWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The margin depends on the window state, so the client may need a new place even without
        // a resize. The layout is redone only if its rectangle really differs.
        const QRect client = clientRect();
        if (m_client->geometry() != client) {
            m_client->setGeometry(client);
            clientResized();
        }
        update();
    }
    QWidget::changeEvent(event);
}

void FramedWindow::paintEvent(QPaintEvent *)
{
    if (frameMargin() == 0)
        return;
    // Raised in the face colour: light on the top and left, dark on the bottom and right, as the
    // classic desktops draw it.
    QPainter painter(this);
    // Taken from the application, so a palette set on this window does not recolour the frame.
    const QPalette colours = QApplication::palette();
    const QRect outer = rect();
    painter.fillRect(outer, colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    // Drawn after the light lines, so the bottom left and top right corner pixels end up dark.
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(outer.left() + 1, outer.bottom() - 1, outer.right() - 1, outer.bottom() - 1);
    painter.drawLine(outer.right() - 1, outer.top() + 1, outer.right() - 1, outer.bottom() - 1);
}

// An edge counts when the point is on its strip, or on an adjoining strip within cornerGrip of it.
// In a 400x300 window (200, 2) gives the top edge alone, (8, 2) gives top and left, and (8, 8),
// inside the client, gives none.
Qt::Edges FramedWindow::frameEdgesAt(const QPoint &pos) const
{
    const int margin = frameMargin();
    if (margin == 0)
        return {};
    Qt::Edges edges;
    const bool left = pos.x() < margin, right = pos.x() >= width() - margin;
    const bool top = pos.y() < margin, bottom = pos.y() >= height() - margin;
    if (left || ((top || bottom) && pos.x() < cornerGrip))
        edges |= Qt::LeftEdge;
    if (right || ((top || bottom) && pos.x() >= width() - cornerGrip))
        edges |= Qt::RightEdge;
    if (top || ((left || right) && pos.y() < cornerGrip))
        edges |= Qt::TopEdge;
    if (bottom || ((left || right) && pos.y() >= height() - cornerGrip))
        edges |= Qt::BottomEdge;
    return edges;
}

void FramedWindow::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    // The edges come from window coordinates, but the drag gets global ones, which do not shift as
    // the window itself changes.
    if (event->button() == Qt::LeftButton && edges)
        m_drag.press(event->globalPosition().toPoint(), true, edges);
    event->accept();
}

void FramedWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->buttons() == Qt::NoButton)
        m_drag.release();
}

void FramedWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton) {
        m_drag.move(event->buttons(), event->globalPosition().toPoint());
        // Starting a running QTimer restarts its interval, so a stream of moves could put off the
        // tick; hence the test.
        if (m_drag.bySystem() && !m_systemDragWatch.isActive())
            m_systemDragWatch.start();
        return;
    }
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    // Corners are compared exactly and come first, since the looser test for left or right below
    // would match them too.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}
