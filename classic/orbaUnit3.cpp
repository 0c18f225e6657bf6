#include "orbaUnit3.h"

#include "TitleBarPanel.h"
#include "orbaUnit1.h"

#include <QToolButton>

TfrmOvrTitle::TfrmOvrTitle(TfrmORBA &main)
    : m_main(&main)
{
    setOwner(&main);
    setUpOverlayBar(this, QStringLiteral("frmOvrTitle"), designClientSize);

    panelTitleBar = new TitleBarPanel(this);
    panelTitleBar->btnMinWindow->setEnabled(false);
    connect(panelTitleBar->btnList, &QToolButton::clicked, this, &TfrmOvrTitle::btnListClick);
    connect(panelTitleBar->btnCaption, &QToolButton::clicked, this, &TfrmOvrTitle::btnCaptionClick);
    connect(panelTitleBar->btnFull, &QToolButton::clicked, this, &TfrmOvrTitle::btnFullClick);
    connect(panelTitleBar->btnHelp, &QToolButton::clicked, this, &TfrmOvrTitle::btnHelpClick);
    connect(panelTitleBar->btnMaxWindow, &QToolButton::clicked, this, &TfrmOvrTitle::btnMaxWindowClick);
    connect(panelTitleBar->btnCloseWindow, &QToolButton::clicked, this, &TfrmOvrTitle::btnCloseWindowClick);

    main.setOverlayTitle(this);
    FormResize();
}

TfrmOvrTitle::~TfrmOvrTitle()
{
    if (m_main && m_main->overlayTitle() == this)
        m_main->setOverlayTitle(nullptr);
}

void TfrmOvrTitle::FormResize()
{
    const int mainWidth = m_main ? m_main->outerSize().width() : width();
    panelTitleBar->move(0, 0);
    panelTitleBar->layoutToWidth(mainWidth - 9);
}

void TfrmOvrTitle::btnListClick()
{
    if (m_main)
        m_main->LeaveFullScreen();
}

void TfrmOvrTitle::btnCaptionClick()
{
    if (m_main)
        m_main->btnCaptionClick();
}

void TfrmOvrTitle::btnFullClick()
{
    btnListClick();
}

void TfrmOvrTitle::btnHelpClick()
{
    if (m_main)
        m_main->btnHelpClick();
}

void TfrmOvrTitle::btnMaxWindowClick()
{
    btnListClick();
}

void TfrmOvrTitle::btnCloseWindowClick()
{
    if (m_main)
        m_main->btnCloseWindowClick();
}

void TfrmOvrTitle::resizeEvent(QResizeEvent *)
{
    FormResize();
}
