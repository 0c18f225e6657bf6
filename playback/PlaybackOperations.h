// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AutoSyncRunner.h"
#include "CaptionScheduler.h"
#include "CaptionTimeline.h"
#include "PlaybackTraits.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class MediaPlayer;
class ResumePositions;
class PlayList;
class PlaybackView;

// The playback operations both programs share: opening play-list entries with their caption
// files, play, pause, stop, previous and next, the new-stream set-up, the periodic tick with the
// caption timeline, seeking, volume and mute. Inputs of every kind (menus, buttons, keys) call
// these functions; the program's windows are reached only through PlaybackView, the control only
// through MediaPlayer. Everything runs on the UI thread.
//
// The operations install themselves as the control's OnNewStream, OnEndOfStream and OnError
// handlers. Player, play list and view must outlive the operations object.
//
// An entry that cannot be played (the control's OnError), and one whose stream ends without
// having played anything (an empty file), is passed over as an ended one is: the next entry
// plays (after Previous, the one before it, the list going round from the first entry to the
// last). Each such entry is shown on the view (showPlaybackError) with its file name and the
// control's reason (in Korean where it is a common one), and marked failed in the play list
// until it plays; the first of the run also goes to the error report. After a whole round of the list in which
// nothing played, the list stops there. The user's next play command starts afresh.
//
// The error report is the program's (its default error report, a box the user closes); each
// report is made after the operation that found the error has finished, from the event loop,
// so that playback is set up meanwhile. An empty report drops them.
class PlaybackOperations : public QObject {
    Q_OBJECT
public:
    using ErrorReportSink = std::function<void(const QString &)>;

    PlaybackOperations(MediaPlayer &player, PlayList &playList, PlaybackView &view,
                       const PlaybackTraits &traits, ErrorReportSink errorReport,
                       QObject *parent = nullptr);
    ~PlaybackOperations() override;

    // Opens the current entry. Nothing without a current entry (and, where the traits say so,
    // before the play command has been enabled). Status "재생".
    void PlaySelected();
    // Resumes a paused file; otherwise plays the current entry, if there is one.
    void PlayOrResume();
    void PausePlayback();           // only while playing
    void TogglePause();             // pauses while playing, resumes while paused
    void StopPlayback();            // while playing or paused: stop and hide the control
    // The program's main window has closed: keeps where the film was left and writes the
    // positions at once (resume), then stops the control, so that nothing plays on.
    void StopAtClose();
    void PlayPrevious();            // one entry back, staying on the first
    // Plays the current entry from its start, whatever position is kept for it (as
    // PlaySelected otherwise). Status "처음부터 재생".
    void PlayFromStart();
    void PlayNext();                // one entry on, wrapping to the first. Status "다음파일 재생"

    void MPNewStream();             // the control's OnNewStream
    void MPEndOfStream();           // the control's OnEndOfStream: on to the next entry
    void MPError();                 // the control's OnError: on to the next entry
    void Timer1Timer();             // the tick

    // The position bar changed: seeks when the bar is 3 seconds or more from the playing
    // position, then re-finds the caption cursor and runs one tick (not for a seek to 0).
    void SeekTo();
    // A volume bar changed: the control takes the bar's value.
    void SetVolume();
    void VolumeUp();                // Volume 0. Status "볼륨 크게"
    void VolumeDown();              // Volume -2000. Status "볼륨 작게"
    // Moves the playing or paused file by seconds from where it plays, within its length, as a
    // move of the position bar would (the caption follows at once).
    void SeekBy(double seconds);
    // Changes the volume by hundredths of a decibel, within the volume bar's -3000 to 0; the
    // volume bars show it.
    void StepVolume(int hundredths);
    static constexpr double kSeekStep = 5;   // seconds
    static constexpr int kVolumeStep = 250;  // hundredths of a decibel
    void ToggleMute();              // status "음소거" when now muted, "음활성" when audible

    // Reads the caption file of the media playing (the control's PlayingMedia; for an ASX
    // play list's film without a caption file of its own, that of the list's FileName) into
    // the caption timeline. A caption file that cannot be read, or start times that did not
    // convert (the first few of them, and how many more), go to the error report once per
    // caption file and run, after the new stream is set up. Shows the caption window when
    // a file was read.
    void ConvCaption();

    // The caption commands that change the timing; each takes effect at once and shows its
    // status text with the total offset.
    void CaptionSyncEarlier();
    void CaptionSyncLater();
    void CaptionSyncReset();
    // Finds the offset that lines the captions up with the film's speech, in the background
    // while the film plays on (progress as notices), and makes it the sync offset (the reset
    // undoes it). Without captions, without speech, or when not sure, a notice says so and the
    // offset stays. A new stream drops a run that has not finished.
    void CaptionAutoSync();

    // Resume ("이어보기"): from now on, a file left part-way (another file opened, Stop, the
    // operations going with the program) is kept in the file at storePath with where it was
    // left, and starts there when it is opened again, however it is opened; its new stream then
    // shows "이어보기 <time>" (PlaybackView::showResumed). A file played to its end, or left
    // less than kResumeEndMargin seconds before it or kResumeStartMargin after its start,
    // starts at its start. The file is written a moment after a change (kResumeSaveDelayMs, so
    // that no write comes between a file opened and its first picture) and as the operations
    // go; a write that fails goes to the error report once a run.
    void keepResumePositions(const QString &storePath);
    static constexpr double kResumeEndMargin = 5;
    static constexpr double kResumeStartMargin = 1;
    static constexpr int kResumeSaveDelayMs = 2000;
    // "1:05", "1:02:03": a resume position as the status text shows it (whole seconds).
    static QString resumeTimeText(double seconds);

    const CaptionTimeline &captions() const { return m_captions; }
    const QTimer &tickTimer() const { return m_timer1; }
    const CaptionScheduler &captionScheduler() const { return m_captionScheduler; }

    // How many start-time errors one report lists; the rest are counted.
    static constexpr int kListedCaptionErrors = 10;

private:
    void playCurrent(bool fromStart);
    void openEntry(int index);
    // Writes FileName, at the position kept for the file unless fromStart.
    void openFile(const QString &path, bool fromStart = false);
    // Keeps where the open stream is, as it is left.
    void leaveStream();
    void saveResumePositions();
    void openNext();
    void openPreviousWrapping();  // one entry back, from the first round to the last
    void entryFailed(const QString &reason);
    void reportLater(const QString &message);
    void showTime(double position, double duration);
    void syncChanged(QStringView commandText);
    void autoSyncFinished(const AutoSyncResult &result);

    MediaPlayer &m_player;
    PlayList &m_playList;
    PlaybackView &m_view;
    PlaybackTraits m_traits;
    ErrorReportSink m_errorReport;
    CaptionTimeline m_captions;
    CaptionScheduler m_captionScheduler;
    AutoSyncRunner m_autoSync;
    QTimer m_timer1;
    // Entries passed over since something last played; a whole list of them ends the round.
    int m_failedInARow = 0;
    // Previous was the user's last move through the list: entries that fail are passed over
    // backwards.
    bool m_goingBack = false;
    bool m_streamPlayed = false;     // the stream open now has shown a position above 0
    bool m_failureReported = false;  // the error report has had one this run
    QSet<QString> m_captionErrorsReported;  // caption files whose errors were reported
    std::unique_ptr<ResumePositions> m_resume;
    QTimer m_resumeSave;
    QString m_streamPath;            // the file whose stream is open, for its resume position
    double m_startedAt = 0;          // where the file written last to FileName starts
    bool m_resumeFailureReported = false;
};
