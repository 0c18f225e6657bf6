// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "FloatingWindow.h"

#include <QSize>

class TitleBarPanel;

// The overlay title bar of full-screen mode, frmOvrTitle: a borderless, always-on-top bar at
// the top of the screen that stands in for the main window's hidden title bar (a TitleBarPanel
// of its own). Its List, Full and maximise buttons ask for LeaveFullScreen; Caption, Help and
// close ask for their commands as the main window's buttons do; minimise is disabled. The
// commands go to the handler it is made with. OverlayBars shows, hides and places it.
//
// Made after the main window, its owner (FloatingWindow). UI thread only.
class TfrmOvrTitle : public FloatingWindow {
    Q_OBJECT
public:
    TfrmOvrTitle(QWidget &owner, CommandHandler run);

    static constexpr QSize designClientSize{582, 26};

    // The width the title panel is laid out to (the main window's outer width less 9, not this
    // bar's own; see overlayTitlePanelWidth); until it is given, this bar's own width less 9.
    void setPanelWidth(int width);
    // Lays out the title panel to that width.
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TitleBarPanel *m_titleBar;
    int m_panelWidth = -1;
};
