// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbaUnit4.h"

#include "ClassicGeometry.h"
#include "ClassicWidgets.h"
#include "StatusBarPanel.h"

// Hosts a StatusBarPanel at the bar's top left corner and lays it out again on every resize; the
// command handler goes straight into the panel, with no translation in between.
TfrmOvrStatus::TfrmOvrStatus(QWidget &owner, CommandHandler run)
{
    setOwner(&owner);
    setUpOverlayBar(this, QStringLiteral("frmOvrStatus"), designClientSize);

    m_statusPanel = new StatusBarPanel(this, std::move(run));
    m_statusPanel->move(0, 0);
    FormResize();
}

void TfrmOvrStatus::FormResize()
{
    m_statusPanel->layoutToWidth(overlayStatusPanelWidth(width()));
}

void TfrmOvrStatus::resizeEvent(QResizeEvent *)
{
    FormResize();
}
