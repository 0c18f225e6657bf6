// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedProgram.h"

#include "Application.h"
#include "IniFile.h"
#include "MenuRows.h"
#include "OnlineHelp.h"
#include "PlaybackOperations.h"
#include "SettingsLocation.h"
#include "SkinnedSettings.h"
#include "SkinnedTraits.h"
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

SkinnedProgram::SkinnedProgram(const QString &settingsPath, Dialogs *dialogs) : PlayerProgram(settingsPath)
{
    // The video window reads the whole settings file as it is made; the windows after it take
    // what they need from it.
    const QString programDir = QCoreApplication::applicationDirPath();
    IniFile ini;
    ini.load(m_settingsPath);
    const SkinnedSettings settings = SkinnedSettings::readAllButList(ini, defaultSkinFolder());
    m_helpUrl = onlineHelpUrl(ini, programDir, QStringLiteral("orbik"));

    frmorbikplay = new Tfrmorbikplay;
    m_core = std::make_unique<ProgramCore>(*frmorbikplay, dialogs);
    ProgramCore *core = m_core.get();
    frmorbikplay->createMenus();
    frmorbikplay->FormCreate(settings.Form.Left, settings.Form.Top, settings.Form.InitMax,
                             QSize(settings.Form.Width, settings.Form.Height));
    m_restorePlace = frmorbikplay->startPlace();
    // The window goes up first: making the player control starts libmpv, which takes a while.
    // No event is handled before the constructor returns, so no input reaches it unbound.
    frmorbikplay->show();
    MP = new xMediaPlayer;
    frmorbikplay->setPlayerControl(MP);

    const CommandHandler run = [core](Command command) { core->run(command); };
    frmorbikctrl = new Tfrmorbikctrl(run);
    frmorbikcaption = new Tfrmorbikcaption;
    frmorbikcaption->FormCreate(settings.Caption);
    frmorbiktitle = new Tfrmorbiktitle(run);
    frmorbiklist = new Tfrmorbiklist(run);
    m_core->ownWindows({frmorbiklist, frmorbiktitle, frmorbikcaption, frmorbikctrl, frmorbikplay});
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

    PlayList &playList = m_core->playList();
    m_core->readListLater(std::move(ini));
    frmorbiklist->setPlayList(&playList);
    frmorbiklist->setListMenu(frmorbikplay->listMenu());
    QAction *listPlay = menuItemFor(frmorbikplay->listMenu(), Command::PlaySelected);
    listPlay->setEnabled(playList.playCommandEnabled());
    QObject::connect(&playList, &PlayList::playCommandEnabledChanged, listPlay, &QAction::setEnabled);

    m_captionHost = std::make_unique<SkinnedCaptionHost>(*frmorbikplay, *frmorbikcaption, settings.Caption);
    m_view = std::make_unique<SkinnedPlaybackView>(*frmorbikplay, *frmorbikctrl, *frmorbiktitle,
                                                   *frmorbikcaption, *m_captionHost);
    m_view->setBarChangeHandler(run);
    // Captions switched off (or stored as off) stay off from file to file.
    m_view->setCaptionsWanted([host = m_captionHost.get()] { return host->captionVisible(); });
    m_view->setMuteMenuItem(frmorbikplay->menuItem(Command::ToggleMute));
    const auto status = [this](const QString &text) { showStatus(text); };
    m_core->start({
        .player = *MP,
        .view = *m_view,
        .traits = kSkinnedPlayback,
        .captionWindow = *frmorbikcaption,
        .captionHost = *m_captionHost,
        .captionMenuItem = frmorbikplay->menuItem(Command::ToggleCaptions),
        .outlineMenuItem = frmorbikplay->menuItem(Command::ToggleCaptionOutline),
        .status = status,
        .windowCommands = [this](Command command) { runWindowCommand(command); },
        .save = [this] { INISave(); },
        .resumePositionsFile = resumePositionsPath(m_settingsPath),
        .videoWidget = MP,
    });

    m_bars = std::make_unique<BarWindows>(*frmorbikplay, *frmorbiktitle, *frmorbiklist, *frmorbikctrl,
                                          *frmorbikcaption, *m_captionHost, settings.ListVisible, status);
    m_bars->setListMenuItem(frmorbikplay->menuItem(Command::ToggleListPanel));

    m_skins = std::make_unique<Skins>(settings.SkinPath, m_core->dialogs(), status);
    QObject::connect(m_skins.get(), &Skins::skinChanged, frmorbikplay, [this] { applySkin(); });
    m_skins->loadAtStartUp();

    BarWindows *bars = m_bars.get();
    QObject::connect(frmorbikplay, &Tfrmorbikplay::pointerMoved, core,
                     [bars](const QPoint &pos) { bars->pointerMoved(pos); });
    QObject::connect(frmorbikplay, &Tfrmorbikplay::dragStarted, core, [bars] { bars->dragStarted(); });
    QObject::connect(frmorbikplay, &Tfrmorbikplay::dragEnded, core,
                     [bars](const QPoint &pos) { bars->dragEnded(pos); });
    QObject::connect(frmorbikplay, &Tfrmorbikplay::videoResized, core, [bars] { bars->videoResized(); });
    QObject::connect(frmorbikplay, &Tfrmorbikplay::videoMoved, core, [bars] { bars->videoMoved(); });
    QObject::connect(frmorbikplay, &Tfrmorbikplay::closing, core, [this] {
        // Nothing plays on once the window has gone: a repeating list would open file after
        // file and show the caption window again. Where the film was left is kept first.
        m_core->operations().StopAtClose();
        INISave();
        for (QWidget *floating : {static_cast<QWidget *>(frmorbikctrl), static_cast<QWidget *>(frmorbikcaption),
                                  static_cast<QWidget *>(frmorbiktitle), static_cast<QWidget *>(frmorbiklist)})
            floating->hide();
    });
}

SkinnedProgram::~SkinnedProgram()
{
    m_skins.reset();
    m_bars.reset();
    // The core takes the windows with it, and MP with frmorbikplay.
    m_core.reset();
}

QWidget &SkinnedProgram::mainWindow()
{
    return *frmorbikplay;
}

void SkinnedProgram::runWindowCommand(Command command)
{
    switch (command) {
    case Command::ToggleListPanel: m_bars->ToggleListPanel(); return;
    case Command::ToggleFullScreen: ToggleFullScreen(); return;
    case Command::LeaveFullScreen:
        if (frmorbikplay->isFullScreenState())
            ToggleFullScreen();
        return;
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
    settings.Form.Width = place.width();
    settings.Form.Height = place.height();
    settings.Form.InitMax = fullScreen;
    settings.ListVisible = m_bars->listVisible();
    settings.List = m_core->listToSave(m_settingsPath);
    settings.Caption = m_captionHost->captionSettings();
    settings.SkinPath = m_skins->folder();
    QString error;
    if (settings.INISave(m_settingsPath, &error)) {
        m_core->listSaved(m_settingsPath);
        return true;
    }
    reportError(error);
    return false;
}
