// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace CommandTable {
Q_NAMESPACE

// Every command an input of the players' windows ends in: a menu item, a button, a shortcut, a
// typed key, the wheel, a bar moved, the desktop's media controls. A program binds its inputs to
// these values (menus are rows of them); PlayerCommands runs the shared ones.
enum class Command {
    // Playback (PlaybackOperations). SeekTo and SetVolume read the bar the program shows.
    PlaySelected,
    PlayOrResume,
    PlayFromStart,      // the current entry from its start, not where it was left
    PausePlayback,
    TogglePause,        // pause while playing, resume while paused (Space)
    StopPlayback,
    PlayPrevious,
    PlayNext,
    SeekTo,
    SetVolume,
    VolumeUp,
    VolumeDown,
    SeekBackward,       // 5 seconds back (Left)
    SeekForward,        // 5 seconds on (Right)
    VolumeStepUp,       // a step louder (Up)
    VolumeStepDown,     // a step softer (Down)
    ToggleMute,
    // The play list (PlayList; AddFiles through the open dialog).
    AddFiles,
    RemoveSelected,
    ClearList,
    ToggleSort,
    // Captions: timing (PlaybackOperations), style and place (CaptionCommands).
    CaptionSyncEarlier,
    CaptionSyncLater,
    CaptionSyncReset,
    CaptionAutoSync,
    ToggleCaptions,
    CaptionFontLarger,
    CaptionFontSmaller,
    CaptionFontSelect,
    ToggleCaptionOutline,
    CaptionPositionUp,
    CaptionPositionDown,
    CaptionLayoutPlus,
    CaptionLayoutMinus,
    // The settings file, written as the main window closes.
    INISave,

    // Window commands: each program runs those of its own windows itself; PlayerCommands hands
    // them to the program's window handler. A program ignores the ones it does not have.
    ToggleListPanel,    // the play list panel (orba) or window (orbik) shown or hidden
    HideListPanel,
    MinimiseWindow,
    MaximiseOrRestore,
    EnterFullScreen,
    LeaveFullScreen,
    ToggleFullScreen,
    OpenOnlineHelp,
    CloseMainWindow,    // closes the main (video) window, which ends the program
    ChooseSkin,
};
Q_ENUM_NS(Command)

} // namespace CommandTable

using Command = CommandTable::Command;
// Where a view's inputs go: the window or program that runs them.
using CommandHandler = std::function<void(Command)>;

// The command's name as it stands above ("PlayNext").
QString commandName(Command command);
// True for the commands that the program's own windows run (ToggleListPanel and after).
bool isWindowCommand(Command command);
