// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicProgram.h"

#include "Application.h"
#include "ClassicSettings.h"
#include "ClassicTraits.h"
#include "IniFile.h"
#include "OnlineHelp.h"
#include "PlaybackOperations.h"
#include "SettingsLocation.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"
#include "xMediaPlayer.h"

#include <QCoreApplication>

ClassicProgram::ClassicProgram(const QString &settingsPath) : PlayerProgram(settingsPath)
{
    frmORBA = new TfrmORBA;
    m_core = std::make_unique<ProgramCore>(*frmORBA);
    frmORBA->setPlayList(&m_core->playList());

    IniFile ini;
    ini.load(m_settingsPath);
    const ClassicSettings settings = ClassicSettings::readAllButList(ini);
    frmORBA->FormCreate(settings.Form.Left, settings.Form.Top, settings.Form.InitMax,
                        QSize(settings.Form.Width, settings.Form.Height));
    frmORBA->setHelpUrl(onlineHelpUrl(ini, QCoreApplication::applicationDirPath(), QStringLiteral("orba")));
    m_core->readListLater(std::move(ini));

    // The window goes up first: making the player control starts libmpv, which takes a while.
    // No event is handled before the constructor returns, so no input reaches it unbound.
    frmORBA->FormResize();
    frmORBA->show();
    MP = new xMediaPlayer;
    frmORBA->setPlayerControl(MP);

    frmCaption = new TfrmCaption(*frmORBA, *frmORBA->titleBarPanel(), *frmORBA->videoPanel());
    frmCaption->setCaptionOutline(settings.CaptionOutline);
    QObject::connect(frmORBA, &TfrmORBA::layoutChanged, frmCaption, &TfrmCaption::FormResize);
    frmOvrTitle = new TfrmOvrTitle(*frmORBA, frmORBA->commandHandler());
    frmORBA->setOverlayTitle(frmOvrTitle);
    frmOvrStatus = new TfrmOvrStatus(*frmORBA, frmORBA->commandHandler());
    frmORBA->setOverlayStatus(frmOvrStatus);
    m_core->ownWindows({frmOvrStatus, frmOvrTitle, frmCaption, frmORBA});

    m_view = std::make_unique<ClassicPlaybackView>(*frmORBA, *frmCaption);
    m_captionHost = std::make_unique<ClassicCaptionHost>(*frmCaption);
    // Captions switched off stay off from file to file.
    m_view->setCaptionsWanted([host = m_captionHost.get()] { return host->captionsWanted(); });
    m_core->start({
        .player = *MP,
        .view = *m_view,
        .traits = kClassicPlayback,
        .captionWindow = *frmCaption,
        .captionHost = *m_captionHost,
        .captionMenuItem = frmORBA->menuItem(Command::ToggleCaptions),
        .outlineMenuItem = frmORBA->menuItem(Command::ToggleCaptionOutline),
        .windowCommands = [this](Command command) { frmORBA->run(command); },
        .save = [this] { INISave(); },
        .resumePositionsFile = resumePositionsPath(m_settingsPath),
        .videoWidget = MP,
    });

    // Nothing plays on once the window has gone: a repeating list would open file after file
    // and show the caption window again. Where the film was left is kept first.
    QObject::connect(frmORBA, &TfrmORBA::closed, m_core.get(), [this] { m_core->operations().StopAtClose(); });
    frmORBA->FormResize();
}

ClassicProgram::~ClassicProgram()
{
    // The core takes the windows with it, and MP with frmORBA.
    m_core.reset();
}

QWidget &ClassicProgram::mainWindow()
{
    return *frmORBA;
}

void ClassicProgram::movePositionBar(int seconds)
{
    frmORBA->activeStatusControls()->setPosition(seconds);
}

void ClassicProgram::moveVolumeBar(int volume)
{
    frmORBA->activeStatusControls()->setVolume(volume);
}

int ClassicProgram::volumeBarValue() const
{
    return frmORBA->activeStatusControls()->volume();
}

void ClassicProgram::INISave()
{
    ClassicSettings settings;
    // A maximised window (full-screen mode too) keeps the place it is restored to, so that the
    // next start restores there too: the normal geometry Qt keeps, which also holds the place
    // of a window that started maximised and one moved since its last maximise.
    QRect place = frmORBA->outerGeometry();
    if (frmORBA->isMaximized()) {
        const QRect normal = frmORBA->normalGeometry();
        if (normal.isValid())
            place = normal;
        else if (!frmORBA->rememberedBounds().isNull())
            place = frmORBA->rememberedBounds();
    }
    settings.Form.Top = place.top();
    settings.Form.Left = place.left();
    settings.Form.Width = place.width();
    settings.Form.Height = place.height();
    settings.Form.InitMax = frmORBA->isMaximized();
    settings.List = m_core->listToSave(m_settingsPath);
    settings.CaptionOutline = frmCaption->captionOutline();
    QString error;
    if (settings.INISave(m_settingsPath, &error))
        m_core->listSaved(m_settingsPath);
    else
        reportError(error);
}
