/*
 * Hosts a status panel whose commands pass unchanged to the main window's run().
 */
#include "orbaUnit4.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"

TfrmOvrStatus::TfrmOvrStatus(TfrmORBA &main)
    : m_main(&main)
{
    setOwner(&main);
    setUpOverlayBar(this, QStringLiteral("frmOvrStatus"), designClientSize);

    m_statusPanel = new StatusBarPanel(this);
    m_statusPanel->move(0, 0);
    connect(m_statusPanel, &StatusBarPanel::commandRequested, this, [this](Command command) {
        if (m_main)
            m_main->run(command);
    });

    // Registered only after the panel exists, since the main window can reach it through
    // statusPanel().
    main.setOverlayStatus(this);
    FormResize();
}

TfrmOvrStatus::~TfrmOvrStatus()
{
    if (m_main && m_main->overlayStatus() == this)
        m_main->setOverlayStatus(nullptr);
}

void TfrmOvrStatus::FormResize()
{
    // At the design width of 584 the panel is laid out to 575.
    m_statusPanel->layoutToWidth(width() - 9);
}

void TfrmOvrStatus::resizeEvent(QResizeEvent *)
{
    FormResize();
}
