#pragma once

#include <QStringList>

// The operations the orba windows hand their inputs to: playback, the play list, the captions and
// the settings file. Each input of the windows (button, menu item, shortcut, key, wheel, overlay
// control) ends in exactly one of these calls; the windows do nothing else with them.
//
// The window's own operations (list panel, window state, full-screen mode, online help, the video
// menu) are methods of TfrmORBA, not of this interface.
//
// Called on the UI thread, one at a time, in the order the inputs arrive. An implementation may
// throw: the application object reports the error and the program goes on.
class ClassicCommands {
public:
    virtual ~ClassicCommands() = default;

    // Playback. SeekTo and SetVolume read the position bar or volume bar themselves: the main
    // window's while the full-screen flag is clear, the overlay status bar's while it is set.
    virtual void PlaySelected() = 0;
    virtual void PlayOrResume() = 0;
    virtual void PausePlayback() = 0;
    virtual void StopPlayback() = 0;
    virtual void PlayPrevious() = 0;
    virtual void PlayNext() = 0;
    virtual void SeekTo() = 0;
    virtual void SetVolume() = 0;
    virtual void VolumeUp() = 0;
    virtual void VolumeDown() = 0;
    virtual void ToggleMute() = 0;

    // The play list. SelectEntry gets the row the user clicked (never -1).
    virtual void AddFiles() = 0;
    virtual void RemoveSelected() = 0;
    virtual void ClearList() = 0;
    virtual void ToggleSort() = 0;
    virtual void SelectEntry(int row) = 0;
    // Local paths dropped onto the main window, in the order the desktop gave them.
    virtual void WmDropFiles(const QStringList &paths) = 0;

    // Captions: timing, visibility, font and outline, position and the caption window's height.
    virtual void CaptionSyncEarlier() = 0;
    virtual void CaptionSyncLater() = 0;
    virtual void CaptionSyncReset() = 0;
    virtual void ToggleCaptions() = 0;
    virtual void CaptionFontLarger() = 0;
    virtual void CaptionFontSmaller() = 0;
    virtual void CaptionFontSelect() = 0;
    virtual void ToggleCaptionOutline() = 0;
    virtual void CaptionPositionUp() = 0;
    virtual void CaptionPositionDown() = 0;
    virtual void CaptionLayoutPlus() = 0;
    virtual void CaptionLayoutMinus() = 0;

    // Writes the settings file; run by the main window's close event, however it is closed.
    virtual void INISave() = 0;
};
