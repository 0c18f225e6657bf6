// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbaUnit1.h"

#include "ClassicGeometry.h"
#include "ClassicWidgets.h"
#include "MenuRows.h"
#include "OnlineHelp.h"
#include "PlayList.h"
#include "PlayListPanel.h"
#include "PlayerInputFilter.h"
#include "StatusBarPanel.h"
#include "TitleBarPanel.h"
#include "orbaUnit2.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

QSize designOuterSize()
{
    return TfrmORBA::designClientSize + QSize(2 * TfrmORBA::frameWidth, 2 * TfrmORBA::frameWidth);
}

} // namespace

TfrmORBA::TfrmORBA(QWidget *parent) : FramedWindow(parent)
{
    setObjectName(QStringLiteral("frmORBA"));
    setWindowTitle(QStringLiteral("KELVO2"));
    setFont(classicFont());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setGeometry(QRect(QPoint(212, 176), designOuterSize()));
    fitClientToFrame();
    m_startPos = pos();

    m_input = new PlayerInputFilter(this);
    connect(m_input, &PlayerInputFilter::commandRequested, this, &TfrmORBA::run);
    connect(m_input, &PlayerInputFilter::pointerMoved, this,
            [this](const PointerInput &input) { RevealOverlays(input.pos.y()); });
    connect(m_input, &PlayerInputFilter::pointerPressed, this, [this](const PointerInput &input) {
        if (input.source == m_player)
            ShowVideoMenu(input.buttons, input.pos);
    });
    // "+", "-" and the wheel reach the window when no control takes them.
    m_input->watch(this, PlayerInputFilter::Keys | PlayerInputFilter::Wheel);

    const CommandHandler ask = [this](Command command) { run(command); };
    createTitleBar();
    m_listPanel = new PlayListPanel(client(), ask);
    m_listPanel->layoutTo(QRect(0, 28, PlayListPanel::designWidth, height() - 86));
    createVideoPanel();
    m_statusPanel = new StatusBarPanel(client(), ask);
    createMenus();
    setMinimumSize(smallestOuterSize());
    FormResize();

    // Esc leaves full-screen mode as the overlay's restore button does, from any of the
    // program's windows (the overlay bars too).
    m_escapeFullScreen = new QAction(this);
    m_escapeFullScreen->setShortcut(Qt::Key_Escape);
    m_escapeFullScreen->setShortcutContext(Qt::ApplicationShortcut);
    m_escapeFullScreen->setEnabled(false);
    addAction(m_escapeFullScreen);
    connect(m_escapeFullScreen, &QAction::triggered, this, &TfrmORBA::LeaveFullScreen);
}

QSize TfrmORBA::smallestOuterSize() const
{
    // Across: every control of the status panel seen, the time label with room for a film of
    // hours. Down: the caption window as designed stands within the video panel: its bottom is
    // placed 10 below the title bar and the video panel's height from the outer top, so the
    // panel must be at least that tall less what lies above the panel on screen.
    const int width = m_statusPanel->smallestWidth() + 9;
    const int videoTopOnScreen = frameWidth + m_titleBar->height() + 3;
    const int videoHeight = TfrmCaption::kDesignedHeight - m_titleBar->height() - 10 + videoTopOnScreen;
    return {width, videoHeight + m_titleBar->height() + m_statusPanel->height() + 15};
}

void TfrmORBA::createTitleBar()
{
    m_titleBar = new TitleBarPanel(client(), [this](Command command) { run(command); });
    // A press of any button on the title bar is the origin of a drag; the window follows only
    // while the left button is held, through the window system's move where there is one.
    connect(m_titleBar, &TitleBarPanel::mouseDown, this, [this](Qt::MouseButton button, QPoint, QPoint globalPos) {
        drag().press(globalPos, button == Qt::LeftButton);
    });
    connect(m_titleBar, &TitleBarPanel::mouseMove, this,
            [this](Qt::MouseButtons buttons, QPoint, QPoint globalPos) { drag().move(buttons, globalPos); });
    connect(m_titleBar, &TitleBarPanel::mouseUp, this, [this] { drag().release(); });
}

void TfrmORBA::createVideoPanel()
{
    m_videoPanel = new Panel(client(), QStringLiteral("panelMP"), Panel::Black);
    m_videoPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_videoPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_videoMenu->popup(m_videoPanel->mapToGlobal(pos)); });
    m_logo = new QLabel(m_videoPanel);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(classicPixmap(QStringLiteral("logo")));
    m_input->watch(m_logo, PlayerInputFilter::Moves);
}

void TfrmORBA::setPlayerControl(QWidget *player)
{
    if (holdPlayerControl(*m_input, m_player, player, *m_videoPanel, m_videoPanel->rect()))
        m_player->raise();
}

void TfrmORBA::setPlayList(PlayList *list)
{
    m_listPanel->setPlayList(list);
    QAction *play = menuItem(Command::PlaySelected);
    play->setEnabled(list->playCommandEnabled());
    connect(list, &PlayList::playCommandEnabledChanged, play, &QAction::setEnabled);
    QAction *sort = menuItem(Command::ToggleSort);
    sort->setChecked(list->isSorted());
    connect(list, &PlayList::sortedChanged, sort, &QAction::setChecked);
}

QAction *TfrmORBA::menuItem(Command command) const
{
    if (QAction *item = menuItemFor(m_listMenu, command))
        return item;
    return menuItemFor(m_videoMenu, command);
}

void TfrmORBA::FormCreate(int left, int top, bool initMax, QSize size)
{
    m_startPos = QPoint(left, top);
    move(m_startPos);
    resize(storedOuterSize(size, this->size()));
    const Qt::WindowStates others = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    setWindowState(initMax ? others | Qt::WindowMaximized : others);
    m_titleBar->showMaximised(initMax);
}

void TfrmORBA::setOverlayTitle(TfrmOvrTitle *title)
{
    m_overlays.setTitle(title, outerSize().width());
}

CommandHandler TfrmORBA::commandHandler()
{
    return [window = QPointer<TfrmORBA>(this)](Command command) {
        if (window)
            window->run(command);
    };
}

StatusBarPanel *TfrmORBA::activeStatusControls() const
{
    StatusBarPanel *overlay = m_overlays.statusControls();
    return m_fullScreen && overlay ? overlay : m_statusPanel;
}

StatusBarPanel *TfrmORBA::overlayStatusControls() const
{
    return m_overlays.statusControls();
}

QWidget *TfrmORBA::titleBarPanel() const
{
    return m_titleBar;
}

QWidget *TfrmORBA::videoPanel() const
{
    return m_videoPanel;
}

void TfrmORBA::showPlayer(bool visible)
{
    if (m_player)
        m_player->setVisible(visible);
}

void TfrmORBA::fitPlayer()
{
    if (m_player)
        m_player->setGeometry(0, 0, m_videoPanel->width(), m_videoPanel->height());
}

void TfrmORBA::run(Command command)
{
    switch (command) {
    case Command::ToggleListPanel: ToggleListPanel(); return;
    case Command::HideListPanel: HideListPanel(); return;
    case Command::MinimiseWindow: MinimiseWindow(); return;
    case Command::MaximiseOrRestore: MaximiseOrRestore(); return;
    case Command::EnterFullScreen: EnterFullScreen(); return;
    case Command::LeaveFullScreen: LeaveFullScreen(); return;
    case Command::ToggleFullScreen: fullScreenFlag() ? LeaveFullScreen() : EnterFullScreen(); return;
    case Command::OpenOnlineHelp: OpenOnlineHelp(); return;
    case Command::CloseMainWindow: CloseMainWindow(); return;
    default:
        // Window commands of the other program are not orba's.
        if (!isWindowCommand(command))
            emit commandRequested(command);
    }
}

void TfrmORBA::clientResized()
{
    FormResize();
}

void TfrmORBA::FormResize()
{
    const ClassicLayout layout = classicLayout({.outer = outerSize(),
                                                .titleHeight = m_titleBar->height(),
                                                .statusHeight = m_statusPanel->height(),
                                                .listWidth = PlayListPanel::designWidth,
                                                .listShown = !m_listPanel->isHidden(),
                                                .lastVideoTop = m_videoTop});
    m_titleBar->move(layout.titlePos);
    m_titleBar->layoutToWidth(layout.titleWidth);
    if (!m_listPanel->isHidden())
        m_listPanel->layoutTo(layout.list);
    m_videoTop = layout.videoTop;
    m_videoPanel->setGeometry(layout.video);
    m_logo->setGeometry(0, 0, m_videoPanel->width(), m_videoPanel->height());
    fitPlayer();
    m_statusPanel->move(layout.statusPos);
    m_statusPanel->layoutToWidth(layout.statusWidth);

    emit layoutChanged();
    if (m_fullScreen)
        layoutFullScreen();
}

void TfrmORBA::layoutFullScreen()
{
    m_videoPanel->setGeometry(fullScreenVideoRect(client()->size()));
    m_logo->setGeometry(0, 0, m_videoPanel->width(), m_videoPanel->height());
    if (m_player)
        m_player->resize(m_videoPanel->size());
    // The bars lie on what is seen of the maximised window, the screen's area (its frame lies
    // beyond).
    m_overlays.place(geometry(), outerSize().width());
}

void TfrmORBA::ToggleListPanel()
{
    m_listPanel->setVisible(m_listPanel->isHidden());
    FormResize();
}

void TfrmORBA::HideListPanel()
{
    m_listPanel->hide();
    FormResize();
}

void TfrmORBA::MinimiseWindow()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TfrmORBA::MaximiseOrRestore()
{
    if (!(windowState() & Qt::WindowMaximized)) {
        m_titleBar->showMaximised(true);
        m_rememberedBounds = geometry();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    m_titleBar->showMaximised(false);
    // After a maximised start nothing is remembered yet: the window comes back where the
    // settings placed it, in its design size.
    QRect bounds = m_rememberedBounds;
    if (bounds.width() <= 0 || bounds.height() <= 0)
        bounds = QRect(m_startPos, designOuterSize());
    // The normal state first: a window system restores its own idea of the bounds with it.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(bounds);
}

void TfrmORBA::CloseMainWindow()
{
    close();
}

void TfrmORBA::EnterFullScreen()
{
    if (m_fullScreen)
        return;
    m_fullScreen = true;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    HideListPanel();
    m_listPanel->setEnabled(false);
    m_titleBar->hide();
    m_titleBar->setEnabled(false);
    m_statusPanel->hide();
    m_statusPanel->setEnabled(false);
    layoutFullScreen();
    m_escapeFullScreen->setEnabled(true);
    emit fullScreenChanged(true);
}

void TfrmORBA::LeaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_overlays.setShown(false);
    m_titleBar->show();
    m_listPanel->show();
    m_statusPanel->show();
    m_titleBar->setEnabled(true);
    m_listPanel->setEnabled(true);
    m_statusPanel->setEnabled(true);
    m_fullScreen = false;
    m_escapeFullScreen->setEnabled(false);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    FormResize();
    emit fullScreenChanged(false);
}

void TfrmORBA::RevealOverlays(int y)
{
    if (m_fullScreen)
        m_overlays.reveal(y, m_titleBar->height(), m_statusPanel->y());
}

void TfrmORBA::OpenOnlineHelp()
{
    openOnlineHelp(m_helpUrl);
}

void TfrmORBA::ShowVideoMenu(Qt::MouseButtons buttons, const QPoint &pos)
{
    if (!(buttons & Qt::RightButton))
        return;
    // Measured from the window's outer corner, as the menu has always opened: the frame's
    // width is not added, so the menu opens a little above and left of the pointer.
    m_videoMenu->popup(outerGeometry().topLeft() + m_videoPanel->pos() + pos);
}

void TfrmORBA::moveEvent(QMoveEvent *)
{
    // In full-screen mode the caption window keeps its place against the list-less layout,
    // not against the whole-window video panel; the layout places it, then the bars.
    if (m_fullScreen)
        FormResize();
    else
        emit layoutChanged();
}

void TfrmORBA::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_titleBar->showMaximised(windowState() & Qt::WindowMaximized);
    FramedWindow::changeEvent(event);
}

void TfrmORBA::closeEvent(QCloseEvent *event)
{
    run(Command::INISave);
    event->accept();
    // The bars go with the window (closed from full-screen mode, one of them is showing).
    m_overlays.hide();
    emit closed();
}
