// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicCaptionHost.h"

#include "orbaUnit2.h"

bool ClassicCaptionHost::captionsOn() const
{
    return m_caption.isShown();
}

void ClassicCaptionHost::setCaptionsOn(bool on)
{
    m_on = on;
    m_caption.setVisible(on);
}

void ClassicCaptionHost::stepCaptionPosition(int direction)
{
    m_caption.move(m_caption.x(), m_caption.y() - direction * kPositionStep);
}

void ClassicCaptionHost::captionHeightChanged()
{
    // A hidden window gets its resize event only when shown; the placement must not wait.
    m_caption.FormResize();
}
