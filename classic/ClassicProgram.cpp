#include "ClassicProgram.h"

#include "AfterFirstExpose.h"
#include "Application.h"
#include "ClassicSettings.h"
#include "IniFile.h"
#include "OnlineHelp.h"
#include "PlayListBox.h"
#include "PlayListViewBinding.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"
#include "xMediaPlayer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The stored list is read at the latest this long after start-up, window or not.
constexpr int kLatestListReadMs = 300;

} // namespace

ClassicProgram::ClassicProgram(const QString &settingsPath) : m_settingsPath(settingsPath)
{
    frmORBA = new TfrmORBA;
    m_dialogs = std::make_unique<QtDialogs>(frmORBA);
    new PlayListViewBinding(frmORBA->lstboxPlayList, &m_playList);

    IniFile ini;
    ini.load(m_settingsPath);
    const FormSettings form = FormSettings::read(ini);
    frmORBA->FormCreate(form.Left, form.Top, form.InitMax);
    frmORBA->setHelpUrl(onlineHelpUrl(ini, QCoreApplication::applicationDirPath()));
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

    frmCaption = new TfrmCaption(*frmORBA, *frmORBA->panelTitleBar, *frmORBA->panelMP);
    frmCaption->setCaptionOutline(captionOutline);
    QObject::connect(frmORBA, &TfrmORBA::layoutChanged, frmCaption, &TfrmCaption::FormResize);
    frmOvrTitle = new TfrmOvrTitle(*frmORBA);
    frmOvrStatus = new TfrmOvrStatus(*frmORBA);

    m_view = std::make_unique<ClassicPlaybackView>(*frmORBA, *frmCaption);
    m_operations = std::make_unique<PlaybackOperations>(*MP, m_playList, *m_view, kClassicPlayback);
    m_captionHost = std::make_unique<OrbaCaptionHost>(*frmCaption);
    m_captionCommands = std::make_unique<CaptionCommands>(*frmCaption, *m_captionHost, *m_dialogs);
    m_captionCommands->setCaptionMenuItem(frmORBA->mainmnuCaption);
    m_captionCommands->setOutlineMenuItem(frmORBA->mainmnuCapOutline);

    // The list menu shows the play list's state: its play command and its sort order.
    frmORBA->mnuPlay->setEnabled(m_playList.playCommandEnabled());
    QObject::connect(&m_playList, &PlayList::playCommandEnabledChanged, frmORBA->mnuPlay,
                     &QAction::setEnabled);
    frmORBA->mnuListSort->setChecked(m_playList.isSorted());
    QObject::connect(&m_playList, &PlayList::sortedChanged, frmORBA->mnuListSort,
                     &QAction::setChecked);

    // Nothing plays on once the window has gone: a repeating list would open file after file
    // and show the caption window again.
    QObject::connect(frmORBA, &TfrmORBA::closed, MP, &xMediaPlayer::Stop);

    frmORBA->setCommands(this);
    frmORBA->FormResize();
    callAfterFirstExpose(frmORBA, kLatestListReadMs, [this] { m_playList.settle(); });
}

ClassicProgram::~ClassicProgram()
{
    frmORBA->setCommands(nullptr);
    // The operations hold on to the control and the windows: they go first.
    m_captionCommands.reset();
    m_operations.reset();
    delete frmOvrStatus;
    delete frmOvrTitle;
    delete frmCaption;
    delete frmORBA;  // and MP with it
}

void ClassicProgram::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const QStringList added = m_playList.addNamedFiles(paths);
    if (added.isEmpty())
        return;
    m_dialogs->setStartFolder(QFileInfo(added.constFirst()).absolutePath());
    m_playList.SelectEntry(m_playList.entries().indexOf(added.constFirst()));
    m_operations->PlaySelected();
}

void ClassicProgram::PlaySelected() { m_operations->PlaySelected(); }
void ClassicProgram::PlayOrResume() { m_operations->PlayOrResume(); }
void ClassicProgram::PausePlayback() { m_operations->PausePlayback(); }
void ClassicProgram::StopPlayback() { m_operations->StopPlayback(); }
void ClassicProgram::PlayPrevious() { m_operations->PlayPrevious(); }
void ClassicProgram::PlayNext() { m_operations->PlayNext(); }
void ClassicProgram::SeekTo() { m_operations->SeekTo(); }
void ClassicProgram::SetVolume() { m_operations->SetVolume(); }
void ClassicProgram::VolumeUp() { m_operations->VolumeUp(); }
void ClassicProgram::VolumeDown() { m_operations->VolumeDown(); }
void ClassicProgram::ToggleMute() { m_operations->ToggleMute(); }
void ClassicProgram::AddFiles() { m_playList.AddFiles(*m_dialogs); }
void ClassicProgram::RemoveSelected() { m_playList.RemoveSelected(); }
void ClassicProgram::ClearList() { m_playList.ClearList(); }
void ClassicProgram::ToggleSort() { m_playList.ToggleSort(); }
void ClassicProgram::SelectEntry(int row) { m_playList.SelectEntry(row); }
void ClassicProgram::WmDropFiles(const QStringList &paths)
{
    const QStringList added = m_playList.WmDropFiles(paths);
    if (!added.isEmpty())
        m_dialogs->setStartFolder(QFileInfo(added.constFirst()).absolutePath());
}
void ClassicProgram::CaptionSyncEarlier() { m_operations->CaptionSyncEarlier(); }
void ClassicProgram::CaptionSyncLater() { m_operations->CaptionSyncLater(); }
void ClassicProgram::CaptionSyncReset() { m_operations->CaptionSyncReset(); }
void ClassicProgram::ToggleCaptions() { m_captionCommands->ToggleCaptions(); }
void ClassicProgram::CaptionFontLarger() { m_captionCommands->CaptionFontLarger(); }
void ClassicProgram::CaptionFontSmaller() { m_captionCommands->CaptionFontSmaller(); }
void ClassicProgram::CaptionFontSelect() { m_captionCommands->CaptionFontSelect(); }
void ClassicProgram::ToggleCaptionOutline() { m_captionCommands->ToggleCaptionOutline(); }
void ClassicProgram::CaptionPositionUp() { m_captionCommands->CaptionPositionUp(); }
void ClassicProgram::CaptionPositionDown() { m_captionCommands->CaptionPositionDown(); }
void ClassicProgram::CaptionLayoutPlus() { m_captionCommands->CaptionLayoutPlus(); }
void ClassicProgram::CaptionLayoutMinus() { m_captionCommands->CaptionLayoutMinus(); }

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
