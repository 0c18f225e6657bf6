// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaybackOperations.h"

#include "CaptionPath.h"
#include "FailureReasons.h"
#include "MediaPlayer.h"
#include "PlayList.h"
#include "PlaybackView.h"
#include "ResumePositions.h"
#include "SamiReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whole seconds of a position or duration, the fraction dropped.
int wholeSeconds(double seconds)
{
    // Written as a negated test so that NaN gives 0 too. The cap below keeps the conversion to int
    // within range; 61.9 gives 61.
    if (!(seconds > 0))
        return 0;
    return seconds >= 2147483647.0 ? 2147483647 : static_cast<int>(seconds);
}

// The automatic sync's texts on the status line.
const QString kAutoSyncTitle = QStringLiteral("자막 자동 맞춤");
const QString kAutoSyncNoCaptions = kAutoSyncTitle + QStringLiteral(": 자막이 없어 맞출 수 없습니다");
QString autoSyncProgress(int percent)
{
    return QStringLiteral("자막 자동 맞춤 중… %1%").arg(percent);
}

} // namespace

PlaybackOperations::PlaybackOperations(MediaPlayer &player, PlayList &playList,
                                       PlaybackView &view, const PlaybackTraits &traits,
                                       ErrorReportSink errorReport, QObject *parent)
    : QObject(parent), m_player(player), m_playList(playList), m_view(view), m_traits(traits),
      m_errorReport(std::move(errorReport)),
      m_captionScheduler(player, m_captions,
                         [this](int slot) { m_view.setCaptionText(m_captions.table().displayText(slot)); })
{
    m_timer1.setInterval(m_traits.tickIntervalMs);
    connect(&m_timer1, &QTimer::timeout, this, &PlaybackOperations::Timer1Timer);
    if (m_traits.tickRunsFromStart)
        m_timer1.start();
    connect(&m_autoSync, &AutoSyncRunner::progressed, this, [this](int percent) {
        m_view.showNotice(autoSyncProgress(percent));
    });
    connect(&m_autoSync, &AutoSyncRunner::finished, this, &PlaybackOperations::autoSyncFinished);
    m_player.OnNewStream = [this] { MPNewStream(); };
    m_player.OnEndOfStream = [this](int) { MPEndOfStream(); };
    m_player.OnError = [this] { MPError(); };
}

PlaybackOperations::~PlaybackOperations()
{
    // The program is closing: where its film is goes into the file now.
    leaveStream();
    if (m_resume) {
        QString reason;
        if (!m_resume->save(&reason))
            qWarning("The resume positions could not be written to %s: %s",
                     qPrintable(m_resume->filePath()), qPrintable(reason));
    }
    m_player.OnNewStream = nullptr;
    m_player.OnEndOfStream = nullptr;
    m_player.OnError = nullptr;
}

void PlaybackOperations::reportLater(const QString &message)
{
    // The box waits for the user; playback goes on meanwhile, set up as it would be without it.
    if (!m_errorReport)
        return;
    // Queued, so the sink runs from the event loop after the calling callback has returned; the
    // message is held by value, and the call is dropped if this object is destroyed first.
    QMetaObject::invokeMethod(this, [this, message] { m_errorReport(message); }, Qt::QueuedConnection);
}

void PlaybackOperations::PlaySelected()
{
    playCurrent(false);
}

void PlaybackOperations::PlayFromStart()
{
    playCurrent(true);
}

void PlaybackOperations::playCurrent(bool fromStart)
{
    if (m_traits.playNeedsPlayCommand && !m_playList.playCommandEnabled())
        return;
    const int current = m_playList.currentIndex();
    if (current < 0)
        return;
    const QString path = m_playList.entry(current);
    m_failedInARow = 0;
    m_goingBack = false;
    m_captionScheduler.blank();
    m_player.setSAMIFileName(captionPathOf(path));
    m_view.setPlayerVisible(true);
    openFile(path, fromStart);
    m_view.showStatus(fromStart ? QStringLiteral("처음부터 재생") : QStringLiteral("재생"));
}

void PlaybackOperations::openFile(const QString &path, bool fromStart)
{
    leaveStream();
    m_startedAt = 0;
    if (m_resume) {
        if (fromStart) {
            m_resume->forget(path);
            m_resumeSave.start();
        } else {
            m_startedAt = m_resume->positionOf(path);
        }
    }
    m_player.setFileNameAt(path, m_startedAt);
}

void PlaybackOperations::keepResumePositions(const QString &storePath)
{
    m_resume = std::make_unique<ResumePositions>(storePath);
    m_resumeSave.setSingleShot(true);
    m_resumeSave.setInterval(kResumeSaveDelayMs);
    connect(&m_resumeSave, &QTimer::timeout, this, &PlaybackOperations::saveResumePositions,
            Qt::UniqueConnection);
}

void PlaybackOperations::leaveStream()
{
    const QString path = std::exchange(m_streamPath, QString());
    if (!m_resume || path.isEmpty() || m_player.FileName() != path || m_player.PlayState() == 0)
        return;
    // A play list file (ASX) always starts with its first entry.
    if (path.endsWith(QLatin1String(".asx"), Qt::CaseInsensitive))
        return;
    const double position = m_player.CurrentPosition();
    const double duration = m_player.Duration();
    if (duration > 0 && position >= kResumeStartMargin && position < duration - kResumeEndMargin)
        m_resume->remember(path, position);
    else
        m_resume->forget(path);
    if (m_resume->hasUnsavedChanges())
        m_resumeSave.start();
}

void PlaybackOperations::saveResumePositions()
{
    QString reason;
    if (!m_resume || m_resume->save(&reason) || m_resumeFailureReported)
        return;
    m_resumeFailureReported = true;
    reportLater(QStringLiteral("이어보기 위치를 저장할 수 없습니다: %1 (%2)")
                    .arg(m_resume->filePath(), reason));
}

QString PlaybackOperations::resumeTimeText(double seconds)
{
    const int whole = wholeSeconds(seconds);
    const int hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    return hours > 0 ? QString::asprintf("%d:%02d:%02d", hours, minutes, rest)
                     : QString::asprintf("%d:%02d", minutes, rest);
}

void PlaybackOperations::PlayOrResume()
{
    if (m_player.PlayState() == 1) {
        m_player.Play();
        m_captionScheduler.step();
    } else if (m_playList.currentIndex() >= 0)
        PlaySelected();
}

void PlaybackOperations::PausePlayback()
{
    if (m_player.PlayState() != 2)
        return;
    m_player.Pause();
    m_captionScheduler.step();
}

void PlaybackOperations::TogglePause()
{
    if (m_player.PlayState() == 2)
        PausePlayback();
    else if (m_player.PlayState() == 1)
        PlayOrResume();
}

void PlaybackOperations::StopPlayback()
{
    if (m_player.PlayState() == 0)
        return;
    leaveStream();
    m_player.Stop();
    m_captionScheduler.blank();
    m_view.setPlayerVisible(false);
}

void PlaybackOperations::StopAtClose()
{
    leaveStream();
    if (m_resume && m_resume->hasUnsavedChanges()) {
        m_resumeSave.stop();
        saveResumePositions();
    }
    m_player.Stop();
}

void PlaybackOperations::PlayPrevious()
{
    if (m_playList.count() == 0)
        return;
    const int current = m_playList.currentIndex();
    m_failedInARow = 0;
    m_goingBack = true;
    openEntry(current > 0 ? current - 1 : 0);
}

void PlaybackOperations::PlayNext()
{
    m_failedInARow = 0;
    m_goingBack = false;
    openNext();
}

void PlaybackOperations::openPreviousWrapping()
{
    if (m_playList.count() == 0)
        return;
    const int current = m_playList.currentIndex();
    openEntry(current > 0 ? current - 1 : m_playList.count() - 1);
}

void PlaybackOperations::openNext()
{
    if (m_playList.count() == 0)
        return;
    // With no current entry, -1 + 1 opens the first. In a list of three, entry 2 gives 3, which
    // wraps to 0; a single entry repeats itself.
    const int next = m_playList.currentIndex() + 1;
    openEntry(next < m_playList.count() ? next : 0);
    m_view.showStatus(QStringLiteral("다음파일 재생"));
}

void PlaybackOperations::openEntry(int index)
{
    m_playList.setCurrentIndex(index);
    const QString path = m_playList.entry(index);
    // The captions of the file before end with it, whether or not this one opens.
    m_captionScheduler.blank();
    m_player.setSAMIFileName(captionPathOf(path));
    m_view.setFileNameText(path);
    openFile(path);
}

void PlaybackOperations::MPNewStream()
{
    // Another film: what was found for the one before does not fit it.
    m_autoSync.cancel();
    const double duration = m_player.Duration();
    m_streamPlayed = false;
    if (duration > 0)
        m_failedInARow = 0;
    m_view.hideLogo();
    m_view.setCaptionWindowVisible(false);
    m_view.placeCaptionWindow();
    // A new stream starts at its beginning: the bar and the time show 0 at once, not the
    // figures of the file before until the first tick.
    m_view.setPositionBarMaximum(wholeSeconds(duration));
    // A file taken up where it was left shows that time; the bar follows at the first tick,
    // from the position the control then has (moving it now would seek again).
    const double startedAt = std::exchange(m_startedAt, 0.0);
    showTime(startedAt, duration);
    m_view.setPlayerVisible(true);
    ConvCaption();
    // Blank, or the entry due at the very start (or, for a film taken up, where it starts).
    m_captionScheduler.step();
    m_view.setCaptionWindowVisible(true);
    if (!m_timer1.isActive())
        m_timer1.start();
    m_view.fitPlayer();
    m_view.setFileNameText(m_player.FileName());
    m_view.setVolumeBarValue(m_player.Volume());
    m_streamPath = m_player.FileName();
    if (startedAt > 0)
        m_view.showResumed(QStringLiteral("이어보기 ") + resumeTimeText(startedAt));
}

void PlaybackOperations::MPEndOfStream()
{
    // A stream with no length that never showed a position played nothing (a file with no
    // samples or notes); going round such a file alone would never stop.
    if (!(m_player.Duration() > 0) && !m_streamPlayed) {
        entryFailed(QStringLiteral("no audio or video data played"));
        return;
    }
    // Played to its end: it starts at its start next time.
    if (m_resume && !m_streamPath.isEmpty()) {
        m_resume->forget(std::exchange(m_streamPath, QString()));
        if (m_resume->hasUnsavedChanges())
            m_resumeSave.start();
    }
    m_goingBack = false;
    openNext();
}

void PlaybackOperations::MPError()
{
    entryFailed(m_player.ErrorDescription());
}

void PlaybackOperations::entryFailed(const QString &reason)
{
    const QString path = m_player.FileName();
    const QString why = koreanFailureReason(reason);
    const QString message = cannotPlayMessage(path, why);
    m_playList.markFailed(path, why);
    m_view.setPositionBarMaximum(0);
    m_view.setTimeText(QStringLiteral("Time:"));
    m_view.showPlaybackError(message);
    if (!m_failureReported) {
        m_failureReported = true;
        reportLater(message + u'\n' + path);
    }
    // A whole round in which nothing played: the list stops here, on the last one tried.
    if (++m_failedInARow >= m_playList.count())
        return;
    // On the way the user was going: Previous passes over it backwards, round to the last
    // entry from the first, or no entry before a bad one could be reached.
    if (m_goingBack)
        openPreviousWrapping();
    else
        openNext();
}

void PlaybackOperations::ConvCaption()
{
    // Within a play list each film has the captions of its own file; only when it has none
    // are the list's taken.
    const QString media = m_player.PlayingMedia();
    CaptionReadResult result = readCaptions(media);
    if (!result.read && result.failure.isEmpty() && media != m_player.FileName())
        result = readCaptions(m_player.FileName());
    m_captions.load(std::move(result.table));
    if (result.read)
        m_view.setCaptionWindowVisible(true);
    // A repeating list comes back to the same file: what was wrong with it was told the first
    // time.
    if ((result.failure.isEmpty() && result.errors.empty()) || m_captionErrorsReported.contains(result.path))
        return;
    m_captionErrorsReported.insert(result.path);
    if (!result.failure.isEmpty()) {
        reportLater(result.failure);
        return;
    }
    QStringList messages;
    const int listed = std::min<int>(kListedCaptionErrors, int(result.errors.size()));
    for (int i = 0; i < listed; ++i)
        messages << result.errors[i].message();
    if (const qsizetype more = qsizetype(result.errors.size()) - listed; more > 0)
        messages << QStringLiteral("… 그 밖의 시작 시간 오류 %1개").arg(more);
    reportLater(messages.join(u'\n'));
}

void PlaybackOperations::Timer1Timer()
{
    const double duration = m_player.Duration();
    const double position = m_player.CurrentPosition();
    if (position > 0) {
        if (!m_streamPlayed)
            m_playList.clearFailure(m_player.FileName());
        m_streamPlayed = true;
        m_view.setPositionBarValue(wholeSeconds(position));
        showTime(position, duration);
    }
    // The captions keep their own time (the scheduler); the tick only makes sure of them.
    m_captionScheduler.step();
}

void PlaybackOperations::showTime(double position, double duration)
{
    // Times are decimal minutes, not minutes and seconds: 90 s into 300 s shows "Time: 1.50/5.00",
    // with "[3.50]" added when the remaining time is shown.
    const double p = position / 60, d = duration / 60;
    m_view.setTimeText(m_traits.timeShowsRemaining
                           ? QString::asprintf("Time: %.2f/%.2f [%.2f]", p, d, d - p)
                           : QString::asprintf("Time: %.2f/%.2f", p, d));
}

void PlaybackOperations::SeekTo()
{
    const int v = m_view.positionBarValue();
    const double playing = m_player.CurrentPosition();
    const double truncated = std::trunc(playing);
    if (std::abs(v - truncated) <= 2)
        return;
    m_player.setCurrentPosition(v);
    if (v == 0) {
        m_captionScheduler.step();
        return;
    }
    Timer1Timer();
}

void PlaybackOperations::SetVolume()
{
    m_player.setVolume(m_view.volumeBarValue());
    // Reads the volume back, so the view mirrors what the player holds rather than what the bar
    // asked for.
    m_view.mirrorVolume(m_player.Volume());
}

void PlaybackOperations::VolumeUp()
{
    // Sets a fixed level, not a step, so repeating the command changes nothing more; VolumeDown
    // works the same way.
    m_player.setVolume(0);
    m_view.showStatus(QStringLiteral("볼륨 크게"));
}

void PlaybackOperations::VolumeDown()
{
    m_player.setVolume(-2000);
    m_view.showStatus(QStringLiteral("볼륨 작게"));
}

void PlaybackOperations::SeekBy(double seconds)
{
    if (m_player.PlayState() == 0)
        return;
    const double duration = m_player.Duration();
    double target = std::max(0.0, m_player.CurrentPosition() + seconds);
    if (duration > 0)
        target = std::min(target, duration);
    m_player.setCurrentPosition(target);
    m_view.setPositionBarValue(wholeSeconds(target));
    if (target == 0) {
        m_captionScheduler.step();
        return;
    }
    Timer1Timer();
}

void PlaybackOperations::StepVolume(int hundredths)
{
    // The volume bar moves, and its change sets the volume as the user's move would; a bar
    // already there leaves it to be set here.
    const int volume = std::clamp(m_player.Volume() + hundredths, -3000, 0);
    m_view.setVolumeBarValue(volume);
    if (m_player.Volume() != volume) {
        m_player.setVolume(volume);
        m_view.mirrorVolume(m_player.Volume());
    }
}

void PlaybackOperations::ToggleMute()
{
    // The state to invert comes from the player or from what the view shows, as the trait says;
    // both are then given the same new value.
    const bool mutedNow = m_traits.muteFollowsPlayer ? m_player.Mute() : m_view.shownMuted();
    const bool muted = !mutedNow;
    m_player.setMute(muted);
    m_view.showMuted(muted);
    m_view.showStatus(muted ? QStringLiteral("음소거") : QStringLiteral("음활성"));
}

void PlaybackOperations::syncChanged(QStringView commandText)
{
    m_captionScheduler.step();
    m_view.showSyncOffset(commandText.toString(), captionSyncText(m_captions.syncOffset()));
}

void PlaybackOperations::CaptionSyncEarlier()
{
    m_captions.CaptionSyncEarlier();
    syncChanged(kCaptionSyncEarlierText);
}

void PlaybackOperations::CaptionSyncLater()
{
    m_captions.CaptionSyncLater();
    syncChanged(kCaptionSyncLaterText);
}

void PlaybackOperations::CaptionSyncReset()
{
    m_captions.CaptionSyncReset();
    syncChanged(kCaptionSyncResetText);
}

void PlaybackOperations::CaptionAutoSync()
{
    const CaptionTable &table = m_captions.table();
    bool anyText = false;
    for (int slot = 1; slot <= table.count() && !anyText; ++slot)
        anyText = !table.displayText(slot).trimmed().isEmpty();
    if (!anyText) {
        m_view.showNotice(kAutoSyncNoCaptions);
        return;
    }
    if (m_player.PlayState() == 0) {
        m_view.showNotice(kAutoSyncTitle + QStringLiteral(": 재생 중인 파일이 없습니다"));
        return;
    }
    m_autoSync.start(m_player.PlayingMedia(), table);
    m_view.showNotice(autoSyncProgress(0));
}

void PlaybackOperations::autoSyncFinished(const AutoSyncResult &result)
{
    const QString &title = kAutoSyncTitle;
    const QString kept = QStringLiteral(", 싱크는 그대로입니다");
    using Outcome = AutoSyncResult::Outcome;
    switch (result.outcome) {
    case Outcome::Found:
        m_captions.setSyncOffset(std::round(result.estimate.offsetMs));
        m_captionScheduler.step();
        m_view.showSyncOffset(title, captionSyncText(m_captions.syncOffset()));
        return;
    case Outcome::NotSure:
        m_view.showNotice(title + QStringLiteral(": 말소리와 맞는 곳을 찾지 못했습니다") + kept);
        return;
    case Outcome::NoSpeech:
        m_view.showNotice(title + QStringLiteral(": 말소리가 없습니다") + kept);
        return;
    case Outcome::NoCaptions:
        m_view.showNotice(kAutoSyncNoCaptions);
        return;
    case Outcome::NoSound:
        m_view.showNotice(title + QStringLiteral(": ") + result.reason + kept);
        return;
    case Outcome::Stopped:
        return;
    }
}
