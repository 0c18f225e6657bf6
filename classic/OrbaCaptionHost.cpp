#include "OrbaCaptionHost.h"

#include "orbaUnit2.h"

bool OrbaCaptionHost::captionsOn() const
{
    return m_caption.isShown();
}

void OrbaCaptionHost::setCaptionsOn(bool on)
{
    m_caption.setVisible(on);
}

void OrbaCaptionHost::stepCaptionPosition(int direction)
{
    m_caption.move(m_caption.x(), m_caption.y() - direction * kPositionStep);
}

void OrbaCaptionHost::captionHeightChanged()
{
    // A hidden window gets its resize event only when shown; the placement must not wait.
    m_caption.FormResize();
}
