// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QWindow;

// A window that floats beside a program's main window: the caption window, the bars. A
// borderless tool window, always on top, not in the task bar, shown without taking the focus,
// that never keeps the program running.
//
// It stays on top through every hide and show: each time it is shown, once the window system
// has it on screen, it asks again to be kept above (a window manager forgets that when a
// window is hidden, and can do so after the window has already asked for its next showing) and
// is raised. And it goes with its owner: while the owner is minimised (off the screen) or has
// been hidden, the window is hidden too, and it comes back with the owner when the program
// still shows it. Showing it meanwhile is remembered, not done. A window made transient for its
// owner is minimised and brought back with it by the window manager itself.
//
// The program's dialogs and boxes stand above these windows while they are open: each is kept
// above as it is shown, and a floating window shown meanwhile (a new stream shows the caption
// window again, a bar comes) goes below them, still above every ordinary window.
//
// UI thread only.
class FloatingWindow : public QWidget {
    Q_OBJECT
public:
    explicit FloatingWindow(QWidget *parent = nullptr);

    // The window this one goes with; null for none. Not owned; may go first.
    void setOwner(QWidget *owner);
    QWidget *owner() const { return m_owner; }

    // Shows or hides the window as the program means it (see above).
    void setVisible(bool visible) override;
    // Whether the program shows the window: true also while it waits, hidden, for its owner.
    bool isShown() const { return m_shown; }
    // Keeps the window off the screen whatever the program shows, where the window system
    // would neither place it nor leave its see-through parts out (floatingWindowsHonoured):
    // something else draws it then (CaptionInVideo), and isShown() still says whether the
    // program shows it.
    void holdOffScreen(bool on);
    bool heldOffScreen() const { return m_heldOff; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchOwnerWindow();
    bool transientForOwner() const;
    bool ownerAway() const;
    void followOwner();
    void keepOnTop();

    QPointer<QWidget> m_owner;
    QPointer<QWindow> m_ownerWindow;
    bool m_ownerSeen = false;  // the owner has been on screen
    bool m_shown = false;
    bool m_heldOff = false;
};
