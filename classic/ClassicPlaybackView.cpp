// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicPlaybackView.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"

namespace {

// The main status panel first, then the overlay's when there is one.
template <typename Apply>
void forBoth(TfrmORBA &main, Apply apply)
{
    // The main panel must exist by the time this runs; only the overlay's controls may be null.
    apply(*main.statusPanel());
    if (StatusBarPanel *overlay = main.overlayStatusControls())
        apply(*overlay);
}

} // namespace

ClassicPlaybackView::ClassicPlaybackView(TfrmORBA &main, TfrmCaption &caption)
    : CaptionWindowView(caption), m_main(main), m_notice(new VideoNotice(main.videoPanel()))
{
    // In full screen the overlay title bar lies over the top of the video whenever the pointer
    // comes near it: the notice goes below where the bar sits, shown or not, so that a bar
    // coming up while it shows does not cover it.
    m_notice->setCoveredTop([this]() -> int {
        const TfrmOvrTitle *title = m_main.overlayTitle();
        if (!m_main.fullScreenFlag() || !title)
            return 0;
        const QWidget *video = m_main.videoPanel();
        return title->frameGeometry().bottom() + 1 - video->mapToGlobal(QPoint(0, 0)).y();
    });
}

void ClassicPlaybackView::showNotice(const QString &text)
{
    if (m_notice)
        m_notice->showNotice(text);
}

void ClassicPlaybackView::showSyncOffset(const QString &commandText, const QString &totalText)
{
    (void)commandText;
    if (m_notice)
        m_notice->showNotice(totalText);
}

void ClassicPlaybackView::setPositionBarMaximum(int seconds)
{
    forBoth(m_main, [seconds](StatusBarPanel &bar) { bar.setPositionMaximum(seconds); });
}

void ClassicPlaybackView::setPositionBarValue(int seconds)
{
    m_main.activeStatusControls()->setPosition(seconds);
}

int ClassicPlaybackView::positionBarValue() const
{
    return m_main.activeStatusControls()->position();
}

void ClassicPlaybackView::setVolumeBarValue(int volume)
{
    // In full-screen mode volumeBarValue() reads the overlay's bar instead, so it returns this
    // value only once the change handling has carried it over.
    m_main.statusPanel()->setVolume(volume);
}

int ClassicPlaybackView::volumeBarValue() const
{
    return m_main.activeStatusControls()->volume();
}

void ClassicPlaybackView::mirrorVolume(int volume)
{
    // Picks the bar that is not on screen: the main one while the flag is set, otherwise the
    // overlay's, which may be null.
    StatusBarPanel *other = m_main.fullScreenFlag() ? m_main.statusPanel() : m_main.overlayStatusControls();
    if (other)
        other->setVolume(volume);
}

void ClassicPlaybackView::setTimeText(const QString &text)
{
    m_main.activeStatusControls()->setTimeText(text);
}

void ClassicPlaybackView::setFileNameText(const QString &path)
{
    m_fileName = path;
    forBoth(m_main, [&path](StatusBarPanel &bar) { bar.setFileName(path); });
}

void ClassicPlaybackView::showPlaybackError(const QString &message)
{
    // The message takes the place of the file name and stays until the next setFileNameText().
    forBoth(m_main, [&message](StatusBarPanel &bar) { bar.setFileName(message); });
}

void ClassicPlaybackView::showResumed(const QString &text)
{
    // After the path: the labels cut long paths at their start. And for a moment over the
    // video, as the caption timing is told.
    const QString shown = m_fileName + QStringLiteral("  (") + text + u')';
    forBoth(m_main, [&shown](StatusBarPanel &bar) { bar.setFileName(shown); });
    if (m_notice)
        m_notice->showNotice(text);
}

void ClassicPlaybackView::setPlayerVisible(bool visible)
{
    m_main.showPlayer(visible);
}

void ClassicPlaybackView::fitPlayer()
{
    m_main.fitPlayer();
}

void ClassicPlaybackView::showMuted(bool muted)
{
    forBoth(m_main, [muted](StatusBarPanel &bar) { bar.showMuted(muted); });
}

bool ClassicPlaybackView::shownMuted() const
{
    // One panel is enough to ask, because showMuted() sets both.
    return m_main.statusPanel()->shownMuted();
}
