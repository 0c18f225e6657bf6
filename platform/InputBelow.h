// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class ColourKeyWindow;
class QMouseEvent;
class QWidget;

// Presses, right presses and wheel turns that land on the program's own main window through a
// see-through part of a colour-key window lying over it go to the colour-key window instead, as
// if they had landed on it: to its part under the pointer (a list box between or below its
// entries, the bar around its buttons). The window system cannot give them to it, since a window
// takes no input where it draws nothing; the program sees them arrive on its main window and
// hands them on. A press handed on takes its moves and its release along, and a right press its
// context-menu request. Presses on other programs' windows, on dialogs and on the program's
// other floating windows are left alone. UI thread only.
class InputBelowRouter : public QObject {
public:
    // Watches the program's input for window, from now until either goes.
    explicit InputBelowRouter(ColourKeyWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *takerAt(QObject *watched, const QPointF &globalPos) const;
    bool sendMouse(QWidget *to, const QMouseEvent &event);

    ColourKeyWindow *m_window;
    QPointer<QWidget> m_pressed;      // where a handed-on press went, until its release
    QPointer<QWidget> m_contextMenu;  // where a handed-on right press's menu request goes
};
