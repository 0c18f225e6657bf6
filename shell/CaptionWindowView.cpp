// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionWindowView.h"

#include "CaptionWindow.h"

void CaptionWindowView::setCaptionWindowVisible(bool visible)
{
    m_captionWindow.setVisible(visible);
}

void CaptionWindowView::setCaptionText(const QString &text)
{
    m_captionWindow.setCaptionText(text);
}
