#pragma once

#include "CaptionTimeline.h"
#include "PlaybackTraits.h"

#include <QObject>
#include <QTimer>

class MediaPlayer;
class PlayList;
class PlaybackView;

// The playback operations both programs share: opening play-list entries with their caption
// files, play, pause, stop, previous and next, the new-stream set-up, the periodic tick with the
// caption timeline, seeking, volume and mute. Inputs of every kind (menus, buttons, keys) call
// these functions; the program's windows are reached only through PlaybackView, the control only
// through MediaPlayer. Everything runs on the UI thread.
//
// The operations install themselves as the control's OnNewStream and OnEndOfStream handlers.
// Player, play list and view must outlive the operations object.
class PlaybackOperations : public QObject {
    Q_OBJECT
public:
    PlaybackOperations(MediaPlayer &player, PlayList &playList, PlaybackView &view,
                       const PlaybackTraits &traits, QObject *parent = nullptr);
    ~PlaybackOperations() override;

    // Opens the current entry. Nothing without a current entry (and, where the traits say so,
    // before the play command has been enabled). Status "재생".
    void PlaySelected();
    // Resumes a paused file; otherwise plays the current entry, if there is one.
    void PlayOrResume();
    void PausePlayback();           // only while playing
    void StopPlayback();            // while playing or paused: stop and hide the control
    void PlayPrevious();            // one entry back, staying on the first
    void PlayNext();                // one entry on, wrapping to the first. Status "다음파일 재생"

    void MPNewStream();             // the control's OnNewStream
    void MPEndOfStream();           // the control's OnEndOfStream: PlayNext
    void Timer1Timer();             // the tick

    // The position bar changed: seeks when the bar is 3 seconds or more from the playing
    // position, then re-finds the caption cursor and runs one tick (not for a seek to 0).
    void SeekTo();
    // A volume bar changed: the control takes the bar's value.
    void SetVolume();
    void VolumeUp();                // Volume 0. Status "볼륨 크게"
    void VolumeDown();              // Volume -2000. Status "볼륨 작게"
    void ToggleMute();              // status "음소거" when now muted, "음활성" when audible

    // Reads the caption file of the control's FileName into the caption timeline, which
    // restarts at slot 0. Start times that did not convert are reported once, through the
    // default error report, after the read. Shows the caption window when a file was read.
    void ConvCaption();

    // The caption commands that change the timing; each shows its status text.
    void CaptionSyncEarlier();
    void CaptionSyncLater();
    void CaptionSyncReset();

    const CaptionTimeline &captions() const { return m_captions; }
    const QTimer &tickTimer() const { return m_timer1; }

private:
    void openEntry(int index);
    void showTime(double position, double duration);

    MediaPlayer &m_player;
    PlayList &m_playList;
    PlaybackView &m_view;
    PlaybackTraits m_traits;
    CaptionTimeline m_captions;
    QTimer m_timer1;
};
