// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedCaptionHost.h"

#include "CaptionPlacement.h"
#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"

#include <QScreen>

SkinnedCaptionHost::SkinnedCaptionHost(QWidget &video, Tfrmorbikcaption &caption,
                                   const CaptionSettings &held)
    : m_video(video), m_caption(caption), m_visible(held.CaptionVisible), m_bottom(held.CaptionBottom)
{
}

void SkinnedCaptionHost::CapWndXY()
{
    QRect to = captionRectOverVideo(m_video.frameGeometry(), m_caption.height(), m_bottom);
    // Never off the screen the video is on (a distance dragged below the video, a window at
    // the screen's edge): the captions stay in sight. The distance itself stays as it is.
    if (const QScreen *screen = m_video.screen()) {
        const QRect area = screen->geometry();
        if (to.bottom() > area.bottom())
            to.moveBottom(area.bottom());
        if (to.top() < area.top())
            to.moveTop(area.top());
    }
    m_caption.move(to.topLeft());
    m_caption.resize(to.width(), m_caption.height());
}

CaptionSettings SkinnedCaptionHost::captionSettings() const
{
    CaptionSettings s;
    s.CaptionVisible = m_visible;
    s.CaptionBottom = m_bottom;
    s.CaptionHeight = m_caption.captionHeight();
    s.FontSize = m_caption.captionFontSize();
    s.FontName = m_caption.captionFontName();
    s.CaptionColor = CaptionSettings::fromColor(m_caption.captionColour());
    s.CaptionOutline = m_caption.captionOutline();
    return s;
}

void SkinnedCaptionHost::setCaptionsOn(bool on)
{
    m_visible = on;
    if (on) {
        CapWndXY(); // placed before it shows, so it does not appear at its old place first
        m_caption.show();
    } else {
        m_caption.hide();
    }
}

void SkinnedCaptionHost::stepCaptionPosition(int direction)
{
    m_bottom += direction;
    CapWndXY();
}

void SkinnedCaptionHost::captionDragged()
{
    // Where the drag put it, not where the window system last said it is: that report may
    // come from before the move.
    const QRect dragged(m_caption.x(), m_caption.draggedTop(), m_caption.width(), m_caption.height());
    m_bottom = captionBottomDistance(m_video.frameGeometry(), dragged);
    CapWndXY();
}
