// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "WindowDrag.h"

#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A borderless main window with the program's own sizing frame: frameWidth pixels inside the
// window's rectangle, drawn raised in the desktop's face colour. A left-button drag on the frame
// resizes the window at that edge (both ways within cornerGrip pixels of a corner), and the
// pointer shows the resize shape over it. The window's contents go on client(), the surface
// inside the frame; a left-button drag on the client's bare area moves the window.
//
// The outer rectangle, frame included, is what placements measure from: outerSize() and
// outerGeometry(). Maximised (or full screen) the frame lies beyond the screen, as a maximised
// window's frame does: the client fills the window, and the outer rectangle is the window's
// plus the frame on each side.
//
// Moves and resizes go through drag() (see WindowDrag): parts of the window that also move it
// (a title bar) feed it their presses, moves and releases.
//
// It takes dropped local files from its construction on (filesDropped), and asks for the
// commands it does not run itself (commandRequested). UI thread only.
class FramedWindow : public QWidget {
    Q_OBJECT
public:
    explicit FramedWindow(QWidget *parent = nullptr);

    static constexpr int frameWidth = 4;   // pixels, on each side
    static constexpr int cornerGrip = 12;  // pixels along an edge from a corner

    QWidget *client() const { return m_client; }
    WindowDrag &drag() { return m_drag; }

    QSize outerSize() const;
    QRect outerGeometry() const;
    // The outer size a stored one gives: size within the window's smallest and the screen's
    // available area; `fallback` when size has no area (never stored).
    QSize storedOuterSize(QSize size, QSize fallback) const;

signals:
    // A command for the program to run (not one of the window's own).
    void commandRequested(Command command);
    // Local paths dropped onto the window, in the order the desktop gave them.
    void filesDropped(const QStringList &paths);

protected:
    // Puts the client inside the frame at once: for a window given its size while hidden, whose
    // resize event comes only when it is shown.
    void fitClientToFrame() { m_client->setGeometry(clientRect()); }
    // The client surface has a new size (the window was resized, or its state changed): the
    // window lays out its contents.
    virtual void clientResized() {}
    // A move or resize by the window manager has ended: its grab took the release, so Qt still
    // holds the press and gives every move to the pressed part, and no pointer moves or hints
    // reach the rest. The release is handed to the window as if it had come.
    void releaseAfterSystemDrag();

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The frame: drawn, and dragged to resize.
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    int frameMargin() const;
    QRect clientRect() const;
    Qt::Edges frameEdgesAt(const QPoint &pos) const;

    QWidget *m_client;
    WindowDrag m_drag;
    QTimer m_systemDragWatch; // while the window manager resizes the window: is the button up?
};
