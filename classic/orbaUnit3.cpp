/*
 * Hosts a title panel whose commands go to the main window's run(), with the list, full-screen and
 * maximise ones first turned into LeaveFullScreen.
 */
#include "orbaUnit3.h"

#include "TitleBarPanel.h"
#include "orbaUnit1.h"

TfrmOvrTitle::TfrmOvrTitle(TfrmORBA &main)
    : m_main(&main)
{
    setOwner(&main);
    setUpOverlayBar(this, QStringLiteral("frmOvrTitle"), designClientSize);

    m_titleBar = new TitleBarPanel(this);
    m_titleBar->setMinimiseEnabled(false);
    connect(m_titleBar, &TitleBarPanel::commandRequested, this, [this](Command command) {
        if (!m_main)
            return;
        // Here the list, full-screen and maximise buttons all mean the way back.
        if (command == Command::ToggleListPanel || command == Command::EnterFullScreen
            || command == Command::MaximiseOrRestore)
            command = Command::LeaveFullScreen;
        m_main->run(command);
    });

    main.setOverlayTitle(this);
    FormResize();
}

TfrmOvrTitle::~TfrmOvrTitle()
{
    // Another bar may have registered since; its pointer must stay, so only this bar's own entry
    // is cleared.
    if (m_main && m_main->overlayTitle() == this)
        m_main->setOverlayTitle(nullptr);
}

void TfrmOvrTitle::FormResize()
{
    // A main window 1000 wide gives a panel of 991; the bar's own width counts only after
    // mainWindowGone().
    const int mainWidth = m_main ? m_main->outerSize().width() : width();
    m_titleBar->move(0, 0);
    m_titleBar->layoutToWidth(mainWidth - 9);
}

void TfrmOvrTitle::resizeEvent(QResizeEvent *)
{
    FormResize();
}
