// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"
#include "FramedWindow.h"

#include <QPoint>
#include <QRect>
#include <QTimer>

class PlayerInputFilter;
class QAction;
class QLabel;
class QMenu;

// orbik's video window, frmorbikplay: borderless and black, sized by the 4-pixel frame drawn
// inside its rectangle (FramedWindow), its task-bar title "orbik", a crosshair pointer over the
// video. Its client holds the logo imgLogo (the built-in 600 × 450 picture, stretched) and, once
// the program gives it, the player control MP over it, hidden until the first stream; both
// fill the client. It holds the program's two popup menus, the list menu PopupMenu1 and the
// command menu PopupMenu2 (SkinnedMenus), whose items ask for their commands.
//
// A view that runs no operation itself. It tells the program of
// - every pointer move over the video or the logo (pointerMoved, in the control's coordinates),
// - a drag of the window with the left button held over the video or the logo: dragStarted
//   once the window starts to follow the pointer, dragEnded when the button is let go (through
//   the window manager's move the release reaches nobody, so the button is watched meanwhile),
// - every change of its size, full screen and back included (videoResized), and every move
//   that is not part of a drag (videoMoved),
// - the commands of its menus, of "+" and "-" typed over it and of its wheel, one per notch
//   (commandRequested), and files dropped on it (filesDropped),
// - its close, however it is closed (closing), once.
// A right press over the video or the logo opens the command menu there.
//
// "The video rectangle" (videoRect) is the window's outer rectangle on the screen, frame
// included; in full screen the screen's. UI thread only.
class Tfrmorbikplay : public FramedWindow {
    Q_OBJECT
public:
    static constexpr QSize designClientSize{783, 511};
    static constexpr QPoint designPlace{174, 183};

    explicit Tfrmorbikplay(QWidget *parent = nullptr);
    ~Tfrmorbikplay() override;

    // The window's part of its creation once the settings are read: placed at (left, top) in
    // its design size, and in full screen when initMax.
    // size: the stored outer size; none for the design size.
    void FormCreate(int left, int top, bool initMax, QSize size = {});
    // Where the window was placed by FormCreate, in its design size.
    QRect startPlace() const { return m_startPlace; }

    // Puts the player control into the client as MP: hidden, over the logo, filling the client,
    // taking the keyboard focus, carrying the command menu (whose shortcuts so act only while
    // the shown control has the focus). Reparented; owned by the window from then on.
    void setPlayerControl(QWidget *player);
    QWidget *playerControl() const { return m_player; }

    // Builds the two menus; their items ask for their commands through commandRequested.
    void createMenus();
    QMenu *listMenu() const { return m_listMenu; }
    QMenu *commandMenu() const { return m_commandMenu; }
    // The first item of either menu that runs command; null when none does.
    QAction *menuItem(Command command) const;

    // The control shown over the logo, or hidden. The logo stays behind the shown control,
    // where a file without a picture lets it show, and is seen again once the control is
    // hidden (after Stop), taking the pointer as before the first file.
    void showPlayer(bool visible);
    void hideLogo();

    bool isFullScreenState() const { return windowState() & Qt::WindowFullScreen; }
    // The window manager's full-screen state on or off.
    void setFullScreenState(bool on);
    QRect videoRect() const { return geometry(); }

    // Opens the command menu for a press at pos in the control's (or logo's) coordinates, when
    // buttons hold the right one: at the window's outer corner plus pos.
    void MPMouseDown(Qt::MouseButtons buttons, const QPoint &pos);

signals:
    void pointerMoved(const QPoint &pos);
    void dragStarted();
    // pos: where the pointer is when the drag ends, in the control's coordinates.
    void dragEnded(const QPoint &pos);
    void videoResized();
    // The window moved other than by a drag over the video (the window manager's own move, a
    // place given by the program), or the drag's last move arrived after its end.
    void videoMoved();
    void closing();

protected:
    void clientResized() override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void videoPress(Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint &pos,
                    const QPoint &globalPos);
    void videoMove(Qt::MouseButtons buttons, const QPoint &pos, const QPoint &globalPos);
    void videoRelease(const QPoint &pos);
    void watchSystemMove();
    void endDrag(const QPoint &pos);
    QPoint pointerInVideo() const;

    QLabel *m_logo;
    QWidget *m_player = nullptr;
    PlayerInputFilter *m_input;
    QMenu *m_listMenu = nullptr;
    QMenu *m_commandMenu = nullptr;
    QAction *m_escapeFullScreen;  // Esc, while in full screen
    QTimer m_systemMoveWatch;  // while the window manager moves the window: is the button up?
    QRect m_startPlace;
    bool m_streamSeen = false;
    bool m_dragMoved = false;  // since the last press, a drag moved the window
    bool m_closed = false;
};
