#pragma once

#include "FloatingWindow.h"

#include <QSize>

class StatusBarPanel;
class TfrmORBA;

// The overlay status bar of full-screen mode, frmOvrStatus: a borderless, always-on-top bar
// near the bottom of the screen with the same controls as the main window's status panel (a
// StatusBarPanel of its own). Its buttons and bars ask the main window for their commands; while
// the full-screen flag is set, the tick, seek and volume use its position bar, time label and
// volume bar (see TfrmORBA::activeStatusControls). The main window shows, hides and places it.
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

    StatusBarPanel *statusPanel() const { return m_statusPanel; }

    // Called by the main window as it goes.
    void mainWindowGone() { m_main = nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TfrmORBA *m_main;
    StatusBarPanel *m_statusPanel;
};
