// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"

#include <QStringList>

#include <functional>

class CaptionCommands;
class Dialogs;
class PlayList;
class PlaybackOperations;

// The one place where the commands both programs bind are run: the playback commands on the
// playback operations, the play-list commands on the play list (AddFiles through the open
// dialog), the caption commands on the operations (timing) and the caption commands (style and
// place), INISave through the program's save. Window commands go to the program's window
// handler. Every input of a program ends in run(), once.
//
// Files the user adds (dialog, drop, command line) also tell the open dialog where to start next:
// the folder of the first of them.
//
// The operations, list, caption commands and dialogs must outlive this object. UI thread only; a
// command may throw, and the application object reports what escapes an input's handler.
class PlayerCommands {
public:
    using WindowHandler = std::function<void(Command)>;
    using SaveSettings = std::function<void()>;

    PlayerCommands(PlaybackOperations &operations, PlayList &playList, CaptionCommands &captions,
                   Dialogs &dialogs);

    // Where window commands go, and what INISave runs. Unset, they do nothing.
    void setWindowHandler(WindowHandler handler) { m_windowHandler = std::move(handler); }
    void setSaveSettings(SaveSettings save) { m_saveSettings = std::move(save); }

    void run(Command command);

    // The open dialog (several existing files, PlayList::openDialogFilters()); the chosen paths
    // are added in the dialog's order. A cancel adds nothing.
    void AddFiles();
    // Local paths dropped onto the main (video) window, in the order the desktop gave them
    // (PlayList::WmDropFiles).
    void WmDropFiles(const QStringList &paths);
    // Files named on the command line or handed over by a later start: added as the user named
    // them (PlayList::addNamedFiles); the first of them that was added becomes the current entry
    // and plays at once.
    void openFiles(const QStringList &paths);

private:
    void startNextDialogAt(const QStringList &added);

    PlaybackOperations &m_operations;
    PlayList &m_playList;
    CaptionCommands &m_captions;
    Dialogs &m_dialogs;
    WindowHandler m_windowHandler;
    SaveSettings m_saveSettings;
};
