#include "ClassicPlaybackView.h"

#include "StatusBarPanel.h"
#include "TrackBars.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

// The main status panel first, then the overlay's when there is one.
template <typename Apply>
void forBoth(TfrmORBA &main, Apply apply)
{
    apply(*main.panelStatus);
    if (StatusBarPanel *overlay = main.overlayStatusControls())
        apply(*overlay);
}

} // namespace

ClassicPlaybackView::ClassicPlaybackView(TfrmORBA &main, TfrmCaption &caption)
    : m_main(main), m_caption(caption)
{
}

void ClassicPlaybackView::setPositionBarMaximum(int seconds)
{
    forBoth(m_main, [seconds](StatusBarPanel &bar) {
        setTrackBarRange(*bar.trackPlayStatus, 0, seconds, 0);
    });
}

void ClassicPlaybackView::setPositionBarValue(int seconds)
{
    m_main.activeStatusControls()->trackPlayStatus->setValue(seconds);
}

int ClassicPlaybackView::positionBarValue() const
{
    return m_main.activeStatusControls()->trackPlayStatus->value();
}

void ClassicPlaybackView::setVolumeBarValue(int volume)
{
    m_main.panelStatus->trackSound->setValue(volume);
}

int ClassicPlaybackView::volumeBarValue() const
{
    return m_main.activeStatusControls()->trackSound->value();
}

void ClassicPlaybackView::mirrorVolume(int volume)
{
    StatusBarPanel *other = m_main.fullScreenFlag() ? m_main.panelStatus
                                                     : m_main.overlayStatusControls();
    if (other)
        other->trackSound->setValue(volume);
}

void ClassicPlaybackView::setTimeText(const QString &text)
{
    m_main.activeStatusControls()->lblTime->setText(text);
}

void ClassicPlaybackView::setFileNameText(const QString &path)
{
    forBoth(m_main, [&path](StatusBarPanel &bar) { bar.setFileName(path); });
}

void ClassicPlaybackView::showPlaybackError(const QString &message)
{
    forBoth(m_main, [&message](StatusBarPanel &bar) { bar.setFileName(message); });
}

void ClassicPlaybackView::setPlayerVisible(bool visible)
{
    if (m_main.MP)
        m_main.MP->setVisible(visible);
}

void ClassicPlaybackView::fitPlayer()
{
    if (m_main.MP)
        m_main.MP->setGeometry(0, 0, m_main.panelMP->width(), m_main.panelMP->height());
}

void ClassicPlaybackView::setCaptionWindowVisible(bool visible)
{
    m_caption.setVisible(visible);
}

void ClassicPlaybackView::setCaptionText(const QString &text)
{
    m_caption.setCaptionText(text);
}

void ClassicPlaybackView::showMuted(bool muted)
{
    forBoth(m_main, [muted](StatusBarPanel &bar) {
        bar.btnSpeker->setVisible(!muted);
        bar.btnSpekerDis->setVisible(muted);
    });
}

bool ClassicPlaybackView::shownMuted() const
{
    // isHidden, not isVisible: the main status panel is off screen in full-screen mode.
    return m_main.panelStatus->btnSpeker->isHidden();
}
