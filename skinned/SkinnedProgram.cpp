#include "SkinnedProgram.h"

#include "AfterFirstExpose.h"
#include "Application.h"
#include "FormAndListSettings.h"
#include "IniFile.h"
#include "MenuRows.h"
#include "OnlineHelp.h"
#include "SettingsLocation.h"
#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"
#include "UnitORBIKctrl.h"
#include "UnitORBIKlist.h"
#include "UnitORBIKplay.h"
#include "UnitORBIKtitle.h"
#include "xMediaPlayer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWindow>

namespace {

// The stored list is put into the list window at the latest this long after start-up.
constexpr int kLatestListReadMs = 300;

} // namespace

SkinnedProgram::SkinnedProgram(const QString &settingsPath, Dialogs *dialogs)
    : m_settingsPath(settingsPath), m_dialogs(dialogs)
{
    // The video window reads the whole settings file as it is made; the windows after it take
    // what they need from it.
    const QString programDir = QCoreApplication::applicationDirPath();
    IniFile ini;
    ini.load(m_settingsPath);
    const SkinnedSettings settings = SkinnedSettings::readAllButList(ini, defaultSkinFolder());
    m_helpUrl = onlineHelpUrl(ini, programDir, QStringLiteral("orbik"));

    frmorbikplay = new Tfrmorbikplay;
    if (!m_dialogs) {
        m_desktopDialogs = std::make_unique<QtDialogs>(frmorbikplay);
        m_dialogs = m_desktopDialogs.get();
    }
    frmorbikplay->createMenus();
    frmorbikplay->FormCreate(settings.Form.Left, settings.Form.Top, settings.Form.InitMax);
    m_restorePlace = frmorbikplay->startPlace();
    // The window goes up first: making the player control starts libmpv, which takes a while.
    // No event is handled before the constructor returns, so no input reaches it unbound.
    frmorbikplay->show();
    MP = new xMediaPlayer;
    frmorbikplay->setPlayerControl(MP);

    const CommandHandler run = [this](Command command) {
        if (m_commands)
            m_commands->run(command);
    };
    frmorbikctrl = new Tfrmorbikctrl(run);
    frmorbikcaption = new Tfrmorbikcaption;
    frmorbikcaption->FormCreate(settings.Caption);
    frmorbiktitle = new Tfrmorbiktitle(run);
    frmorbiklist = new Tfrmorbiklist(run);
    for (FloatingWindow *floating : {static_cast<FloatingWindow *>(frmorbikctrl),
                                     static_cast<FloatingWindow *>(frmorbikcaption),
                                     static_cast<FloatingWindow *>(frmorbiktitle),
                                     static_cast<FloatingWindow *>(frmorbiklist)}) {
        floating->setOwner(frmorbikplay);
        // Transient for the video window, so that the window manager keeps them above it also
        // in full screen, which it stacks over every other window.
        floating->winId();
        floating->windowHandle()->setTransientParent(frmorbikplay->windowHandle());
    }

    // A long stored list takes a while to read and sort: it is read once the window is on the
    // screen (or at once when something needs the list before).
    m_playList.addEntriesLater([ini = std::move(ini)] { return readPlayListEntries(ini); });
    frmorbiklist->setPlayList(&m_playList);
    frmorbiklist->setListMenu(frmorbikplay->listMenu());
    QAction *listPlay = menuItemFor(frmorbikplay->listMenu(), Command::PlaySelected);
    listPlay->setEnabled(m_playList.playCommandEnabled());
    QObject::connect(&m_playList, &PlayList::playCommandEnabledChanged, listPlay, &QAction::setEnabled);

    m_captionHost = std::make_unique<OrbikCaptionHost>(*frmorbikplay, *frmorbikcaption, settings.Caption);
    m_view = std::make_unique<SkinnedPlaybackView>(*frmorbikplay, *frmorbikctrl, *frmorbiktitle,
                                                   *frmorbikcaption, *m_captionHost);
    m_view->setBarChangeHandler(run);
    m_view->setMuteMenuItem(frmorbikplay->menuItem(Command::ToggleMute));
    m_operations = std::make_unique<PlaybackOperations>(*MP, m_playList, *m_view, kSkinnedPlayback,
                                                        &reportError);
    const auto status = [this](const QString &text) { showStatus(text); };
    m_captionCommands = std::make_unique<CaptionCommands>(*frmorbikcaption, *m_captionHost, *m_dialogs, status);
    m_captionCommands->setCaptionMenuItem(frmorbikplay->menuItem(Command::ToggleCaptions));
    m_captionCommands->setOutlineMenuItem(frmorbikplay->menuItem(Command::ToggleCaptionOutline));

    m_bars = std::make_unique<BarWindows>(*frmorbikplay, *frmorbiktitle, *frmorbiklist, *frmorbikctrl,
                                          *frmorbikcaption, *m_captionHost, settings.ListVisible, status);
    m_bars->setListMenuItem(frmorbikplay->menuItem(Command::ToggleListPanel));

    m_skins = std::make_unique<Skins>(settings.SkinPath, *m_dialogs, status);
    QObject::connect(m_skins.get(), &Skins::skinChanged, frmorbikplay, [this] { applySkin(); });
    m_skins->loadAtStartUp();

    m_commands = std::make_unique<PlayerCommands>(*m_operations, m_playList, *m_captionCommands, *m_dialogs);
    m_commands->setWindowHandler([this](Command command) { runWindowCommand(command); });
    m_commands->setSaveSettings([this] { INISave(); });

    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::commandRequested, run);
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::filesDropped,
                                 [this](const QStringList &paths) { m_commands->WmDropFiles(paths); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::pointerMoved,
                                 [this](const QPoint &pos) { m_bars->pointerMoved(pos); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::dragStarted, [this] { m_bars->dragStarted(); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::dragEnded,
                                 [this](const QPoint &pos) { m_bars->dragEnded(pos); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::videoResized, [this] { m_bars->videoResized(); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::videoMoved, [this] { m_bars->videoMoved(); });
    m_inputs << QObject::connect(frmorbikplay, &Tfrmorbikplay::closing, [this] {
        // Nothing plays on once the window has gone: a repeating list would open file after
        // file and show the caption window again.
        MP->Stop();
        INISave();
        for (QWidget *floating : {static_cast<QWidget *>(frmorbikctrl), static_cast<QWidget *>(frmorbikcaption),
                                  static_cast<QWidget *>(frmorbiktitle), static_cast<QWidget *>(frmorbiklist)})
            floating->hide();
    });
    callAfterFirstExpose(frmorbikplay, kLatestListReadMs, [this] { m_playList.settle(); });
}

SkinnedProgram::~SkinnedProgram()
{
    for (const QMetaObject::Connection &input : std::as_const(m_inputs))
        QObject::disconnect(input);
    // The operations hold on to the control and the windows: they go first.
    m_commands.reset();
    m_skins.reset();
    m_bars.reset();
    m_captionCommands.reset();
    m_operations.reset();
    m_view.reset();
    delete frmorbiklist;
    delete frmorbiktitle;
    delete frmorbikcaption;
    delete frmorbikctrl;
    delete frmorbikplay;  // and MP with it
}

void SkinnedProgram::runWindowCommand(Command command)
{
    switch (command) {
    case Command::ToggleListPanel: m_bars->ToggleListPanel(); return;
    case Command::ToggleFullScreen: ToggleFullScreen(); return;
    case Command::ChooseSkin: m_skins->ChooseSkin(); return;
    case Command::OpenOnlineHelp: OpenOnlineHelp(); return;
    case Command::CloseMainWindow: CloseMainWindow(); return;
    default:
        // Window commands of the other program are not orbik's.
        return;
    }
}

void SkinnedProgram::showStatus(const QString &text)
{
    m_view->showStatus(text);
}

void SkinnedProgram::applySkin()
{
    const SkinImages &images = m_skins->images();
    frmorbikctrl->setSkin(images);
    frmorbiktitle->setSkin(images);
    frmorbiklist->setSkin(images);
}

void SkinnedProgram::ToggleFullScreen()
{
    const bool on = !frmorbikplay->isFullScreenState();
    if (on)
        m_restorePlace = frmorbikplay->geometry();
    frmorbikplay->setFullScreenState(on);
    if (QAction *item = frmorbikplay->menuItem(Command::ToggleFullScreen))
        item->setChecked(on);
    showStatus(on ? QStringLiteral("전체화면 모드") : QStringLiteral("일반 창크기 모드"));
}

void SkinnedProgram::OpenOnlineHelp()
{
    showStatus(QStringLiteral("온라인 도움말 연결"));
    openOnlineHelp(m_helpUrl);
}

void SkinnedProgram::CloseMainWindow()
{
    frmorbikplay->close();
}

bool SkinnedProgram::INISave()
{
    SkinnedSettings settings;
    // In full screen the place kept is the one the window is restored to, so that the next
    // start restores there too.
    const bool fullScreen = frmorbikplay->isFullScreenState();
    const QRect place = fullScreen ? m_restorePlace : frmorbikplay->geometry();
    settings.Form.Top = place.top();
    settings.Form.Left = place.left();
    settings.Form.InitMax = fullScreen;
    settings.ListVisible = m_bars->listVisible();
    settings.List = m_playList.entries();
    settings.Caption = m_captionHost->captionSettings();
    settings.SkinPath = m_skins->folder();
    QString error;
    if (settings.INISave(m_settingsPath, &error))
        return true;
    reportError(error);
    return false;
}
