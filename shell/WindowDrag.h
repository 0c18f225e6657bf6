// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Moves or resizes a top-level window while the user drags one of its parts with the left
// button: through the window manager's own move or resize where there is one
// (startWindowManagerDrag), else by hand, following the pointer's travel since the press.
// Without a window manager (plain Xvfb, the offscreen platform) the hand path runs.
//
// A press alone never moves anything: the drag starts once the pointer has gone the desktop's
// drag distance with the left button held. (Handed to the window manager on the press, a quick
// click, whose release came before the window manager took the drag, left the window stuck to
// the pointer with no button held.) The window manager takes the drag from the press point, so
// the travel up to the drag distance is not lost.
//
// Feed it the presses, moves and releases of the dragged part, in screen coordinates. UI
// thread only.
class WindowDrag {
public:
    explicit WindowDrag(QWidget &window);

    // A press: the origin of a drag, which only the left button starts. edges empty moves the
    // window, otherwise the drag resizes it at those edges.
    void press(const QPoint &globalPos, bool leftButton, Qt::Edges edges = {});
    // A move with buttons held: with the left button the window follows, once the pointer is
    // the drag distance from the press; by hand unless the window system took the drag.
    void move(Qt::MouseButtons buttons, const QPoint &globalPos);
    // The release that ends the drag; moves after it do nothing until the next press.
    void release();

    // True from the move that started the drag (the drag distance gone) until the release.
    bool dragging() const { return m_dragging; }
    // True while the window manager moves or resizes the window: its grab takes the pointer,
    // so the release that ends the drag never reaches the program (leftButtonHeld, in
    // WindowManagerRequests.h, tells when it has ended).
    bool bySystem() const { return m_bySystem; }

private:
    void followByHand(const QPoint &travel);

    QWidget &m_window;
    Qt::Edges m_edges;
    QPoint m_pressPos;
    QRect m_pressGeometry;
    bool m_pressed = false;
    bool m_leftButton = false;
    bool m_dragging = false;
    bool m_bySystem = false;
};
