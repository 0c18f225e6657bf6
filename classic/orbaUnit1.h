#pragma once

#include "StatusBarPanel.h"
#include "TitleBarPanel.h"
#include "WindowDrag.h"

#include <QRect>
#include <QUrl>
#include <QWidget>

class ClassicCommands;
class PlayListBox;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TfrmOvrStatus;
class TfrmOvrTitle;

// The main window of orba, frmORBA: borderless, black, with a 4-pixel sizing frame drawn inside
// its rectangle, and four panels: the title bar across the top, the play list at the left, the
// video at the right and the status panel across the bottom; plus the play list's and the
// video's popup menus.
//
// The window owns its layout, moving, minimising, maximising and restoring, the list panel,
// full-screen mode with the two overlay bars, the online help and the video menu. Every other
// input ends in one call of ClassicCommands. Check marks and enabled states that show the
// state of an operation (mnuListSort, mnuPlay, mainmnuCaption, mainmnuCapOutline) change only when that operation
// or its owner sets them, never by the user's click alone.
//
// W and H below are the window's outer size, the sizing frame included: the widget's size in
// the normal state; when maximised, the frame lies beyond the screen, as a maximised window's
// frame does, and W and H are the screen area plus the frame.
//
// Its smallest size is one at which every control is seen and the caption window stands within
// the video panel. Esc leaves full-screen mode. It takes dropped files from its construction on.
// UI thread only. Lives as long as the
// program; the overlay bars tell it of themselves as they come and go, and the player control
// becomes a child of the video panel.
class TfrmORBA : public QWidget {
    Q_OBJECT
public:
    explicit TfrmORBA(QWidget *parent = nullptr);
    ~TfrmORBA() override;

    static constexpr int frameWidth = 4;
    static constexpr QSize designClientSize{752, 481};

    // Where the inputs go; null drops them. Not owned.
    void setCommands(ClassicCommands *commands);
    // The overlay bars of full-screen mode. Each bar tells the window of itself when it is made
    // (and gives null when it goes). Not owned.
    void setOverlayTitle(TfrmOvrTitle *title) { m_ovrTitle = title; }
    void setOverlayStatus(TfrmOvrStatus *status) { m_ovrStatus = status; }
    TfrmOvrTitle *overlayTitle() const { return m_ovrTitle; }
    TfrmOvrStatus *overlayStatus() const { return m_ovrStatus; }
    // Puts the player control into the video panel as MP: hidden, sized to the panel, reachable
    // by the tab key, reporting pointer moves, with the video menu on its right press, "+"/"-"
    // and the wheel bound. Reparented to panelMP.
    void setPlayerControl(QWidget *player);
    // The address OpenOnlineHelp opens (see onlineHelpUrl). Empty opens nothing.
    void setHelpUrl(const QUrl &url) { m_helpUrl = url; }
    QUrl helpUrl() const { return m_helpUrl; }

    // The window's part of its creation, once the settings are read: the window at (left, top)
    // in its normal state, or maximised when initMax; btnMaxWindow's glyph to match. A restore
    // after a maximised start brings the window back at (left, top) in its design size.
    void FormCreate(int left, int top, bool initMax);

    // The outer size W x H and the outer rectangle on the screen (see above).
    QSize outerSize() const;
    QRect outerGeometry() const;
    // The bounds the next restore returns to; all zero until the first maximise.
    QRect rememberedBounds() const { return m_rememberedBounds; }

    // True while the window is in full-screen mode.
    bool fullScreenFlag() const { return m_fullScreen; }
    // The status controls the tick, seek and volume use: the overlay status bar's while the
    // full-screen flag is set (when there is one), the main window's otherwise.
    StatusBarPanel *activeStatusControls() const;
    // The overlay status bar's controls; null while there is no overlay status bar.
    StatusBarPanel *overlayStatusControls() const;

    // The window's own operations. Each input that means one of them reaches it here.
    void FormResize();          // the main layout
    void ToggleListPanel();
    void HideListPanel();
    void MinimiseWindow();
    void MaximiseOrRestore();
    void CloseMainWindow();     // closes the window; its close event writes the settings file
    void EnterFullScreen();     // ignored while the mode is on
    void LeaveFullScreen();     // ignored while the mode is off
    void OpenOnlineHelp();      // the help page through the desktop's URL handler
    void RevealOverlays(int y); // y in the coordinates of MP or Image1
    // Opens the video menu for a press at pos in MP's coordinates, if buttons hold the right one.
    void ShowVideoMenu(Qt::MouseButtons buttons, const QPoint &pos);

    // Input handlers, named after the control and the event. Menu items call the button that
    // does the same, the status panel's transport buttons those of the list panel.
    void btnListClick();
    void btnCaptionClick();
    void btnFullClick();
    void btnHelpClick();
    void btnMinWindowClick();
    void btnMaxWindowClick();
    void btnCloseWindowClick();
    void btnClosePlayListClick();
    void btnOpenFileClick();
    void btnDeleteFileClick();
    void btnNewListClick();
    void btnSortClick();
    void btnPreListClick();
    void btnPlayListClick();
    void btnPauseListClick();
    void btnStopListClick();
    void btnNextListClick();
    void lstboxPlayListClick(int row);
    void lstboxPlayListDblClick();
    void trackPlayStatusChange();
    void btnPreClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnNextClick();
    void btnSpekerClick();
    void btnSpekerDisClick();
    void trackSoundChange();

    void mnuAddFileClick();
    void mnuDeleteFileClick();
    void mnuListClearClick();
    void mnuListSortClick();
    void mnuPlayClick();

    void mainmnuPlayClick();
    void mainmnuPauseClick();
    void mainmnuStopClick();
    void mainmnuPreClick();
    void mainmnuNextClick();
    void mainmnuCaptionClick();
    void mainmnuCapSizeUpClick();
    void mainmnuCapSizeDownClick();
    void mainmnuCapFontSelectClick();
    void mainmnuCapOutlineClick();
    void mainmnuCapPositionUpClick();
    void mainmnuCapPositionDownClick();
    void mainmnuCaptionLayPlusClick();
    void mainmnuCaptionLayMinusClick();
    void mainmnuCapSyncPreClick();
    void mainmnuCapSyncNextClick();
    void mainmnuCapSyncZeroClick();
    void mainmnuVolumeUpClick();
    void mainmnuVolumeDownClick();
    void mainmnuVolumeMuteClick();
    void mainmnuFullScrClick();
    void mainmnuListClick();
    void mainmnuHelpClick();
    void mainmnuExitClick();

    void FormKeyPress(const QString &text);  // "+" and "-"; other text is ignored
    void MPKeyPress(const QString &text);
    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void MPMouseDown(Qt::MouseButtons buttons, const QPoint &pos);
    void MPMouseMove(int y);
    void Image1MouseMove(int y);
    // A press of any button on the title bar is the origin of a drag; the window follows only
    // while the left button is held, through the window system's move where there is one.
    void panelTitleBarMouseDown(Qt::MouseButton button, const QPoint &globalPos);
    void panelTitleBarMouseMove(Qt::MouseButtons buttons, const QPoint &globalPos);
    // The same for a left-button drag on the bare surface between the panels.
    void FormMouseDown(const QPoint &globalPos);
    void FormMouseMove(Qt::MouseButtons buttons, const QPoint &globalPos);
    void FormClose();  // the close event: INISave

    // The controls, owned by the window and named by their object names. Never reassigned.
    TitleBarPanel *panelTitleBar;
    Panel *panelList;
    QLabel *lblPlayList;
    QToolButton *btnMinPlayList;
    QToolButton *btnMaxPlayList;
    QToolButton *btnClosePlayList;
    PlayListBox *lstboxPlayList;
    QToolButton *btnOpenFile;
    QToolButton *btnDeleteFile;
    QToolButton *btnNewList;
    QToolButton *btnSort;
    QToolButton *btnPreList;
    QToolButton *btnPlayList;
    QToolButton *btnPauseList;
    QToolButton *btnStopList;
    QToolButton *btnNextList;
    Panel *panelMP;
    QLabel *Image1;
    QWidget *MP = nullptr;  // set by setPlayerControl
    StatusBarPanel *panelStatus;

    QMenu *PopupMenu1;
    QAction *mnuAddFile;
    QAction *N1;
    QAction *mnuDeleteFile;
    QAction *mnuListClear;
    QAction *N2;
    QAction *mnuListSort;
    QAction *N7;
    QAction *mnuPlay;

    QMenu *PopupMenu2;
    QAction *mainmnuPlay;
    QAction *mainmnuPause;
    QAction *mainmnuStop;
    QAction *N4;
    QAction *mainmnuPre;
    QAction *mainmnuNext;
    QAction *N8;
    QAction *mainmnuCaption;
    QAction *mainmnuCaptionSet;  // opens the caption submenu
    QAction *N10;
    QAction *mainmnuVolume;      // opens the volume submenu
    QAction *N12;
    QAction *mainmnuFullScr;
    QAction *mainmnuList;
    QAction *N15;
    QAction *mainmnuHelp;
    QAction *N17;
    QAction *mainmnuExit;
    QAction *mainmnuCapSizeUp;
    QAction *mainmnuCapSizeDown;
    QAction *mainmnuCapFontSelect;
    QAction *mainmnuCapOutline;
    QAction *N27;
    QAction *mainmnuCapPositionUp;
    QAction *mainmnuCapPositionDown;
    QAction *mainmnuCaptionLayPlus;
    QAction *mainmnuCaptionLayMinus;
    QAction *N30;
    QAction *mainmnuCapSyncPre;
    QAction *mainmnuCapSyncNext;
    QAction *mainmnuCapSyncZero;
    QAction *mainmnuVolumeUp;
    QAction *mainmnuVolumeDown;
    QAction *mainmnuVolumeMute;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    class Client;

    void createTitleBar();
    void createListPanel();
    void createVideoPanel();
    void createStatusPanel();
    void createMenus();
    void bindMenus();
    void bindItem(QAction *action, void (TfrmORBA::*handler)());
    void layoutFullScreen();
    void placeOverlays();
    QSize smallestOuterSize() const;
    int frameMargin() const;
    Qt::Edges frameEdgesAt(const QPoint &pos) const;
    void wheelTurned(int angleDelta);
    void run(void (ClassicCommands::*operation)());

    Client *m_client;
    ClassicCommands *m_commands = nullptr;
    TfrmOvrTitle *m_ovrTitle = nullptr;
    TfrmOvrStatus *m_ovrStatus = nullptr;
    QUrl m_helpUrl;
    bool m_fullScreen = false;
    QRect m_rememberedBounds;
    QPoint m_startPos;
    int m_videoTop = 0;  // panelMP's top in the last layout with the list panel shown
    WindowDrag m_drag;
    int m_wheelRemainder = 0;
    QAction *m_escapeFullScreen = nullptr;  // Esc, while in full-screen mode
};
