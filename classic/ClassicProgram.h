#pragma once

#include "CaptionCommands.h"
#include "ClassicCommands.h"
#include "ClassicPlaybackView.h"
#include "Dialogs.h"
#include "OrbaCaptionHost.h"
#include "PlayList.h"
#include "PlaybackOperations.h"

#include <QString>
#include <QStringList>

#include <memory>

class TfrmCaption;
class TfrmORBA;
class TfrmOvrStatus;
class TfrmOvrTitle;
class xMediaPlayer;

// The orba program: its four windows, the player control, the play list, and the shared
// operations bound to the windows' inputs. main makes one; tests make their own, each with its
// own settings file.
//
// Making it creates the windows in their order (frmORBA, frmCaption, frmOvrTitle,
// frmOvrStatus), reads the settings file into the window's place and the play list, and shows
// the main window, before it makes the player control (whose start of libmpv is the slow part
// of starting). Closing the main window writes the settings file; when that fails the error,
// naming the file, goes to the default error report and the window closes all the same.
// UI thread only.
class ClassicProgram : public ClassicCommands {
public:
    explicit ClassicProgram(const QString &settingsPath);
    ~ClassicProgram() override;

    // Files named on the command line: added to the play list (PlayList::addNamedFiles); the
    // first of them that was added plays at once.
    void openFiles(const QStringList &paths);

    // The program's windows, under the names the program uses for them.
    TfrmORBA *frmORBA = nullptr;
    TfrmCaption *frmCaption = nullptr;
    TfrmOvrTitle *frmOvrTitle = nullptr;
    TfrmOvrStatus *frmOvrStatus = nullptr;
    xMediaPlayer *MP = nullptr;

    PlayList &playList() { return m_playList; }
    const PlayList &playList() const { return m_playList; }
    PlaybackOperations &operations() { return *m_operations; }
    const QString &settingsPath() const { return m_settingsPath; }

    // ClassicCommands: each input of the windows ends here.
    void PlaySelected() override;
    void PlayOrResume() override;
    void PausePlayback() override;
    void StopPlayback() override;
    void PlayPrevious() override;
    void PlayNext() override;
    void SeekTo() override;
    void SetVolume() override;
    void VolumeUp() override;
    void VolumeDown() override;
    void ToggleMute() override;
    void AddFiles() override;
    void RemoveSelected() override;
    void ClearList() override;
    void ToggleSort() override;
    void SelectEntry(int row) override;
    void WmDropFiles(const QStringList &paths) override;
    void CaptionSyncEarlier() override;
    void CaptionSyncLater() override;
    void CaptionSyncReset() override;
    void ToggleCaptions() override;
    void CaptionFontLarger() override;
    void CaptionFontSmaller() override;
    void CaptionFontSelect() override;
    void ToggleCaptionOutline() override;
    void CaptionPositionUp() override;
    void CaptionPositionDown() override;
    void CaptionLayoutPlus() override;
    void CaptionLayoutMinus() override;
    void INISave() override;

private:
    QString m_settingsPath;
    PlayList m_playList;
    std::unique_ptr<QtDialogs> m_dialogs;
    std::unique_ptr<ClassicPlaybackView> m_view;
    std::unique_ptr<PlaybackOperations> m_operations;
    std::unique_ptr<OrbaCaptionHost> m_captionHost;
    std::unique_ptr<CaptionCommands> m_captionCommands;
};
