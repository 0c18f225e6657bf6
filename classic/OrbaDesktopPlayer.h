#pragma once

#include "ClassicProgram.h"
#include "DesktopPlayer.h"

// orba as the desktop reaches it: the program made on its settings file, its commands and its
// status panel's bars for the desktop's media controls (the overlay status bar's while in
// full-screen mode, as the user sees them), its main window brought to the front.
// UI thread only.
class OrbaDesktopPlayer : public DesktopPlayer {
public:
    explicit OrbaDesktopPlayer(const QString &settingsPath);

    ClassicProgram &program() { return m_program; }

    void openFiles(const QStringList &paths) override;
    void bringToFront() override;
    void closeProgram() override;
    void PlayOrResume() override;
    void PausePlayback() override;
    void StopPlayback() override;
    void PlayPrevious() override;
    void PlayNext() override;
    void movePositionBar(int seconds) override;
    void moveVolumeBar(int volume) override;
    int volumeBarValue() const override;
    const MediaPlayer &player() const override;
    bool showsVideo() const override;
    int playListCount() const override;

private:
    ClassicProgram m_program;
};
