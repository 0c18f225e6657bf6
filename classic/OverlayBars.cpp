// SPDX-License-Identifier: GPL-3.0-or-later
#include "OverlayBars.h"

#include "ClassicGeometry.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"

// Keeps the full-screen bars in QPointers, so a bar destroyed elsewhere reads as null and needs no
// deregistering. Placing and showing go through complete() and do nothing until both bars have
// been set, while hide() handles whichever bar is left.
void OverlayBars::setTitle(TfrmOvrTitle *title, int mainOuterWidth)
{
    m_title = title;
    if (m_title)
        m_title->setPanelWidth(overlayTitlePanelWidth(mainOuterWidth));
}

void OverlayBars::setStatus(TfrmOvrStatus *status)
{
    m_status = status;
}

TfrmOvrTitle *OverlayBars::title() const
{
    return m_title;
}

TfrmOvrStatus *OverlayBars::status() const
{
    return m_status;
}

bool OverlayBars::complete() const
{
    return m_title && m_status;
}

StatusBarPanel *OverlayBars::statusControls() const
{
    return m_status ? m_status->statusPanel() : nullptr;
}

void OverlayBars::place(const QRect &seen, int mainOuterWidth)
{
    if (!complete())
        return;
    // Both heights are read before either setGeometry call, because the places are computed from
    // the bars' current heights.
    const OverlayPlaces places = overlayPlaces(seen, m_title->height(), m_status->height());
    m_title->setPanelWidth(overlayTitlePanelWidth(mainOuterWidth));
    m_title->setGeometry(places.title);
    m_status->setGeometry(places.status);
    // A hidden widget gets its resize event only when it is shown, so each bar's layout is run
    // here by hand.
    m_title->FormResize();
    m_status->FormResize();
}

void OverlayBars::setShown(bool shown)
{
    if (!complete())
        return;
    m_title->setVisible(shown);
    m_status->setVisible(shown);
    m_title->setEnabled(shown);
    m_status->setEnabled(shown);
}

void OverlayBars::reveal(int y, int titleHeight, int statusTop)
{
    setShown(overlaysRevealedAt(y, titleHeight, statusTop));
}

void OverlayBars::hide()
{
    if (m_title)
        m_title->hide();
    if (m_status)
        m_status->hide();
}
