// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputBelow.h"

#include "ColourKeyWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

InputBelowRouter::InputBelowRouter(ColourKeyWindow *window) : QObject(window), m_window(window)
{
    // Installed on the application, the filter sees events before the widgets they are meant for.
    // As a child of the window, the router is destroyed with it, which also ends the filtering.
    qApp->installEventFilter(this);
}

// Finds the widget of the floating window that should get input at globalPos, or null when the
// event should go its normal way. `watched` must be a widget, as it is cast unchecked; eventFilter
// makes sure of that.
QWidget *InputBelowRouter::takerAt(QObject *watched, const QPointF &globalPos) const
{
    if (!m_window->isVisible())
        return nullptr;
    // Only what arrives on the program's main windows, which the floating window lies over.
    if (static_cast<QWidget *>(watched)->window()->windowType() != Qt::Window)
        return nullptr;
    // Subtracting the window's origin keeps fractions of a pixel: with the window at (100, 50), a
    // point at (130.5, 60) becomes (30.5, 10).
    const QPointF inWindow = globalPos - QPointF(m_window->mapToGlobal(QPoint(0, 0)));
    if (!QRectF(m_window->rect()).contains(inWindow) || m_window->showsAt(inWindow))
        return nullptr;
    QWidget *part = m_window->childAt(inWindow.toPoint());
    return part ? part : m_window;
}

// Builds a new event because local and window positions must be relative to `to`. The result is
// true whether or not `to` accepts the event, so the main window never gets the original as well.
bool InputBelowRouter::sendMouse(QWidget *to, const QMouseEvent &event)
{
    const QPointF global = event.globalPosition();
    const QPointF local = global - QPointF(to->mapToGlobal(QPoint(0, 0)));
    const QPointF inWindow = global - QPointF(to->window()->mapToGlobal(QPoint(0, 0)));
    QMouseEvent handed(event.type(), local, inWindow, global, event.button(), event.buttons(),
                       event.modifiers(), event.pointingDevice());
    QApplication::sendEvent(to, &handed);
    return true;
}

bool InputBelowRouter::eventFilter(QObject *watched, QEvent *event)
{
    // What reaches the window itself (what it is handed included) is its own.
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() == m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto &press = *static_cast<QMouseEvent *>(event);
        if (m_pressed)
            return sendMouse(m_pressed, press); // another button while a handed-on one is held
        QWidget *taker = takerAt(watched, press.globalPosition());
        if (!taker)
            return false;
        // Set before sending, so that moves and releases arriving while the press is still being
        // handled find their target.
        m_pressed = taker;
        // Remembered apart from m_pressed, which a release may clear before the menu request
        // comes. A handed-on press of another button drops an older right press.
        m_contextMenu = press.button() == Qt::RightButton ? taker : nullptr;
        return sendMouse(taker, press);
    }
    case QEvent::MouseMove:
        // While a press is held, moves go to its widget wherever the pointer is, so a drag
        // continues outside the see-through part.
        if (!m_pressed)
            return false;
        return sendMouse(m_pressed, *static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        const auto &release = *static_cast<QMouseEvent *>(event);
        QWidget *to = m_pressed;
        // buttons() is the state after this release: with left and right held, letting go of right
        // leaves left, and the target stays until that is released too.
        if (release.buttons() == Qt::NoButton)
            m_pressed = nullptr;
        return sendMouse(to, release);
    }
    case QEvent::ContextMenu: {
        if (!m_contextMenu)
            return false;
        const auto &request = *static_cast<QContextMenuEvent *>(event);
        QWidget *to = m_contextMenu;
        // Cleared before sending, so one right press hands on at most one menu request.
        m_contextMenu = nullptr;
        QContextMenuEvent handed(request.reason(), to->mapFromGlobal(request.globalPos()), request.globalPos(),
                                 request.modifiers());
        QApplication::sendEvent(to, &handed);
        return true;
    }
    case QEvent::Wheel: {
        const auto &wheel = *static_cast<QWheelEvent *>(event);
        // Wheel turns have no press to follow, so each one is placed by its own position.
        QWidget *taker = takerAt(watched, wheel.globalPosition());
        if (!taker)
            return false;
        const QPointF local = wheel.globalPosition() - QPointF(taker->mapToGlobal(QPoint(0, 0)));
        QWheelEvent handed(local, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                           wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                           wheel.pointingDevice());
        QApplication::sendEvent(taker, &handed);
        return true;
    }
    default:
        return false;
    }
}
