// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionWindowView.h"

#include "CaptionWindow.h"

void CaptionWindowView::setCaptionWindowVisible(bool visible)
{
    // Only showing is held back; a hide goes through whatever m_wanted answers.
    if (visible && m_wanted && !m_wanted())
        return;
    m_captionWindow.setVisible(visible);
}

void CaptionWindowView::setCaptionText(const QString &text)
{
    m_captionWindow.setCaptionText(text);
}
