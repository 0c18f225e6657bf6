#include "orbaUnit1.h"

#include "ClassicCommands.h"
#include "FileNames.h"
#include "PlayListBox.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace {

const int listPanelWidth = 169;
const int cornerGrip = 12;  // how far along an edge from a corner a drag resizes both ways

QSize designOuterSize()
{
    return TfrmORBA::designClientSize + QSize(2 * TfrmORBA::frameWidth, 2 * TfrmORBA::frameWidth);
}

QStringList localPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl &url : data->urls()) {
        if (const QString path = localFileOfUrl(url); !path.isEmpty())
            paths.append(path);
    }
    return paths;
}

} // namespace

// The window's own surface inside the sizing frame: black, holding the panels. A drag on the
// bare surface (the gaps between the panels) moves the window.
class TfrmORBA::Client : public QWidget {
public:
    explicit Client(TfrmORBA *window) : QWidget(window), m_window(window)
    {
        setAutoFillBackground(true);
        // The window's own cursor shows the frame's resize shapes; nothing inside takes them.
        setCursor(Qt::ArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            m_window->FormMouseDown(event->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        m_window->FormMouseMove(event->buttons(), event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->buttons() == Qt::NoButton)
            m_window->m_drag.release();
    }

private:
    TfrmORBA *m_window;
};

TfrmORBA::TfrmORBA(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_drag(*this)
{
    setObjectName(QStringLiteral("frmORBA"));
    setWindowTitle(QStringLiteral("KELVO2"));
    setFont(classicFont());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAcceptDrops(true);
    setMouseTracking(true);
    setGeometry(QRect(QPoint(212, 176), designOuterSize()));
    m_startPos = pos();

    m_client = new Client(this);
    m_client->setGeometry(rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth));
    createTitleBar();
    createListPanel();
    createVideoPanel();
    createStatusPanel();
    createMenus();
    bindMenus();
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
    const int width = panelStatus->smallestWidth() + 9;
    const int videoTopOnScreen = frameWidth + panelTitleBar->height() + 3;
    const int videoHeight = TfrmCaption::kDesignedHeight - panelTitleBar->height() - 10 + videoTopOnScreen;
    return {width, videoHeight + panelTitleBar->height() + panelStatus->height() + 15};
}

TfrmORBA::~TfrmORBA()
{
    if (m_ovrTitle)
        m_ovrTitle->mainWindowGone();
    if (m_ovrStatus)
        m_ovrStatus->mainWindowGone();
}

void TfrmORBA::createTitleBar()
{
    panelTitleBar = new TitleBarPanel(m_client);
    connect(panelTitleBar->btnList, &QToolButton::clicked, this, &TfrmORBA::btnListClick);
    connect(panelTitleBar->btnCaption, &QToolButton::clicked, this, &TfrmORBA::btnCaptionClick);
    connect(panelTitleBar->btnFull, &QToolButton::clicked, this, &TfrmORBA::btnFullClick);
    connect(panelTitleBar->btnHelp, &QToolButton::clicked, this, &TfrmORBA::btnHelpClick);
    connect(panelTitleBar->btnMinWindow, &QToolButton::clicked, this, &TfrmORBA::btnMinWindowClick);
    connect(panelTitleBar->btnMaxWindow, &QToolButton::clicked, this, &TfrmORBA::btnMaxWindowClick);
    connect(panelTitleBar->btnCloseWindow, &QToolButton::clicked, this, &TfrmORBA::btnCloseWindowClick);
    connect(panelTitleBar, &TitleBarPanel::mouseDown, this,
            [this](Qt::MouseButton button, QPoint, QPoint globalPos) { panelTitleBarMouseDown(button, globalPos); });
    connect(panelTitleBar, &TitleBarPanel::mouseMove, this,
            [this](Qt::MouseButtons buttons, QPoint, QPoint globalPos) { panelTitleBarMouseMove(buttons, globalPos); });
    connect(panelTitleBar, &TitleBarPanel::mouseUp, this, [this] { m_drag.release(); });
}

void TfrmORBA::createListPanel()
{
    panelList = new Panel(m_client, QStringLiteral("panelList"), Panel::Raised);
    panelList->setGeometry(0, 28, listPanelWidth, height() - 86);
    lblPlayList = makeLabel(panelList, "lblPlayList", "PlayList", {2, 6}, classicFont(true));
    btnMinPlayList = makeGlyphButton(panelList, "btnMinPlayList", u'0', {114, 4, 17, 17}, 12, "Minimize");
    btnMaxPlayList = makeGlyphButton(panelList, "btnMaxPlayList", u'1', {131, 4, 17, 17}, 12, "Maximize");
    btnMinPlayList->setEnabled(false);
    btnMaxPlayList->setEnabled(false);
    btnClosePlayList = makeGlyphButton(panelList, "btnClosePlayList", u'r', {148, 4, 17, 17}, 12, "Close the play list");

    lstboxPlayList = new PlayListBox(panelList);
    lstboxPlayList->setGeometry(8, 24, 153, panelList->height() - 64);
    lstboxPlayList->setContextMenuPolicy(Qt::CustomContextMenu);

    btnOpenFile = makePictureButton(panelList, "btnOpenFile", "open-folder", {5, 0, 20, 17}, "Add files");
    btnDeleteFile = makePictureButton(panelList, "btnDeleteFile", "delete-cross", {25, 0, 20, 17}, "Remove the file");
    btnNewList = makePictureButton(panelList, "btnNewList", "blank-page", {41, 0, 20, 17}, "Clear the list");
    btnSort = makePictureButton(panelList, "btnSort", "sort-az", {61, 0, 20, 17}, "Sort the list");
    btnPreList = makeGlyphButton(panelList, "btnPreList", u'9', {8, 0, 15, 12}, 10, "Previous file");
    btnPlayList = makeGlyphButton(panelList, "btnPlayList", u'4', {24, 0, 15, 12}, 10, "Play");
    btnPauseList = makeGlyphButton(panelList, "btnPauseList", u';', {40, 0, 15, 12}, 10, "Pause");
    btnStopList = makeGlyphButton(panelList, "btnStopList", u'<', {56, 0, 15, 12}, 10, "Stop");
    btnNextList = makeGlyphButton(panelList, "btnNextList", u':', {72, 0, 15, 12}, 10, "Next file");

    connect(btnClosePlayList, &QToolButton::clicked, this, &TfrmORBA::btnClosePlayListClick);
    connect(btnOpenFile, &QToolButton::clicked, this, &TfrmORBA::btnOpenFileClick);
    connect(btnDeleteFile, &QToolButton::clicked, this, &TfrmORBA::btnDeleteFileClick);
    connect(btnNewList, &QToolButton::clicked, this, &TfrmORBA::btnNewListClick);
    connect(btnSort, &QToolButton::clicked, this, &TfrmORBA::btnSortClick);
    connect(btnPreList, &QToolButton::clicked, this, &TfrmORBA::btnPreListClick);
    connect(btnPlayList, &QToolButton::clicked, this, &TfrmORBA::btnPlayListClick);
    connect(btnPauseList, &QToolButton::clicked, this, &TfrmORBA::btnPauseListClick);
    connect(btnStopList, &QToolButton::clicked, this, &TfrmORBA::btnStopListClick);
    connect(btnNextList, &QToolButton::clicked, this, &TfrmORBA::btnNextListClick);
    connect(lstboxPlayList, &PlayListBox::entryChosen, this, &TfrmORBA::lstboxPlayListClick);
    connect(lstboxPlayList, &PlayListBox::entryDoubleClicked, this, &TfrmORBA::lstboxPlayListDblClick);
    connect(lstboxPlayList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1->popup(lstboxPlayList->viewport()->mapToGlobal(pos));
    });
}

void TfrmORBA::createVideoPanel()
{
    panelMP = new Panel(m_client, QStringLiteral("panelMP"), Panel::Black);
    panelMP->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panelMP, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(panelMP->mapToGlobal(pos)); });
    Image1 = new QLabel(panelMP);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(classicPixmap(QStringLiteral("logo")));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
}

void TfrmORBA::createStatusPanel()
{
    panelStatus = new StatusBarPanel(m_client);
    connect(panelStatus->trackPlayStatus, &QSlider::valueChanged, this, &TfrmORBA::trackPlayStatusChange);
    connect(panelStatus->btnPre, &QToolButton::clicked, this, &TfrmORBA::btnPreClick);
    connect(panelStatus->btnPlay, &QToolButton::clicked, this, &TfrmORBA::btnPlayClick);
    connect(panelStatus->btnPause, &QToolButton::clicked, this, &TfrmORBA::btnPauseClick);
    connect(panelStatus->btnStop, &QToolButton::clicked, this, &TfrmORBA::btnStopClick);
    connect(panelStatus->btnNext, &QToolButton::clicked, this, &TfrmORBA::btnNextClick);
    connect(panelStatus->btnSpeker, &QToolButton::clicked, this, &TfrmORBA::btnSpekerClick);
    connect(panelStatus->btnSpekerDis, &QToolButton::clicked, this, &TfrmORBA::btnSpekerDisClick);
    connect(panelStatus->trackSound, &QSlider::valueChanged, this, &TfrmORBA::trackSoundChange);
}

void TfrmORBA::setCommands(ClassicCommands *commands)
{
    m_commands = commands;
}

void TfrmORBA::setPlayerControl(QWidget *player)
{
    if (MP)
        MP->removeEventFilter(this);
    MP = player;
    if (!MP)
        return;
    MP->setParent(panelMP);
    if (MP->objectName().isEmpty())
        MP->setObjectName(QStringLiteral("MP"));
    MP->hide();
    MP->setGeometry(0, 0, panelMP->width(), panelMP->height());
    MP->setFocusPolicy(Qt::StrongFocus);
    MP->setMouseTracking(true);
    MP->installEventFilter(this);
    MP->raise();
}

void TfrmORBA::FormCreate(int left, int top, bool initMax)
{
    m_startPos = QPoint(left, top);
    move(m_startPos);
    const Qt::WindowStates others = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    setWindowState(initMax ? others | Qt::WindowMaximized : others);
    setGlyph(panelTitleBar->btnMaxWindow, initMax ? u'2' : u'1');
}

int TfrmORBA::frameMargin() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) ? 0 : frameWidth;
}

QSize TfrmORBA::outerSize() const
{
    return m_client->size() + QSize(2 * frameWidth, 2 * frameWidth);
}

QRect TfrmORBA::outerGeometry() const
{
    return QRect(geometry().topLeft() + m_client->pos() - QPoint(frameWidth, frameWidth), outerSize());
}

StatusBarPanel *TfrmORBA::activeStatusControls() const
{
    return m_fullScreen && m_ovrStatus ? m_ovrStatus->panelStatus : panelStatus;
}

StatusBarPanel *TfrmORBA::overlayStatusControls() const
{
    return m_ovrStatus ? m_ovrStatus->panelStatus : nullptr;
}

void TfrmORBA::FormResize()
{
    const int W = outerSize().width();
    const int H = outerSize().height();
    const int titleHeight = panelTitleBar->height();
    const int statusHeight = panelStatus->height();
    const int videoHeight = H - titleHeight - statusHeight - 15;

    panelTitleBar->move(0, 0);
    panelTitleBar->layoutToWidth(W - 9);

    int statusTop;
    if (!panelList->isHidden()) {
        const int listTop = panelTitleBar->y() + titleHeight + 3;
        panelList->setGeometry(0, listTop, listPanelWidth, videoHeight);
        const int listBoxHeight = videoHeight - 64;
        lstboxPlayList->resize(lstboxPlayList->width(), listBoxHeight);
        const int fileButtonsTop = listBoxHeight + 27;
        for (QToolButton *button : {btnOpenFile, btnDeleteFile, btnSort, btnNewList})
            button->move(button->x(), fileButtonsTop);
        const int transportTop = fileButtonsTop + 20;
        for (QToolButton *button : {btnPreList, btnPlayList, btnPauseList, btnStopList, btnNextList})
            button->move(button->x(), transportTop);
        m_videoTop = listTop;
        panelMP->setGeometry(listPanelWidth + 5, listTop, W - listPanelWidth - 14, videoHeight);
        statusTop = listTop + videoHeight + 3;
    } else {
        // The video panel keeps the top the last layout with the list gave it.
        panelMP->setGeometry(0, m_videoTop, W, videoHeight);
        statusTop = m_videoTop + videoHeight + 3;
    }
    Image1->setGeometry(0, 0, panelMP->width(), panelMP->height());
    if (MP)
        MP->setGeometry(0, 0, panelMP->width(), panelMP->height());
    panelStatus->move(0, statusTop);
    panelStatus->layoutToWidth(panelTitleBar->width());

    emit layoutChanged();
    if (m_fullScreen)
        layoutFullScreen();
}

void TfrmORBA::layoutFullScreen()
{
    const QSize outer = outerSize();
    panelMP->setGeometry(-1, -1, outer.width(), outer.height());
    Image1->setGeometry(0, 0, panelMP->width(), panelMP->height());
    if (MP)
        MP->resize(panelMP->size());
    placeOverlays();
}

void TfrmORBA::placeOverlays()
{
    if (!m_ovrTitle || !m_ovrStatus)
        return;
    // The bars lie on what is seen of the maximised window, the screen's area (its frame lies
    // beyond): at its top and its bottom, as wide as it.
    const QRect seen = geometry();
    m_ovrTitle->setGeometry(seen.left(), seen.top(), seen.width(), m_ovrTitle->height());
    m_ovrStatus->setGeometry(seen.left(), seen.bottom() + 1 - m_ovrStatus->height(), seen.width(),
                             m_ovrStatus->height());
    m_ovrTitle->FormResize();
    m_ovrStatus->FormResize();
}

void TfrmORBA::ToggleListPanel()
{
    panelList->setVisible(panelList->isHidden());
    FormResize();
}

void TfrmORBA::HideListPanel()
{
    panelList->hide();
    FormResize();
}

void TfrmORBA::MinimiseWindow()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TfrmORBA::MaximiseOrRestore()
{
    if (!(windowState() & Qt::WindowMaximized)) {
        setGlyph(panelTitleBar->btnMaxWindow, u'2');
        m_rememberedBounds = geometry();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    setGlyph(panelTitleBar->btnMaxWindow, u'1');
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
    panelList->setEnabled(false);
    panelTitleBar->hide();
    panelTitleBar->setEnabled(false);
    panelStatus->hide();
    panelStatus->setEnabled(false);
    layoutFullScreen();
    m_escapeFullScreen->setEnabled(true);
    emit fullScreenChanged(true);
}

void TfrmORBA::LeaveFullScreen()
{
    if (!m_fullScreen)
        return;
    if (m_ovrTitle && m_ovrStatus) {
        m_ovrTitle->hide();
        m_ovrStatus->hide();
        m_ovrTitle->setEnabled(false);
        m_ovrStatus->setEnabled(false);
    }
    panelTitleBar->show();
    panelList->show();
    panelStatus->show();
    panelTitleBar->setEnabled(true);
    panelList->setEnabled(true);
    panelStatus->setEnabled(true);
    m_fullScreen = false;
    m_escapeFullScreen->setEnabled(false);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    FormResize();
    emit fullScreenChanged(false);
}

void TfrmORBA::RevealOverlays(int y)
{
    if (!m_fullScreen || !m_ovrTitle || !m_ovrStatus)
        return;
    if (y < panelTitleBar->height() || y > panelStatus->y()) {
        m_ovrTitle->show();
        m_ovrStatus->show();
        m_ovrTitle->setEnabled(true);
        m_ovrStatus->setEnabled(true);
    } else {
        m_ovrTitle->hide();
        m_ovrStatus->hide();
        m_ovrTitle->setEnabled(false);
        m_ovrStatus->setEnabled(false);
    }
}

void TfrmORBA::OpenOnlineHelp()
{
    if (!m_helpUrl.isEmpty())
        QDesktopServices::openUrl(m_helpUrl);
}

void TfrmORBA::ShowVideoMenu(Qt::MouseButtons buttons, const QPoint &pos)
{
    if (!(buttons & Qt::RightButton))
        return;
    // Measured from the window's outer corner, as the menu has always opened: the frame's
    // width is not added, so the menu opens a little above and left of the pointer.
    PopupMenu2->popup(outerGeometry().topLeft() + panelMP->pos() + pos);
}

void TfrmORBA::run(void (ClassicCommands::*operation)())
{
    if (m_commands)
        (m_commands->*operation)();
}

void TfrmORBA::btnListClick() { ToggleListPanel(); }
void TfrmORBA::btnCaptionClick() { run(&ClassicCommands::ToggleCaptions); }
void TfrmORBA::btnFullClick() { EnterFullScreen(); }
void TfrmORBA::btnHelpClick() { OpenOnlineHelp(); }
void TfrmORBA::btnMinWindowClick() { MinimiseWindow(); }
void TfrmORBA::btnMaxWindowClick() { MaximiseOrRestore(); }
void TfrmORBA::btnCloseWindowClick() { CloseMainWindow(); }
void TfrmORBA::btnClosePlayListClick() { HideListPanel(); }
void TfrmORBA::btnOpenFileClick() { run(&ClassicCommands::AddFiles); }
void TfrmORBA::btnDeleteFileClick() { run(&ClassicCommands::RemoveSelected); }
void TfrmORBA::btnNewListClick() { run(&ClassicCommands::ClearList); }
void TfrmORBA::btnSortClick() { run(&ClassicCommands::ToggleSort); }
void TfrmORBA::btnPreListClick() { run(&ClassicCommands::PlayPrevious); }
void TfrmORBA::btnPlayListClick() { run(&ClassicCommands::PlayOrResume); }
void TfrmORBA::btnPauseListClick() { run(&ClassicCommands::PausePlayback); }
void TfrmORBA::btnStopListClick() { run(&ClassicCommands::StopPlayback); }
void TfrmORBA::btnNextListClick() { run(&ClassicCommands::PlayNext); }

void TfrmORBA::lstboxPlayListClick(int row)
{
    if (m_commands)
        m_commands->SelectEntry(row);
}

void TfrmORBA::lstboxPlayListDblClick() { run(&ClassicCommands::PlaySelected); }
void TfrmORBA::trackPlayStatusChange() { run(&ClassicCommands::SeekTo); }
void TfrmORBA::btnPreClick() { btnPreListClick(); }
void TfrmORBA::btnPlayClick() { btnPlayListClick(); }
void TfrmORBA::btnPauseClick() { btnPauseListClick(); }
void TfrmORBA::btnStopClick() { btnStopListClick(); }
void TfrmORBA::btnNextClick() { btnNextListClick(); }
void TfrmORBA::btnSpekerClick() { run(&ClassicCommands::ToggleMute); }
void TfrmORBA::btnSpekerDisClick() { btnSpekerClick(); }
void TfrmORBA::trackSoundChange() { run(&ClassicCommands::SetVolume); }

void TfrmORBA::mnuAddFileClick() { btnOpenFileClick(); }
void TfrmORBA::mnuDeleteFileClick() { btnDeleteFileClick(); }
void TfrmORBA::mnuListClearClick() { btnNewListClick(); }
void TfrmORBA::mnuListSortClick() { btnSortClick(); }
void TfrmORBA::mnuPlayClick() { run(&ClassicCommands::PlaySelected); }

void TfrmORBA::mainmnuPlayClick() { btnPlayListClick(); }
void TfrmORBA::mainmnuPauseClick() { btnPauseListClick(); }
void TfrmORBA::mainmnuStopClick() { btnStopListClick(); }
void TfrmORBA::mainmnuPreClick() { btnPreListClick(); }
void TfrmORBA::mainmnuNextClick() { btnNextListClick(); }
void TfrmORBA::mainmnuCaptionClick() { btnCaptionClick(); }
void TfrmORBA::mainmnuCapSizeUpClick() { run(&ClassicCommands::CaptionFontLarger); }
void TfrmORBA::mainmnuCapSizeDownClick() { run(&ClassicCommands::CaptionFontSmaller); }
void TfrmORBA::mainmnuCapFontSelectClick() { run(&ClassicCommands::CaptionFontSelect); }
void TfrmORBA::mainmnuCapOutlineClick() { run(&ClassicCommands::ToggleCaptionOutline); }
void TfrmORBA::mainmnuCapPositionUpClick() { run(&ClassicCommands::CaptionPositionUp); }
void TfrmORBA::mainmnuCapPositionDownClick() { run(&ClassicCommands::CaptionPositionDown); }
void TfrmORBA::mainmnuCaptionLayPlusClick() { run(&ClassicCommands::CaptionLayoutPlus); }
void TfrmORBA::mainmnuCaptionLayMinusClick() { run(&ClassicCommands::CaptionLayoutMinus); }
void TfrmORBA::mainmnuCapSyncPreClick() { run(&ClassicCommands::CaptionSyncEarlier); }
void TfrmORBA::mainmnuCapSyncNextClick() { run(&ClassicCommands::CaptionSyncLater); }
void TfrmORBA::mainmnuCapSyncZeroClick() { run(&ClassicCommands::CaptionSyncReset); }
void TfrmORBA::mainmnuVolumeUpClick() { run(&ClassicCommands::VolumeUp); }
void TfrmORBA::mainmnuVolumeDownClick() { run(&ClassicCommands::VolumeDown); }
void TfrmORBA::mainmnuVolumeMuteClick() { btnSpekerClick(); }
void TfrmORBA::mainmnuFullScrClick() { btnFullClick(); }
void TfrmORBA::mainmnuListClick() { btnListClick(); }
void TfrmORBA::mainmnuHelpClick() { btnHelpClick(); }
void TfrmORBA::mainmnuExitClick() { btnCloseWindowClick(); }

void TfrmORBA::FormKeyPress(const QString &text)
{
    if (text == QLatin1String("+"))
        run(&ClassicCommands::CaptionLayoutPlus);
    else if (text == QLatin1String("-"))
        run(&ClassicCommands::CaptionLayoutMinus);
}

void TfrmORBA::MPKeyPress(const QString &text)
{
    FormKeyPress(text);
}

void TfrmORBA::FormMouseWheelUp() { run(&ClassicCommands::CaptionFontLarger); }
void TfrmORBA::FormMouseWheelDown() { run(&ClassicCommands::CaptionFontSmaller); }

void TfrmORBA::MPMouseDown(Qt::MouseButtons buttons, const QPoint &pos)
{
    ShowVideoMenu(buttons, pos);
}

void TfrmORBA::MPMouseMove(int y) { RevealOverlays(y); }
void TfrmORBA::Image1MouseMove(int y) { RevealOverlays(y); }

void TfrmORBA::panelTitleBarMouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    m_drag.press(globalPos, button == Qt::LeftButton);
}

void TfrmORBA::panelTitleBarMouseMove(Qt::MouseButtons buttons, const QPoint &globalPos)
{
    m_drag.move(buttons, globalPos);
}

void TfrmORBA::FormMouseDown(const QPoint &globalPos)
{
    m_drag.press(globalPos, true);
}

void TfrmORBA::FormMouseMove(Qt::MouseButtons buttons, const QPoint &globalPos)
{
    m_drag.move(buttons, globalPos);
}

void TfrmORBA::FormClose()
{
    run(&ClassicCommands::INISave);
}

void TfrmORBA::wheelTurned(int angleDelta)
{
    // One step per notch (120); finer wheels add up to notches.
    if ((angleDelta > 0) != (m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += angleDelta;
    for (; m_wheelRemainder >= 120; m_wheelRemainder -= 120)
        FormMouseWheelUp();
    for (; m_wheelRemainder <= -120; m_wheelRemainder += 120)
        FormMouseWheelDown();
}

bool TfrmORBA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseMove) {
        Image1MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        return false;
    }
    if (!MP || watched != MP)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        MPMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        return false;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        MPMouseDown(press->buttons(), press->position().toPoint());
        return false;
    }
    case QEvent::ContextMenu:
        return true;  // the video menu opens on the press itself
    case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text != QLatin1String("+") && text != QLatin1String("-"))
            return false;
        MPKeyPress(text);
        return true;
    }
    case QEvent::Wheel:
        wheelTurned(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    default:
        return false;
    }
}

void TfrmORBA::resizeEvent(QResizeEvent *)
{
    const int margin = frameMargin();
    m_client->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    FormResize();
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
    if (event->type() == QEvent::WindowStateChange) {
        setGlyph(panelTitleBar->btnMaxWindow, windowState() & Qt::WindowMaximized ? u'2' : u'1');
        const int margin = frameMargin();
        const QRect client = rect().adjusted(margin, margin, -margin, -margin);
        if (m_client->geometry() != client) {
            m_client->setGeometry(client);
            FormResize();
        }
        update();
    }
    QWidget::changeEvent(event);
}

void TfrmORBA::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    // The bars go with the window (closed from full-screen mode, one of them is showing).
    if (m_ovrTitle)
        m_ovrTitle->hide();
    if (m_ovrStatus)
        m_ovrStatus->hide();
    emit closed();
}

void TfrmORBA::paintEvent(QPaintEvent *)
{
    const int margin = frameMargin();
    if (margin == 0)
        return;
    // A raised sizing frame in the face colour: light on the top and left, dark on the bottom
    // and right, as the classic desktops draw it.
    QPainter painter(this);
    const QPalette colours = QApplication::palette();
    const QRect outer = rect();
    painter.fillRect(outer, colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(outer.left() + 1, outer.bottom() - 1, outer.right() - 1, outer.bottom() - 1);
    painter.drawLine(outer.right() - 1, outer.top() + 1, outer.right() - 1, outer.bottom() - 1);
}

Qt::Edges TfrmORBA::frameEdgesAt(const QPoint &pos) const
{
    const int margin = frameMargin();
    if (margin == 0)
        return {};
    Qt::Edges edges;
    const bool left = pos.x() < margin, right = pos.x() >= width() - margin;
    const bool top = pos.y() < margin, bottom = pos.y() >= height() - margin;
    if (left || ((top || bottom) && pos.x() < cornerGrip))
        edges |= Qt::LeftEdge;
    if (right || ((top || bottom) && pos.x() >= width() - cornerGrip))
        edges |= Qt::RightEdge;
    if (top || ((left || right) && pos.y() < cornerGrip))
        edges |= Qt::TopEdge;
    if (bottom || ((left || right) && pos.y() >= height() - cornerGrip))
        edges |= Qt::BottomEdge;
    return edges;
}

void TfrmORBA::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges)
        m_drag.press(event->globalPosition().toPoint(), true, edges);
    event->accept();
}

void TfrmORBA::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->buttons() == Qt::NoButton)
        m_drag.release();
}

void TfrmORBA::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton) {
        m_drag.move(event->buttons(), event->globalPosition().toPoint());
        return;
    }
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint());
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void TfrmORBA::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text == QLatin1String("+") || text == QLatin1String("-")) {
        FormKeyPress(text);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmORBA::wheelEvent(QWheelEvent *event)
{
    wheelTurned(event->angleDelta().y());
    event->accept();
}

void TfrmORBA::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmORBA::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    if (m_commands)
        m_commands->WmDropFiles(paths);
}
