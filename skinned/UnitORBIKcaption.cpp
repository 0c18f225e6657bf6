// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitORBIKcaption.h"

#include "SkinnedSettings.h"

#include <QLabel>

// Keeps the caption label stretched over the whole window. FormCreate copies its values out of the
// settings and lays the label out itself; after that, resizeEvent does so at each change of size.
Tfrmorbikcaption::Tfrmorbikcaption(QWidget *parent) : CaptionWindow(parent)
{
    setObjectName(QStringLiteral("frmorbikcaption"));
    setWindowTitle(QStringLiteral("frmorbikcaption"));
    move(91, 675);
    resize(kDesignedWidth, kDesignedHeight);
}

void Tfrmorbikcaption::FormCreate(const CaptionSettings &held)
{
    setCaptionHeight(held.CaptionHeight);
    setCaptionFontSize(held.FontSize);
    setCaptionFontName(held.FontName);
    setCaptionColour(CaptionSettings::toColor(held.CaptionColor));
    setCaptionOutline(held.CaptionOutline);
    // Also now: a hidden window gets its resize event only when shown.
    lblCaption()->setGeometry(rect());
}

void Tfrmorbikcaption::resizeEvent(QResizeEvent *event)
{
    // The base handles the event first, so the label geometry set below has the last word.
    CaptionWindow::resizeEvent(event);
    lblCaption()->setGeometry(rect());
}
