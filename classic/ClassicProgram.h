// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassicCaptionHost.h"
#include "ClassicPlaybackView.h"
#include "PlayerProgram.h"

#include <QString>

#include <memory>

class TfrmCaption;
class TfrmORBA;
class TfrmOvrStatus;
class TfrmOvrTitle;
class xMediaPlayer;

// The orba program: its four windows, the player control, and the program core (play list,
// operations, the command table that every input of the windows ends in). main makes one;
// tests make their own, each with its own settings file.
//
// Making it creates the windows in their order (frmORBA, frmCaption, frmOvrTitle,
// frmOvrStatus), reads the settings file into the window's place and the play list, and shows
// the main window, before it makes the player control (whose start of libmpv is the slow part
// of starting). Closing the main window writes the settings file; when that fails the error,
// naming the file, goes to the default error report and the window closes all the same.
// UI thread only.
class ClassicProgram : public PlayerProgram {
public:
    explicit ClassicProgram(const QString &settingsPath);
    ~ClassicProgram() override;

    // The program's windows, under the names the program uses for them.
    TfrmORBA *frmORBA = nullptr;
    TfrmCaption *frmCaption = nullptr;
    TfrmOvrTitle *frmOvrTitle = nullptr;
    TfrmOvrStatus *frmOvrStatus = nullptr;
    xMediaPlayer *MP = nullptr;


    // Writes the settings file; run by the main window's close event, however it is closed.
    void INISave();

    // As the desktop reaches it: Play resumes a paused file; the position and volume bars are
    // the status bar's that is on screen (the overlay status bar's in full-screen mode).
    QWidget &mainWindow() override;
    const xMediaPlayer &control() const override { return *MP; }
    Command playCommand() const override { return Command::PlayOrResume; }
    void movePositionBar(int seconds) override;
    void moveVolumeBar(int volume) override;
    int volumeBarValue() const override;

private:
    std::unique_ptr<ClassicPlaybackView> m_view;
    std::unique_ptr<ClassicCaptionHost> m_captionHost;
};
