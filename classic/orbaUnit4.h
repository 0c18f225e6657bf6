// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "FloatingWindow.h"

#include <QSize>

class StatusBarPanel;

// The overlay status bar of full-screen mode, frmOvrStatus: a borderless, always-on-top bar
// near the bottom of the screen with the same controls as the main window's status panel (a
// StatusBarPanel of its own). Its buttons and bars ask the handler it is made with for their
// commands; while the full-screen flag is set, the tick, seek and volume use its position bar,
// time label and volume bar (see TfrmORBA::activeStatusControls). OverlayBars shows, hides and
// places it.
//
// Made after the main window, its owner (FloatingWindow). UI thread only.
class TfrmOvrStatus : public FloatingWindow {
    Q_OBJECT
public:
    TfrmOvrStatus(QWidget &owner, CommandHandler run);

    static constexpr QSize designClientSize{584, 48};

    // Lays out the status panel to this bar's own width less 9.
    void FormResize();

    StatusBarPanel *statusPanel() const { return m_statusPanel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    StatusBarPanel *m_statusPanel;
};
