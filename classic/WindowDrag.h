#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Moves or resizes a top-level window while the user drags one of its parts with the left
// button: through the window system's own move or resize (QWindow::startSystemMove and
// startSystemResize) where it offers one, else by hand, following the pointer's travel since
// the press. Without a window manager (plain Xvfb, the offscreen platform) the hand path runs.
//
// Feed it the presses, moves and releases of the dragged part, in screen coordinates. UI
// thread only.
class WindowDrag {
public:
    explicit WindowDrag(QWidget &window);

    // A press: the origin of a drag. With the left button the window system is asked to take
    // the drag over at once (so that none of the pointer's travel is lost). edges empty moves
    // the window, otherwise the drag resizes it at those edges.
    void press(const QPoint &globalPos, bool leftButton, Qt::Edges edges = {});
    // A move with buttons held: only with the left button does the window follow, and only by
    // hand when the window system did not take the drag.
    void move(Qt::MouseButtons buttons, const QPoint &globalPos);
    // The release that ends the drag; moves after it do nothing until the next press.
    void release();

private:
    QWidget &m_window;
    Qt::Edges m_edges;
    QPoint m_pressPos;
    QRect m_pressGeometry;
    bool m_pressed = false;
    bool m_bySystem = false;
};
