// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BarWindows.h"
#include "PlayerProgram.h"
#include "SkinnedCaptionHost.h"
#include "SkinnedPlaybackView.h"
#include "Skins.h"

#include <QRect>
#include <QString>
#include <QUrl>

#include <memory>

class Dialogs;
class Tfrmorbikcaption;
class Tfrmorbikctrl;
class Tfrmorbiklist;
class Tfrmorbikplay;
class Tfrmorbiktitle;
class xMediaPlayer;

// The orbik program: its five windows, the player control, the skin and the program core (play
// list, operations, the command table that every input of the windows ends in). main makes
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
class SkinnedProgram : public PlayerProgram {
public:
    // dialogs: the open and font dialogs the commands show; null for the desktop's (tests give
    // their own, which must outlive the program).
    explicit SkinnedProgram(const QString &settingsPath, Dialogs *dialogs = nullptr);
    ~SkinnedProgram() override;

    // The program's windows, under the names the program uses for them.
    Tfrmorbikplay *frmorbikplay = nullptr;
    Tfrmorbikctrl *frmorbikctrl = nullptr;
    Tfrmorbikcaption *frmorbikcaption = nullptr;
    Tfrmorbiktitle *frmorbiktitle = nullptr;
    Tfrmorbiklist *frmorbiklist = nullptr;
    xMediaPlayer *MP = nullptr;

    SkinnedPlaybackView &view() { return *m_view; }
    const SkinnedPlaybackView &view() const { return *m_view; }
    BarWindows &bars() { return *m_bars; }
    Skins &skins() { return *m_skins; }
    SkinnedCaptionHost &captionHost() { return *m_captionHost; }
    QUrl helpUrl() const { return m_helpUrl; }

    // The window commands: full screen on and off, the online help page, the close.
    void ToggleFullScreen();
    void OpenOnlineHelp();
    void CloseMainWindow();

    // Writes the settings file: the video window's place (its restore place in full screen) and
    // full-screen state, the list and its window's flag, the caption values, the skin folder.
    // False, after telling the default error report, when the file cannot be written.
    bool INISave();

    // As the desktop reaches it: its play button opens the current entry again (PlaySelected);
    // the view moves the control bar's position and volume bars as a drag does (their change
    // handlers run).
    QWidget &mainWindow() override;
    const xMediaPlayer &control() const override { return *MP; }
    Command playCommand() const override { return Command::PlayOrResume; }
    void movePositionBar(int seconds) override { m_view->setPositionBarValue(seconds); }
    void moveVolumeBar(int volume) override { m_view->setVolumeBarValue(volume); }
    int volumeBarValue() const override { return m_view->volumeBarValue(); }

private:
    void runWindowCommand(Command command);
    void showStatus(const QString &text);
    void applySkin();

    QUrl m_helpUrl;
    QRect m_restorePlace;  // where the window goes back to from full screen
    std::unique_ptr<SkinnedCaptionHost> m_captionHost;
    std::unique_ptr<SkinnedPlaybackView> m_view;
    std::unique_ptr<BarWindows> m_bars;
    std::unique_ptr<Skins> m_skins;
};
