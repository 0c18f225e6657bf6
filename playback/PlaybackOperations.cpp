#include "PlaybackOperations.h"

#include "Application.h"
#include "CaptionPath.h"
#include "MediaPlayer.h"
#include "PlayList.h"
#include "PlaybackView.h"
#include "SamiReader.h"

#include <cmath>

namespace {

// Whole seconds of a position or duration, the fraction dropped.
int wholeSeconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return seconds >= 2147483647.0 ? 2147483647 : static_cast<int>(seconds);
}

} // namespace

PlaybackOperations::PlaybackOperations(MediaPlayer &player, PlayList &playList,
                                       PlaybackView &view, const PlaybackTraits &traits,
                                       QObject *parent)
    : QObject(parent), m_player(player), m_playList(playList), m_view(view), m_traits(traits)
{
    m_timer1.setInterval(m_traits.tickIntervalMs);
    connect(&m_timer1, &QTimer::timeout, this, &PlaybackOperations::Timer1Timer);
    if (m_traits.tickRunsFromStart)
        m_timer1.start();
    m_player.OnNewStream = [this] { MPNewStream(); };
    m_player.OnEndOfStream = [this](int) { MPEndOfStream(); };
}

PlaybackOperations::~PlaybackOperations()
{
    m_player.OnNewStream = nullptr;
    m_player.OnEndOfStream = nullptr;
}

void PlaybackOperations::PlaySelected()
{
    if (m_traits.playNeedsPlayCommand && !m_playList.playCommandEnabled())
        return;
    const int current = m_playList.currentIndex();
    if (current < 0)
        return;
    const QString path = m_playList.entry(current);
    m_player.setSAMIFileName(captionPathOf(path));
    m_view.setPlayerVisible(true);
    m_player.setFileName(path);
    m_view.showStatus(QStringLiteral("재생"));
}

void PlaybackOperations::PlayOrResume()
{
    if (m_player.PlayState() == 1)
        m_player.Play();
    else if (m_playList.currentIndex() >= 0)
        PlaySelected();
}

void PlaybackOperations::PausePlayback()
{
    if (m_player.PlayState() == 2)
        m_player.Pause();
}

void PlaybackOperations::StopPlayback()
{
    if (m_player.PlayState() == 0)
        return;
    m_player.Stop();
    m_view.setPlayerVisible(false);
}

void PlaybackOperations::PlayPrevious()
{
    if (m_playList.count() == 0)
        return;
    const int current = m_playList.currentIndex();
    openEntry(current > 0 ? current - 1 : 0);
}

void PlaybackOperations::PlayNext()
{
    if (m_playList.count() == 0)
        return;
    const int next = m_playList.currentIndex() + 1;
    openEntry(next < m_playList.count() ? next : 0);
    m_view.showStatus(QStringLiteral("다음파일 재생"));
}

void PlaybackOperations::openEntry(int index)
{
    m_playList.setCurrentIndex(index);
    const QString path = m_playList.entry(index);
    m_player.setSAMIFileName(captionPathOf(path));
    m_view.setFileNameText(path);
    m_player.setFileName(path);
}

void PlaybackOperations::MPNewStream()
{
    m_view.hideLogo();
    m_view.setCaptionWindowVisible(false);
    m_view.placeCaptionWindow();
    m_view.setPositionBarMaximum(wholeSeconds(m_player.Duration()));
    m_view.setPlayerVisible(true);
    ConvCaption();
    m_view.setCaptionWindowVisible(true);
    if (!m_timer1.isActive())
        m_timer1.start();
    m_view.fitPlayer();
    m_view.setFileNameText(m_player.FileName());
    m_view.setVolumeBarValue(m_player.Volume());
}

void PlaybackOperations::MPEndOfStream()
{
    PlayNext();
}

void PlaybackOperations::ConvCaption()
{
    CaptionReadResult result = readCaptions(m_player.FileName());
    m_captions.load(std::move(result.table));
    if (result.read)
        m_view.setCaptionWindowVisible(true);
    if (!result.failure.isEmpty())
        reportError(result.failure);
    if (!result.errors.empty()) {
        QStringList messages;
        for (const CaptionStartError &error : result.errors)
            messages << error.message();
        reportError(messages.join(u'\n'));
    }
}

void PlaybackOperations::Timer1Timer()
{
    const double duration = m_player.Duration();
    const double position = m_player.CurrentPosition();
    if (position > 0) {
        m_view.setPositionBarValue(wholeSeconds(position));
        showTime(position, duration);
    }
    if (const std::optional<int> shown = m_captions.CaptionTick(position))
        m_view.setCaptionText(m_captions.table().displayText(*shown));
}

void PlaybackOperations::showTime(double position, double duration)
{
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
    if (v == 0)
        return;
    m_captions.CaptionSeek(v);
    Timer1Timer();
}

void PlaybackOperations::SetVolume()
{
    m_player.setVolume(m_view.volumeBarValue());
    m_view.mirrorVolume(m_player.Volume());
}

void PlaybackOperations::VolumeUp()
{
    m_player.setVolume(0);
    m_view.showStatus(QStringLiteral("볼륨 크게"));
}

void PlaybackOperations::VolumeDown()
{
    m_player.setVolume(-2000);
    m_view.showStatus(QStringLiteral("볼륨 작게"));
}

void PlaybackOperations::ToggleMute()
{
    const bool mutedNow = m_traits.muteFollowsPlayer ? m_player.Mute() : m_view.shownMuted();
    const bool muted = !mutedNow;
    m_player.setMute(muted);
    m_view.showMuted(muted);
    m_view.showStatus(muted ? QStringLiteral("음소거") : QStringLiteral("음활성"));
}

void PlaybackOperations::CaptionSyncEarlier()
{
    m_captions.CaptionSyncEarlier();
    m_view.showStatus(kCaptionSyncEarlierText.toString());
}

void PlaybackOperations::CaptionSyncLater()
{
    m_captions.CaptionSyncLater();
    m_view.showStatus(kCaptionSyncLaterText.toString());
}

void PlaybackOperations::CaptionSyncReset()
{
    m_captions.CaptionSyncReset();
    m_view.showStatus(kCaptionSyncResetText.toString());
}
