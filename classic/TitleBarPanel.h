// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassicWidgets.h"
#include "Command.h"

class QLabel;
class QToolButton;

// The title bar panel `panelTitleBar` of the main window, and its likeness on the full-screen
// overlay title bar: the logo text lblKelvoLogo, the four text buttons btnList, btnCaption,
// btnFull and btnHelp, and the three window buttons btnMinWindow, btnMaxWindow and
// btnCloseWindow kept at the right end.
//
// A view: its buttons ask the handler it is made with for their commands (List ToggleListPanel, Caption ToggleCaptions,
// Full EnterFullScreen, Help OpenOnlineHelp, minimise MinimiseWindow, maximise
// MaximiseOrRestore, close CloseMainWindow), and it reports presses and moves on its bare area;
// the window that owns it decides what they do. UI thread only.
class TitleBarPanel : public Panel {
    Q_OBJECT
public:
    TitleBarPanel(QWidget *parent, CommandHandler run);

    static constexpr int designHeight = 25;

    // Gives the panel the width and moves the window buttons along the right end: close at
    // width - 22, maximise 18 left of it, minimise 18 left of that.
    void layoutToWidth(int width);
    // The maximise button's caption: "2" (restore) for a maximised window, "1" otherwise.
    void showMaximised(bool maximised);
    void setMinimiseEnabled(bool enabled);

signals:
    // A press of any button on the panel's bare area or its logo, in panel coordinates and on
    // the screen.
    void mouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    // A move after such a press, with the buttons held.
    void mouseMove(Qt::MouseButtons buttons, QPoint pos, QPoint globalPos);
    // The release of the last button held.
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QToolButton *m_minimise;
    QToolButton *m_maximise;
    QToolButton *m_close;
};
