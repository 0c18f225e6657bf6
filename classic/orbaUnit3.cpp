// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbaUnit3.h"

#include "ClassicWidgets.h"
#include "TitleBarPanel.h"

// Fits one TitleBarPanel into the overlay bar: resize events and setPanelWidth both end in
// FormResize, and commands pass through a translating lambda on their way to the handler.
TfrmOvrTitle::TfrmOvrTitle(QWidget &owner, CommandHandler run)
{
    setOwner(&owner);
    setUpOverlayBar(this, QStringLiteral("frmOvrTitle"), designClientSize);

    m_titleBar = new TitleBarPanel(this, [run = std::move(run)](Command command) {
        // Here the list, full-screen and maximise buttons all mean the way back.
        if (command == Command::ToggleListPanel || command == Command::EnterFullScreen
            || command == Command::MaximiseOrRestore)
            command = Command::LeaveFullScreen;
        run(command);
    });
    m_titleBar->setMinimiseEnabled(false);
    FormResize();
}

void TfrmOvrTitle::setPanelWidth(int width)
{
    m_panelWidth = width;
    FormResize();
}

void TfrmOvrTitle::FormResize()
{
    m_titleBar->move(0, 0);
    // A negative m_panelWidth means none was given: a bar 582 wide then lays the panel out to 573.
    m_titleBar->layoutToWidth(m_panelWidth >= 0 ? m_panelWidth : width() - 9);
}

void TfrmOvrTitle::resizeEvent(QResizeEvent *)
{
    FormResize();
}
