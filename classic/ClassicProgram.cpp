#include "ClassicProgram.h"

#include "AfterFirstExpose.h"
#include "Application.h"
#include "ClassicSettings.h"
#include "IniFile.h"
#include "OnlineHelp.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"
#include "xMediaPlayer.h"

#include <QCoreApplication>

namespace {

// The stored list is read at the latest this long after start-up, window or not.
constexpr int kLatestListReadMs = 300;

} // namespace

ClassicProgram::ClassicProgram(const QString &settingsPath) : m_settingsPath(settingsPath)
{
    frmORBA = new TfrmORBA;
    m_dialogs = std::make_unique<QtDialogs>(frmORBA);
    frmORBA->setPlayList(&m_playList);

    IniFile ini;
    ini.load(m_settingsPath);
    const FormSettings form = FormSettings::read(ini);
    frmORBA->FormCreate(form.Left, form.Top, form.InitMax);
    frmORBA->setHelpUrl(onlineHelpUrl(ini, QCoreApplication::applicationDirPath(), QStringLiteral("orba")));
    const bool captionOutline = readCaptionOutline(ini);
    // A long stored list takes a while to read and sort: it is read once the window is on the
    // screen (or at once when something needs the list before).
    m_playList.addEntriesLater([ini = std::move(ini)] { return readPlayListEntries(ini); });

    // The window goes up first: making the player control starts libmpv, which takes a while.
    // No event is handled before the constructor returns, so no input reaches it unbound.
    frmORBA->FormResize();
    frmORBA->show();
    MP = new xMediaPlayer;
    frmORBA->setPlayerControl(MP);

    frmCaption = new TfrmCaption(*frmORBA, *frmORBA->titleBarPanel(), *frmORBA->videoPanel());
    frmCaption->setCaptionOutline(captionOutline);
    QObject::connect(frmORBA, &TfrmORBA::layoutChanged, frmCaption, &TfrmCaption::FormResize);
    frmOvrTitle = new TfrmOvrTitle(*frmORBA);
    frmOvrStatus = new TfrmOvrStatus(*frmORBA);

    m_view = std::make_unique<ClassicPlaybackView>(*frmORBA, *frmCaption);
    m_operations = std::make_unique<PlaybackOperations>(*MP, m_playList, *m_view, kClassicPlayback,
                                                        &reportError);
    m_captionHost = std::make_unique<OrbaCaptionHost>(*frmCaption);
    m_captionCommands = std::make_unique<CaptionCommands>(*frmCaption, *m_captionHost, *m_dialogs);
    m_captionCommands->setCaptionMenuItem(frmORBA->menuItem(Command::ToggleCaptions));
    m_captionCommands->setOutlineMenuItem(frmORBA->menuItem(Command::ToggleCaptionOutline));

    m_commands = std::make_unique<PlayerCommands>(*m_operations, m_playList, *m_captionCommands, *m_dialogs);
    m_commands->setWindowHandler([this](Command command) { frmORBA->run(command); });
    m_commands->setSaveSettings([this] { INISave(); });

    // Nothing plays on once the window has gone: a repeating list would open file after file
    // and show the caption window again.
    QObject::connect(frmORBA, &TfrmORBA::closed, MP, &xMediaPlayer::Stop);

    m_inputs << QObject::connect(frmORBA, &TfrmORBA::commandRequested,
                                 [this](Command command) { m_commands->run(command); });
    m_inputs << QObject::connect(frmORBA, &TfrmORBA::filesDropped,
                                 [this](const QStringList &paths) { m_commands->WmDropFiles(paths); });
    frmORBA->FormResize();
    callAfterFirstExpose(frmORBA, kLatestListReadMs, [this] { m_playList.settle(); });
}

ClassicProgram::~ClassicProgram()
{
    for (const QMetaObject::Connection &input : std::as_const(m_inputs))
        QObject::disconnect(input);
    // The operations hold on to the control and the windows: they go first.
    m_commands.reset();
    m_captionCommands.reset();
    m_operations.reset();
    delete frmOvrStatus;
    delete frmOvrTitle;
    delete frmCaption;
    delete frmORBA;  // and MP with it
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
    settings.Form.InitMax = frmORBA->isMaximized();
    settings.List = m_playList.entries();
    settings.CaptionOutline = frmCaption->captionOutline();
    QString error;
    if (!settings.INISave(m_settingsPath, &error))
        reportError(error);
}
