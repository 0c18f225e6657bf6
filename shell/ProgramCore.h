// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionCommands.h"
#include "FileStamp.h"
#include "Command.h"
#include "PlayList.h"
#include "PlayerCommands.h"
#include "PlaybackTraits.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class CaptionHost;
class CaptionWindow;
class Dialogs;
class FramedWindow;
class IniFile;
class MediaPlayer;
class PlaybackOperations;
class PlaybackView;
class QAction;
class QWidget;

// What both programs run on: the play list, the open and font dialogs, the playback operations,
// the caption commands and the command table every input ends in (PlayerCommands), the stored
// list read once the main window is on the screen, and the order in which it all goes.
//
// A program makes its main window first and the core on it, gives the core the stored list to
// read later, makes its other windows and then gives the core its parts (start). The main
// window's commands and dropped files come to the core from its making on; the program's other
// inputs connect to run() with the core as their context, so that none reaches a command once
// the core goes. Until start() every command does nothing.
//
// Going, the core stops the windows' inputs, lets go of the commands, the caption commands and
// the operations (which hold on to the player control and the windows), and then deletes the
// program's windows in the order the program gave them. UI thread only.
class ProgramCore : public QObject {
    Q_OBJECT
public:
    // What a program gives the core once its windows are made.
    struct Parts {
        MediaPlayer &player;
        PlaybackView &view;
        PlaybackTraits traits;
        CaptionWindow &captionWindow;
        CaptionHost &captionHost;
        // The menu items whose check marks show the captions and their outline; may be null.
        QAction *captionMenuItem = nullptr;
        QAction *outlineMenuItem = nullptr;
        // Where the caption commands report their status texts; empty for none.
        CaptionCommands::StatusSink status = {};
        // The program's window commands, and what INISave runs.
        PlayerCommands::WindowHandler windowCommands;
        PlayerCommands::SaveSettings save;
        // The file where the films' positions are kept, so that each starts where it was left
        // (PlaybackOperations::keepResumePositions); empty for none.
        QString resumePositionsFile;
        // The widget the film is shown in: where the caption is drawn when the window system
        // would not place the caption window or leave its black out (CaptionInVideo); may be
        // null.
        QWidget *videoWidget = nullptr;
    };

    // dialogs: those the commands show; null for the desktop's, modal to mainWindow (tests give
    // their own, which must outlive the core).
    explicit ProgramCore(FramedWindow &mainWindow, Dialogs *dialogs = nullptr);
    ~ProgramCore() override;

    // A long stored list takes a while to read and sort: its entries are read from ini once
    // the main window is on the screen (after start), or at once when something needs the
    // list before.
    void readListLater(IniFile ini);
    // The list for the program to save in its settings file at settingsPath: the play list's
    // entries; when another program on the same file (one started with --new-instance) saved
    // it since this one read or saved it, followed by the entries that one stored and this one
    // lacks, so that neither program's list overwrites the other's. listSaved says the save
    // went through.
    QStringList listToSave(const QString &settingsPath) const;
    void listSaved(const QString &settingsPath);
    // Makes the operations, the caption commands and the command table on the program's parts.
    void start(Parts parts);
    // The program's windows, deleted in this order when the core goes (the player control goes
    // with the window that holds it). The core stops their inputs to it first. Files dropped
    // on any of them are dropped on the main window.
    void ownWindows(std::initializer_list<QWidget *> windows);

    PlayList &playList() { return m_playList; }
    const PlayList &playList() const { return m_playList; }
    Dialogs &dialogs() { return *m_dialogs; }
    // After start only.
    PlaybackOperations &operations() { return *m_operations; }
    PlayerCommands &commands() { return *m_commands; }

    // Runs a command as the windows' inputs do (window commands included).
    void run(Command command);
    // Files named on the command line or handed over by a later start (PlayerCommands).
    void openFiles(const QStringList &paths);

private:
    // Local paths dropped onto the main window (PlayerCommands::WmDropFiles).
    void dropFiles(const QStringList &paths);

    FramedWindow &m_mainWindow;
    PlayList m_playList;
    FileStamp m_settingsStamp;   // of the settings file as this program last read or wrote it
    std::unique_ptr<Dialogs> m_desktopDialogs;
    Dialogs *m_dialogs;
    std::unique_ptr<PlaybackOperations> m_operations;
    std::unique_ptr<CaptionCommands> m_captionCommands;
    std::unique_ptr<PlayerCommands> m_commands;
    std::vector<QPointer<QWidget>> m_windows;
};
