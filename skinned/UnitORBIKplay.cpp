// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitORBIKplay.h"

#include "MenuRows.h"
#include "PlayerInputFilter.h"
#include "SkinnedLogo.h"
#include "SkinnedMenus.h"
#include "WindowManagerRequests.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// How often the left button is looked at while the window manager moves the window.
constexpr int kSystemMoveWatchMs = 20;

// The frame lies inside the window's rectangle, so it is added on both sides: with a 4-pixel
// frame, 783 × 511 becomes 791 × 519.
QSize designOuterSize()
{
    const int frame = 2 * FramedWindow::frameWidth;
    return Tfrmorbikplay::designClientSize + QSize(frame, frame);
}

} // namespace

Tfrmorbikplay::Tfrmorbikplay(QWidget *parent) : FramedWindow(parent)
{
    setObjectName(QStringLiteral("frmorbikplay"));
    setWindowTitle(QStringLiteral("orbik"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    client()->setPalette(black);
    client()->setCursor(Qt::CrossCursor);
    m_startPlace = QRect(designPlace, designOuterSize());
    setGeometry(m_startPlace);
    fitClientToFrame();

    m_logo = new QLabel(client());
    m_logo->setObjectName(QStringLiteral("imgLogo"));
    m_logo->setScaledContents(true);
    m_logo->setPixmap(QPixmap::fromImage(skinnedLogo()));
    m_logo->setCursor(Qt::CrossCursor);
    m_logo->setGeometry(client()->rect());

    m_input = new PlayerInputFilter(this);
    connect(m_input, &PlayerInputFilter::commandRequested, this, &Tfrmorbikplay::commandRequested);
    connect(m_input, &PlayerInputFilter::pointerMoved, this,
            [this](const PointerInput &in) { videoMove(in.buttons, in.pos, in.globalPos); });
    connect(m_input, &PlayerInputFilter::pointerPressed, this,
            [this](const PointerInput &in) { videoPress(in.button, in.buttons, in.pos, in.globalPos); });
    connect(m_input, &PlayerInputFilter::pointerReleased, this,
            [this](const PointerInput &in) { videoRelease(in.pos); });
    // "+", "-" and the wheel reach the window itself when no control takes them.
    m_input->watch(this, PlayerInputFilter::Keys | PlayerInputFilter::Wheel);
    m_input->watch(m_logo, PlayerInputFilter::Moves | PlayerInputFilter::Presses);

    // Esc leaves full screen, as in orba, from any of the program's windows.
    m_escapeFullScreen = new QAction(this);
    m_escapeFullScreen->setShortcut(Qt::Key_Escape);
    m_escapeFullScreen->setShortcutContext(Qt::ApplicationShortcut);
    m_escapeFullScreen->setEnabled(false);
    addAction(m_escapeFullScreen);
    connect(m_escapeFullScreen, &QAction::triggered, this, [this] { emit commandRequested(Command::LeaveFullScreen); });

    m_systemMoveWatch.setInterval(kSystemMoveWatchMs);
    connect(&m_systemMoveWatch, &QTimer::timeout, this, [this] {
        const std::optional<bool> held = leftButtonHeld();
        if (!held || !*held) {
            endDrag(pointerInVideo());
            releaseAfterSystemDrag();
        }
    });
}

Tfrmorbikplay::~Tfrmorbikplay() = default;

void Tfrmorbikplay::FormCreate(int left, int top, bool initMax, QSize size)
{
    m_startPlace = QRect(QPoint(left, top), storedOuterSize(size, designOuterSize()));
    setGeometry(m_startPlace);
    fitClientToFrame();
    setFullScreenState(initMax);
}

void Tfrmorbikplay::setPlayerControl(QWidget *player)
{
    if (!holdPlayerControl(*m_input, m_player, player, *client(), client()->rect()))
        return;
    m_player->setCursor(Qt::CrossCursor);
    // Watched after the input filter, so this window sees the control's events first.
    m_player->installEventFilter(this);
    m_player->raise();
    if (m_commandMenu)
        carryMenu(m_player, m_commandMenu);
}

void Tfrmorbikplay::createMenus()
{
    const CommandHandler ask = [this](Command command) { emit commandRequested(command); };
    m_listMenu = buildMenu(this, "PopupMenu1", listMenuRows(), skinnedMenuPicture, ask);
    m_commandMenu = buildMenu(this, "PopupMenu2", commandMenuRows(), skinnedMenuPicture, ask);
    // F2, F7, F8 and the rest act also from the list, the caption window and the bars, and with
    // no film shown.
    actProgramWide(this, m_commandMenu, m_listMenu);
    if (m_player)
        carryMenu(m_player, m_commandMenu);
}

QAction *Tfrmorbikplay::menuItem(Command command) const
{
    // The command menu is searched first, so a command found in both menus gives its item there.
    // Before createMenus() the result is null.
    if (QAction *item = m_commandMenu ? menuItemFor(m_commandMenu, command) : nullptr)
        return item;
    return m_listMenu ? menuItemFor(m_listMenu, command) : nullptr;
}

void Tfrmorbikplay::showPlayer(bool visible)
{
    if (m_player)
        m_player->setVisible(visible);
    // Behind a shown control, and alone once it is hidden (after Stop), where it takes the
    // pointer's moves and the right press as before the first file.
    if (m_streamSeen)
        m_logo->setVisible(true);
}

void Tfrmorbikplay::hideLogo()
{
    m_streamSeen = true;
    // isHidden() tells the control's own state. isVisible() would also be false while the window
    // itself is not shown.
    m_logo->setVisible(m_player && !m_player->isHidden());
}

void Tfrmorbikplay::changeEvent(QEvent *event)
{
    FramedWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_escapeFullScreen->setEnabled(isFullScreenState());
}

void Tfrmorbikplay::setFullScreenState(bool on)
{
    // Other states, such as maximized, are kept, but minimized is dropped in both directions:
    // turning full screen off from full screen plus maximized leaves maximized.
    const Qt::WindowStates others = windowState() & ~(Qt::WindowFullScreen | Qt::WindowMinimized);
    setWindowState(on ? others | Qt::WindowFullScreen : others);
}

void Tfrmorbikplay::MPMouseDown(Qt::MouseButtons buttons, const QPoint &pos)
{
    if (!(buttons & Qt::RightButton) || !m_commandMenu)
        return;
    m_commandMenu->popup(outerGeometry().topLeft() + pos);
}

void Tfrmorbikplay::videoPress(Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint &pos,
                               const QPoint &globalPos)
{
    // Cleared on every press, the right button's too, so an earlier drag cannot swallow the
    // release of a later click.
    m_dragMoved = false;
    if (button == Qt::RightButton) {
        MPMouseDown(buttons, pos);
        return;
    }
    drag().press(globalPos, button == Qt::LeftButton);
}

void Tfrmorbikplay::videoMove(Qt::MouseButtons buttons, const QPoint &pos, const QPoint &globalPos)
{
    if (buttons & Qt::LeftButton) {
        // The drag object decides when a held move becomes a drag, so its state is compared before
        // and after the move. Only the change from false to true emits dragStarted, which gives
        // one signal for each drag.
        const bool before = drag().dragging();
        drag().move(buttons, globalPos);
        if (!before && drag().dragging()) {
            m_dragMoved = true;
            emit dragStarted();
            if (drag().bySystem())
                watchSystemMove();
        }
        // Moves that belong to a drag are not reported. A held button that has not started a drag
        // yet still falls through to pointerMoved.
        if (drag().dragging())
            return;
    }
    emit pointerMoved(pos);
}

void Tfrmorbikplay::videoRelease(const QPoint &pos)
{
    // A window manager's drag is left to the timer. Otherwise a running drag ends with its signal,
    // and a press that never became a drag is dropped silently.
    if (drag().dragging() && !drag().bySystem())
        endDrag(pos);
    else if (!drag().bySystem())
        drag().release();
}

void Tfrmorbikplay::watchSystemMove()
{
    // A window manager takes the move only on X11, whose server is asked for the button.
    m_systemMoveWatch.start();
}

void Tfrmorbikplay::endDrag(const QPoint &pos)
{
    m_systemMoveWatch.stop();
    // Read before release(), because the signal depends on whether a drag was running up to now.
    // The release comes before the signal, so the receivers of dragEnded run after the drag has
    // been let go.
    const bool wasDragging = drag().dragging();
    drag().release();
    if (wasDragging)
        emit dragEnded(pos);
}

QPoint Tfrmorbikplay::pointerInVideo() const
{
    return client()->mapFromGlobal(QCursor::pos());
}

bool Tfrmorbikplay::eventFilter(QObject *watched, QEvent *event)
{
    // The release that ends a drag ends it here and goes no further: the control would take it
    // for a click and pause the film.
    if (watched == m_player && event->type() == QEvent::MouseButtonRelease && m_dragMoved) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton) {
            m_dragMoved = false;
            // Returning true below also keeps the release from the input filter, so videoRelease()
            // is not reached and the drag has to be ended here. A window manager's drag still
            // waits for the timer.
            if (drag().dragging() && !drag().bySystem())
                endDrag(release->position().toPoint());
            return true;
        }
    }
    return FramedWindow::eventFilter(watched, event);
}

void Tfrmorbikplay::clientResized()
{
    // Both are fitted even while hidden, so that either one already fills the client when it is
    // shown.
    m_logo->setGeometry(client()->rect());
    if (m_player)
        m_player->setGeometry(client()->rect());
    emit videoResized();
}

void Tfrmorbikplay::moveEvent(QMoveEvent *)
{
    // Moves made during a drag stay silent here; dragStarted and dragEnded mark that span instead.
    if (!drag().dragging())
        emit videoMoved();
}

void Tfrmorbikplay::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A window can be closed more than once. Each close is accepted, but closing() goes out only
    // for the first.
    if (m_closed)
        return;
    m_closed = true;
    emit closing();
}
