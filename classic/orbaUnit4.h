#pragma once

#include "FloatingWindow.h"

#include <QSize>

class StatusBarPanel;
class TfrmORBA;

// The overlay status bar of full-screen mode, frmOvrStatus: a borderless, always-on-top bar
// near the bottom of the screen with the same controls as the main window's status panel.
// Its buttons and bars run the main window's handlers; while the full-screen flag is set, the
// tick, seek and volume use its position bar, time label and volume bar (see
// TfrmORBA::activeStatusControls). The main window shows, hides and places it.
//
// Made after the main window, which it tells of itself. Should the main window go first, the
// bar's controls do nothing. UI thread only.
class TfrmOvrStatus : public FloatingWindow {
    Q_OBJECT
public:
    explicit TfrmOvrStatus(TfrmORBA &main);
    ~TfrmOvrStatus() override;

    static constexpr QSize designClientSize{584, 48};

    // Lays out the status panel to this bar's own width less 9.
    void FormResize();

    // Called by the main window as it goes.
    void mainWindowGone() { m_main = nullptr; }

    StatusBarPanel *panelStatus;  // owned, never reassigned

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs the main window's handler, while there is a main window.
    void forward(void (TfrmORBA::*handler)());

    TfrmORBA *m_main;
};
