#pragma once

#include "CaptionCommands.h"
#include "ClassicPlaybackView.h"
#include "Command.h"
#include "Dialogs.h"
#include "OrbaCaptionHost.h"
#include "PlayList.h"
#include "PlayerCommands.h"
#include "PlaybackOperations.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <memory>

class TfrmCaption;
class TfrmORBA;
class TfrmOvrStatus;
class TfrmOvrTitle;
class xMediaPlayer;

// The orba program: its four windows, the player control, the play list, and the shared
// operations with the command table that every input of the windows ends in. main makes one;
// tests make their own, each with its own settings file.
//
// Making it creates the windows in their order (frmORBA, frmCaption, frmOvrTitle,
// frmOvrStatus), reads the settings file into the window's place and the play list, and shows
// the main window, before it makes the player control (whose start of libmpv is the slow part
// of starting). Closing the main window writes the settings file; when that fails the error,
// naming the file, goes to the default error report and the window closes all the same.
// UI thread only.
class ClassicProgram {
public:
    explicit ClassicProgram(const QString &settingsPath);
    ~ClassicProgram();

    // Files named on the command line: added to the play list (PlayList::addNamedFiles); the
    // first of them that was added plays at once.
    void openFiles(const QStringList &paths) { m_commands->openFiles(paths); }
    // Runs a command as the window's inputs do (window commands included).
    void run(Command command) { m_commands->run(command); }

    // The program's windows, under the names the program uses for them.
    TfrmORBA *frmORBA = nullptr;
    TfrmCaption *frmCaption = nullptr;
    TfrmOvrTitle *frmOvrTitle = nullptr;
    TfrmOvrStatus *frmOvrStatus = nullptr;
    xMediaPlayer *MP = nullptr;

    PlayList &playList() { return m_playList; }
    const PlayList &playList() const { return m_playList; }
    PlaybackOperations &operations() { return *m_operations; }
    PlayerCommands &commands() { return *m_commands; }
    const QString &settingsPath() const { return m_settingsPath; }

    // Writes the settings file; run by the main window's close event, however it is closed.
    void INISave();

private:
    QString m_settingsPath;
    PlayList m_playList;
    std::unique_ptr<QtDialogs> m_dialogs;
    std::unique_ptr<ClassicPlaybackView> m_view;
    std::unique_ptr<PlaybackOperations> m_operations;
    std::unique_ptr<OrbaCaptionHost> m_captionHost;
    std::unique_ptr<CaptionCommands> m_captionCommands;
    std::unique_ptr<PlayerCommands> m_commands;
    QList<QMetaObject::Connection> m_inputs;  // the window's inputs, to the commands
};
