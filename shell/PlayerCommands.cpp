// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayerCommands.h"

#include "CaptionCommands.h"
#include "Dialogs.h"
#include "PlayList.h"
#include "PlaybackOperations.h"

#include <QFileInfo>

// Sends each command to the object that carries it out, and takes in files from the dialog, a drop
// or the command line. run() is a single switch: a case that handles its command returns, and
// whatever is left falls through to the window handler. The file methods all pass their paths to
// the play list; drops and named files also go through startNextDialogAt(), using the paths the
// list reports back.
PlayerCommands::PlayerCommands(PlaybackOperations &operations, PlayList &playList,
                               CaptionCommands &captions, Dialogs &dialogs)
    : m_operations(operations), m_playList(playList), m_captions(captions), m_dialogs(dialogs)
{
}

void PlayerCommands::run(Command command)
{
    PlaybackOperations &ops = m_operations;
    CaptionCommands &caps = m_captions;
    switch (command) {
    case Command::PlaySelected: ops.PlaySelected(); return;
    case Command::PlayOrResume: ops.PlayOrResume(); return;
    case Command::PlayFromStart: ops.PlayFromStart(); return;
    case Command::PausePlayback: ops.PausePlayback(); return;
    case Command::TogglePause: ops.TogglePause(); return;
    case Command::StopPlayback: ops.StopPlayback(); return;
    case Command::PlayPrevious: ops.PlayPrevious(); return;
    case Command::PlayNext: ops.PlayNext(); return;
    case Command::SeekTo: ops.SeekTo(); return;
    case Command::SetVolume: ops.SetVolume(); return;
    case Command::VolumeUp: ops.VolumeUp(); return;
    case Command::VolumeDown: ops.VolumeDown(); return;
    // The step's sign gives the direction: minus kSeekStep goes back, plus kSeekStep forward.
    // StepVolume below works the same way, with plus for louder.
    case Command::SeekBackward: ops.SeekBy(-PlaybackOperations::kSeekStep); return;
    case Command::SeekForward: ops.SeekBy(PlaybackOperations::kSeekStep); return;
    case Command::VolumeStepUp: ops.StepVolume(PlaybackOperations::kVolumeStep); return;
    case Command::VolumeStepDown: ops.StepVolume(-PlaybackOperations::kVolumeStep); return;
    case Command::ToggleMute: ops.ToggleMute(); return;
    case Command::AddFiles: AddFiles(); return;
    case Command::RemoveSelected: m_playList.RemoveSelected(); return;
    case Command::ClearList: m_playList.ClearList(); return;
    case Command::ToggleSort: m_playList.ToggleSort(); return;
    case Command::CaptionSyncEarlier: ops.CaptionSyncEarlier(); return;
    case Command::CaptionSyncLater: ops.CaptionSyncLater(); return;
    case Command::CaptionSyncReset: ops.CaptionSyncReset(); return;
    case Command::CaptionAutoSync: ops.CaptionAutoSync(); return;
    case Command::ToggleCaptions: caps.ToggleCaptions(); return;
    case Command::CaptionFontLarger: caps.CaptionFontLarger(); return;
    case Command::CaptionFontSmaller: caps.CaptionFontSmaller(); return;
    case Command::CaptionFontSelect: caps.CaptionFontSelect(); return;
    case Command::ToggleCaptionOutline: caps.ToggleCaptionOutline(); return;
    case Command::CaptionPositionUp: caps.CaptionPositionUp(); return;
    case Command::CaptionPositionDown: caps.CaptionPositionDown(); return;
    case Command::CaptionLayoutPlus: caps.CaptionLayoutPlus(); return;
    case Command::CaptionLayoutMinus: caps.CaptionLayoutMinus(); return;
    // Returns even when no save function is set, so INISave never reaches the window handler.
    case Command::INISave:
        if (m_saveSettings)
            m_saveSettings();
        return;
    // A new command without a case above ends up at the window handler without any warning from
    // the compiler, because of this default.
    default:
        break;
    }
    if (m_windowHandler)
        m_windowHandler(command);
}

void PlayerCommands::AddFiles()
{
    // The dialog's start folder is left alone here; only drops and named files set it.
    m_playList.addEntries(m_dialogs.openFiles(PlayList::openDialogFilters()));
}

void PlayerCommands::WmDropFiles(const QStringList &paths)
{
    startNextDialogAt(m_playList.WmDropFiles(paths));
}

void PlayerCommands::openFiles(const QStringList &paths)
{
    // No names (a start without files): the list is left unread until it is needed.
    if (paths.isEmpty())
        return;
    const QStringList added = m_playList.addNamedFiles(paths);
    // When the list took none of the names, the current entry and the playback stay as they were.
    if (added.isEmpty())
        return;
    startNextDialogAt(added);
    // addNamedFiles() returns paths, not rows, so the row is looked up in the list as it now
    // stands. The first match wins if a path is there twice. The entry has to be selected before
    // PlaySelected() runs.
    m_playList.SelectEntry(m_playList.entries().indexOf(added.constFirst()));
    m_operations.PlaySelected();
}

void PlayerCommands::startNextDialogAt(const QStringList &added)
{
    // An empty result keeps the previous start folder. With /films/a.mkv first, the dialog starts
    // at /films, whatever folders the later paths are in.
    if (!added.isEmpty())
        m_dialogs.setStartFolder(QFileInfo(added.constFirst()).absolutePath());
}
