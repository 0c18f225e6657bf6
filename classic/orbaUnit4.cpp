#include "orbaUnit4.h"

#include "StatusBarPanel.h"
#include "orbaUnit1.h"

#include <QSlider>
#include <QToolButton>

TfrmOvrStatus::TfrmOvrStatus(TfrmORBA &main)
    : m_main(&main)
{
    setOwner(&main);
    setUpOverlayBar(this, QStringLiteral("frmOvrStatus"), designClientSize);

    panelStatus = new StatusBarPanel(this);
    panelStatus->move(0, 0);
    const struct {
        QToolButton *button;
        void (TfrmORBA::*handler)();
    } buttons[] = {
        {panelStatus->btnPre, &TfrmORBA::btnPreListClick},
        {panelStatus->btnPlay, &TfrmORBA::btnPlayListClick},
        {panelStatus->btnPause, &TfrmORBA::btnPauseListClick},
        {panelStatus->btnStop, &TfrmORBA::btnStopListClick},
        {panelStatus->btnNext, &TfrmORBA::btnNextListClick},
        {panelStatus->btnSpeker, &TfrmORBA::btnSpekerClick},
        {panelStatus->btnSpekerDis, &TfrmORBA::btnSpekerClick},
    };
    for (const auto &entry : buttons) {
        const auto handler = entry.handler;
        connect(entry.button, &QToolButton::clicked, this, [this, handler] { forward(handler); });
    }
    connect(panelStatus->trackPlayStatus, &QSlider::valueChanged, this,
            [this] { forward(&TfrmORBA::trackPlayStatusChange); });
    connect(panelStatus->trackSound, &QSlider::valueChanged, this,
            [this] { forward(&TfrmORBA::trackSoundChange); });

    main.setOverlayStatus(this);
    FormResize();
}

TfrmOvrStatus::~TfrmOvrStatus()
{
    if (m_main && m_main->overlayStatus() == this)
        m_main->setOverlayStatus(nullptr);
}

void TfrmOvrStatus::forward(void (TfrmORBA::*handler)())
{
    if (m_main)
        (m_main->*handler)();
}

void TfrmOvrStatus::FormResize()
{
    panelStatus->layoutToWidth(width() - 9);
}

void TfrmOvrStatus::resizeEvent(QResizeEvent *)
{
    FormResize();
}
