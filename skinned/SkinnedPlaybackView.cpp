// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedPlaybackView.h"

#include "SkinnedCaptionHost.h"
#include "UnitORBIKcaption.h"
#include "UnitORBIKctrl.h"
#include "UnitORBIKplay.h"
#include "UnitORBIKtitle.h"

#include <QAction>

// Passes the playback operations' display calls on to the window that shows each thing, and keeps
// only the mute flag itself. Control also runs back: a position or volume bar that really moves
// calls the bar handler before the setter returns, so the operations can be entered again from
// inside their own call. A bar that stays where it was calls nothing.
SkinnedPlaybackView::SkinnedPlaybackView(Tfrmorbikplay &video, Tfrmorbikctrl &control,
                                         Tfrmorbiktitle &title, Tfrmorbikcaption &caption,
                                         SkinnedCaptionHost &captionHost)
    : CaptionWindowView(caption), m_video(video), m_control(control), m_title(title), m_captionHost(captionHost)
{
}

void SkinnedPlaybackView::runBarHandler(Command command) const
{
    // Until setBarChangeHandler has been called, a moved bar runs no command.
    if (m_barChanged)
        m_barChanged(command);
}

void SkinnedPlaybackView::setPositionBarMaximum(int seconds)
{
    m_control.setPositionMaximum(seconds);
}

void SkinnedPlaybackView::setPositionBarValue(int seconds)
{
    // The bar's own setter never seeks; where the value really changes its change handler runs,
    // as a bar moved by the user runs it (only the 3-second rule keeps a tick from seeking).
    const int before = m_control.position();
    m_control.setPosition(seconds);
    if (m_control.position() != before)
        runBarHandler(Command::SeekTo);
}

int SkinnedPlaybackView::positionBarValue() const
{
    return m_control.position();
}

void SkinnedPlaybackView::setVolumeBarValue(int volume)
{
    const int before = m_control.volume();
    m_control.setVolume(volume);
    // Compared with what the bar now holds, not with what was asked: from 50, setting 50 runs
    // nothing, and setting 60 runs SetVolume once the bar reads 60.
    if (m_control.volume() != before)
        runBarHandler(Command::SetVolume);
}

int SkinnedPlaybackView::volumeBarValue() const
{
    return m_control.volume();
}

void SkinnedPlaybackView::setTimeText(const QString &text)
{
    m_control.setTime(text);
}

void SkinnedPlaybackView::setFileNameText(const QString &path)
{
    m_title.setFileName(path);
}

void SkinnedPlaybackView::setPlayerVisible(bool visible)
{
    m_video.showPlayer(visible);
}

void SkinnedPlaybackView::hideLogo()
{
    m_video.hideLogo();
}

void SkinnedPlaybackView::placeCaptionWindow()
{
    m_captionHost.CapWndXY();
}

void SkinnedPlaybackView::showStatus(const QString &text)
{
    m_title.setMessage(text);
}

void SkinnedPlaybackView::showMuted(bool muted)
{
    // Kept here so that shownMuted answers even with no menu item set.
    m_muted = muted;
    // The QPointer turns null when the item is deleted, so a late call skips it.
    if (m_muteItem)
        m_muteItem->setChecked(muted);
    m_control.showMuted(muted);
}

bool SkinnedPlaybackView::shownMuted() const
{
    return m_muted;
}
