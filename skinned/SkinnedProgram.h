#pragma once

#include "BarWindows.h"
#include "CaptionCommands.h"
#include "Command.h"
#include "Dialogs.h"
#include "OrbikCaptionHost.h"
#include "PlayList.h"
#include "PlayerCommands.h"
#include "PlaybackOperations.h"
#include "SkinnedPlaybackView.h"
#include "Skins.h"

#include <QMetaObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class Tfrmorbikcaption;
class Tfrmorbikctrl;
class Tfrmorbiklist;
class Tfrmorbikplay;
class Tfrmorbiktitle;
class xMediaPlayer;

// The orbik program: its five windows, the player control, the play list, the skin and the
// shared operations with the command table that every input of the windows ends in. main makes
// one; tests make their own, each with its own settings file.
//
// Making it reads the settings file, then makes the windows in their order (frmorbikplay,
// frmorbikctrl, frmorbikcaption, frmorbiktitle, frmorbiklist), shows the video window with its
// logo before it makes the player control (whose start of libmpv is the slow part of
// starting), and loads the skin (one report for every picture that failed). The four floating
// windows stay hidden until the pointer or a stream brings them.
//
// Closing the video window, however it is closed, writes the settings file; when that fails the
// error, naming the file, goes to the default error report and the window closes all the same.
// UI thread only.
class SkinnedProgram {
public:
    // dialogs: the open and font dialogs the commands show; null for the desktop's (tests give
    // their own, which must outlive the program).
    explicit SkinnedProgram(const QString &settingsPath, Dialogs *dialogs = nullptr);
    ~SkinnedProgram();

    // Files named on the command line: added to the play list (PlayList::addNamedFiles); the
    // first of them that was added plays at once.
    void openFiles(const QStringList &paths) { m_commands->openFiles(paths); }
    // Runs a command as the windows' inputs do (window commands included).
    void run(Command command) { m_commands->run(command); }

    // The program's windows, under the names the program uses for them.
    Tfrmorbikplay *frmorbikplay = nullptr;
    Tfrmorbikctrl *frmorbikctrl = nullptr;
    Tfrmorbikcaption *frmorbikcaption = nullptr;
    Tfrmorbiktitle *frmorbiktitle = nullptr;
    Tfrmorbiklist *frmorbiklist = nullptr;
    xMediaPlayer *MP = nullptr;

    PlayList &playList() { return m_playList; }
    const PlayList &playList() const { return m_playList; }
    PlaybackOperations &operations() { return *m_operations; }
    PlayerCommands &commands() { return *m_commands; }
    SkinnedPlaybackView &view() { return *m_view; }
    const SkinnedPlaybackView &view() const { return *m_view; }
    BarWindows &bars() { return *m_bars; }
    Skins &skins() { return *m_skins; }
    OrbikCaptionHost &captionHost() { return *m_captionHost; }
    const QString &settingsPath() const { return m_settingsPath; }
    QUrl helpUrl() const { return m_helpUrl; }

    // The window commands: full screen on and off, the online help page, the close.
    void ToggleFullScreen();
    void OpenOnlineHelp();
    void CloseMainWindow();

    // Writes the settings file: the video window's place (its restore place in full screen) and
    // full-screen state, the list and its window's flag, the caption values, the skin folder.
    // False, after telling the default error report, when the file cannot be written.
    bool INISave();

private:
    void runWindowCommand(Command command);
    void showStatus(const QString &text);
    void applySkin();

    QString m_settingsPath;
    QUrl m_helpUrl;
    QRect m_restorePlace;  // where the window goes back to from full screen
    PlayList m_playList;
    std::unique_ptr<QtDialogs> m_desktopDialogs;
    Dialogs *m_dialogs = nullptr;
    std::unique_ptr<OrbikCaptionHost> m_captionHost;
    std::unique_ptr<SkinnedPlaybackView> m_view;
    std::unique_ptr<PlaybackOperations> m_operations;
    std::unique_ptr<CaptionCommands> m_captionCommands;
    std::unique_ptr<PlayerCommands> m_commands;
    std::unique_ptr<BarWindows> m_bars;
    std::unique_ptr<Skins> m_skins;
    QList<QMetaObject::Connection> m_inputs;  // the windows' inputs, to the commands
};
