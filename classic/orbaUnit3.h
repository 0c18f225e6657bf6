#pragma once

#include "FloatingWindow.h"

#include <QSize>

class TfrmORBA;
class TitleBarPanel;

// The overlay title bar of full-screen mode, frmOvrTitle: a borderless, always-on-top bar at
// the top of the screen that stands in for the main window's hidden title bar (a TitleBarPanel
// of its own). Its List, Full and maximise buttons leave full-screen mode; Caption, Help and
// close act as the main window's buttons do; minimise is disabled. The main window shows, hides
// and places it.
//
// Made after the main window, which it tells of itself. Should the main window go first, the
// bar's buttons do nothing. UI thread only.
class TfrmOvrTitle : public FloatingWindow {
    Q_OBJECT
public:
    explicit TfrmOvrTitle(TfrmORBA &main);
    ~TfrmOvrTitle() override;

    static constexpr QSize designClientSize{582, 26};

    // Lays out the title panel to the main window's width less 9 (not this bar's own).
    void FormResize();

    // Called by the main window as it goes.
    void mainWindowGone() { m_main = nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TfrmORBA *m_main;
    TitleBarPanel *m_titleBar;
};
