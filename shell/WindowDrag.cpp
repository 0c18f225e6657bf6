// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDrag.h"

#include "WindowManagerRequests.h"

#include <QApplication>
#include <QWidget>

// Turns presses and moves into a window drag. press() records the starting point and geometry,
// move() waits for the drag distance and asks the window manager once, and followByHand() takes
// over if it declines.
WindowDrag::WindowDrag(QWidget &window) : m_window(window) {}

void WindowDrag::press(const QPoint &globalPos, bool leftButton, Qt::Edges edges)
{
    m_edges = edges;
    m_pressPos = globalPos;
    m_pressGeometry = m_window.geometry();
    m_pressed = true;
    m_leftButton = leftButton;
    m_dragging = false;
    m_bySystem = false;
}

void WindowDrag::move(Qt::MouseButtons buttons, const QPoint &globalPos)
{
    if (!m_pressed || !m_leftButton || m_bySystem || !(buttons & Qt::LeftButton))
        return;
    const QPoint travel = globalPos - m_pressPos;
    if (!m_dragging) {
        if (travel.manhattanLength() < QApplication::startDragDistance())
            return;
        // Set before asking, so later moves skip this block and a refused request is not repeated.
        m_dragging = true;
        m_bySystem = startWindowManagerDrag(m_window.windowHandle(), m_pressPos, m_edges);
        if (m_bySystem)
            return;
    }
    followByHand(travel);
}

void WindowDrag::followByHand(const QPoint &travel)
{
    // travel is the whole way since the press, so it is added to the geometry saved then, not to
    // the current one.
    if (!m_edges) {
        m_window.move(m_pressGeometry.topLeft() + travel);
        return;
    }
    QRect target = m_pressGeometry;
    const QSize least = m_window.minimumSize();
    // The opposite edge stays put and the minimum size limits the travel: with left 100, right 399
    // and a least width of 200, left stops at 200.
    if (m_edges & Qt::LeftEdge)
        target.setLeft(qMin(target.left() + travel.x(), target.right() + 1 - least.width()));
    if (m_edges & Qt::RightEdge)
        target.setRight(qMax(target.right() + travel.x(), target.left() - 1 + least.width()));
    if (m_edges & Qt::TopEdge)
        target.setTop(qMin(target.top() + travel.y(), target.bottom() + 1 - least.height()));
    if (m_edges & Qt::BottomEdge)
        target.setBottom(qMax(target.bottom() + travel.y(), target.top() - 1 + least.height()));
    m_window.setGeometry(target);
}

void WindowDrag::release()
{
    m_pressed = false;
    m_dragging = false;
    m_bySystem = false;
}
