// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "FramedWindow.h"
#include "OverlayBars.h"

#include <QRect>
#include <QUrl>

class Panel;
class PlayList;
class PlayListPanel;
class PlayerInputFilter;
class QAction;
class QLabel;
class QMenu;
class StatusBarPanel;
class TfrmOvrStatus;
class TfrmOvrTitle;
class TitleBarPanel;

// The main window of orba, frmORBA: borderless, black, with the 4-pixel sizing frame drawn inside
// its rectangle (FramedWindow), and four panels: the title bar across the top (panelTitleBar),
// the play list at the left (panelList), the video at the right (panelMP, with the logo Image1
// and the player control MP) and the status panel across the bottom (panelStatus); plus the play
// list's and the video's popup menus (PopupMenu1, PopupMenu2), built from rows of commands.
//
// Every input ends in run(): the window runs its own commands (the list panel, minimise,
// maximise and restore, full-screen mode with the two overlay bars, the online help, close) and
// asks for every other one through commandRequested. The controls are its own, each named by
// its object name; other code reaches them through the panels' setters and the window's
// operations. Check marks and enabled states that show the state of an operation
// (mnuListSort, mnuPlay, mainmnuCaption, mainmnuCapOutline) change only when that operation or
// its owner sets them, never by the user's click alone.
//
// W and H below are the window's outer size, the sizing frame included: the widget's size in
// the normal state; when maximised, the frame lies beyond the screen, as a maximised window's
// frame does, and W and H are the screen area plus the frame.
//
// Its smallest size is one at which every control is seen and the caption window stands within
// the video panel. Esc leaves full-screen mode. It takes dropped files from its construction on.
// UI thread only. Lives as long as the program; the player control becomes a child of the video
// panel. The main layout and the overlay bars' places follow ClassicGeometry; OverlayBars shows
// and hides the bars.
class TfrmORBA : public FramedWindow {
    Q_OBJECT
public:
    explicit TfrmORBA(QWidget *parent = nullptr);

    static constexpr QSize designClientSize{752, 481};

    // The overlay bars of full-screen mode, given once they are made (made with commandHandler()
    // and this window as their owner); a bar that goes is forgotten. Not owned.
    void setOverlayTitle(TfrmOvrTitle *title);
    void setOverlayStatus(TfrmOvrStatus *status) { m_overlays.setStatus(status); }
    TfrmOvrTitle *overlayTitle() const { return m_overlays.title(); }
    TfrmOvrStatus *overlayStatus() const { return m_overlays.status(); }
    // Runs commands as run() does, and nothing once this window has gone: the handler of the
    // overlay bars.
    CommandHandler commandHandler();
    // Puts the player control into the video panel as MP: hidden, sized to the panel, reachable
    // by the tab key, reporting pointer moves, with the video menu on its right press, "+"/"-"
    // and the wheel bound. Reparented to panelMP.
    void setPlayerControl(QWidget *player);
    // The list box shows list and gives the user's choices to it; the list menu's play item is
    // enabled, and its sort item checked, as the list says. Not owned.
    void setPlayList(PlayList *list);
    // The address OpenOnlineHelp opens (see onlineHelpUrl). Empty opens nothing.
    void setHelpUrl(const QUrl &url) { m_helpUrl = url; }
    QUrl helpUrl() const { return m_helpUrl; }

    // The window's part of its creation, once the settings are read: the window at (left, top)
    // in its normal state, or maximised when initMax; btnMaxWindow's glyph to match. A restore
    // after a maximised start brings the window back at (left, top) in its design size.
    // size: the stored outer size; none for the design size.
    void FormCreate(int left, int top, bool initMax, QSize size = {});

    // The bounds the next restore returns to; all zero until the first maximise.
    QRect rememberedBounds() const { return m_rememberedBounds; }

    // True while the window is in full-screen mode.
    bool fullScreenFlag() const { return m_fullScreen; }
    // The main window's status panel.
    StatusBarPanel *statusPanel() const { return m_statusPanel; }
    // The status controls the tick, seek and volume use: the overlay status bar's while the
    // full-screen flag is set (when there is one), the main window's otherwise.
    StatusBarPanel *activeStatusControls() const;
    // The overlay status bar's controls; null while there is no overlay status bar.
    StatusBarPanel *overlayStatusControls() const;
    // The panels the caption window is placed against.
    QWidget *titleBarPanel() const;
    QWidget *videoPanel() const;
    // The player control shown over the logo, or the logo shown; the control fitted to the
    // video panel.
    void showPlayer(bool visible);
    void fitPlayer();
    // The first item of the window's menus that runs command; null when none does.
    QAction *menuItem(Command command) const;

    // Runs a window command here and asks for every other one (commandRequested). Every input
    // of the window and of its overlay bars ends here.
    void run(Command command);

    // The window's own operations.
    void FormResize();          // the main layout
    void ToggleListPanel();
    void HideListPanel();
    void MinimiseWindow();
    void MaximiseOrRestore();
    void CloseMainWindow();     // closes the window; its close event writes the settings file
    void EnterFullScreen();     // ignored while the mode is on
    void LeaveFullScreen();     // ignored while the mode is off
    void OpenOnlineHelp();      // the help page through the desktop's URL handler
    void RevealOverlays(int y); // y in the coordinates of MP or Image1 (overlaysRevealedAt)
    // Opens the video menu for a press at pos in MP's coordinates, if buttons hold the right one.
    void ShowVideoMenu(Qt::MouseButtons buttons, const QPoint &pos);

signals:
    // After every main layout and every move of the window: the caption window places itself
    // against panelTitleBar and panelMP now. (In full-screen mode a move runs the layout, which
    // tells this while the video panel still has its list-less bounds.)
    void layoutChanged();
    // Full-screen mode began (true) or ended (false).
    void fullScreenChanged(bool on);
    // The window has closed (its settings written): the program ends.
    void closed();

protected:
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void clientResized() override;  // the main layout
    void createTitleBar();
    void createVideoPanel();
    void createMenus();
    void layoutFullScreen();
    QSize smallestOuterSize() const;

    TitleBarPanel *m_titleBar;
    PlayListPanel *m_listPanel;
    Panel *m_videoPanel;
    QLabel *m_logo;
    QWidget *m_player = nullptr;  // MP, set by setPlayerControl
    StatusBarPanel *m_statusPanel;
    QMenu *m_listMenu;
    QMenu *m_videoMenu;
    PlayerInputFilter *m_input;
    OverlayBars m_overlays;
    QUrl m_helpUrl;
    bool m_fullScreen = false;
    QRect m_rememberedBounds;
    QPoint m_startPos;
    int m_videoTop = 0;  // panelMP's top in the last layout with the list panel shown
    QAction *m_escapeFullScreen = nullptr;  // Esc, while in full-screen mode
};
