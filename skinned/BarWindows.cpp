// SPDX-License-Identifier: GPL-3.0-or-later
#include "BarWindows.h"

#include "BarGeometry.h"
#include "FloatingWindow.h"
#include "SkinnedCaptionHost.h"
#include "UnitORBIKcaption.h"
#include "UnitORBIKplay.h"

#include <QAction>

// Shows, places and hides the three bars and the caption window as the pointer and the video
// window move. A pointer move goes through barReaction, and only PlaceAndShow reaches the
// placement code; the end of a drag goes through the same path with the drop point. The toggle
// flips the list flag and a reveal reads it, while hiding the bars leaves it alone.
BarWindows::BarWindows(Tfrmorbikplay &video, FloatingWindow &title, FloatingWindow &list,
                       FloatingWindow &control, Tfrmorbikcaption &caption,
                       SkinnedCaptionHost &captionHost, bool listVisible, StatusSink status)
    : m_video(video), m_title(title), m_list(list), m_control(control), m_caption(caption),
      m_captionHost(captionHost), m_listVisible(listVisible), m_status(std::move(status))
{
}

void BarWindows::setListMenuItem(QAction *item)
{
    m_listItem = item;
    if (item)
        item->setChecked(true);
}

void BarWindows::pointerMoved(const QPoint &pos)
{
    const QRect video = m_video.videoRect();
    // The title bar stands for the bars as a group: the list window cannot, since the toggle may
    // show it by itself.
    switch (barReaction(pos, video.size(), m_title.isShown())) {
    case BarReaction::Nothing:
        return;
    case BarReaction::Hide:
        hideBars();
        return;
    case BarReaction::PlaceAndShow:
        break;
    }
    const BarPlaces places = barPlaces(video, m_listVisible);
    // Everything is moved before it is shown, so no bar flashes at its old place. The list keeps
    // its width.
    m_title.move(places.titleBar);
    m_list.move(places.listWindow);
    m_list.resize(m_list.width(), places.listWindowHeight);
    m_control.move(places.controlBar);
    m_control.show();
    if (places.showListWindow)
        m_list.show();
    m_title.show();
}

void BarWindows::hideBars()
{
    m_control.hide();
    m_list.hide();
    m_title.hide();
}

void BarWindows::dragStarted()
{
    m_caption.hide();
    hideBars();
}

void BarWindows::dragEnded(const QPoint &pos)
{
    // The host's flag is asked, not the window, which dragStarted has already hidden.
    if (m_captionHost.captionVisible()) {
        m_captionHost.CapWndXY();
        m_caption.show();
    }
    pointerMoved(pos);
}

void BarWindows::videoMoved()
{
    if (m_caption.isShown())
        m_captionHost.CapWndXY();
}

void BarWindows::videoResized()
{
    hideBars();
    if (m_caption.isShown())
        m_captionHost.CapWndXY();
}

void BarWindows::ToggleListPanel()
{
    m_listVisible = !m_listVisible;
    m_list.setVisible(m_listVisible);
    if (m_listItem)
        m_listItem->setChecked(m_listVisible);
    if (m_status)
        m_status(m_listVisible ? QStringLiteral("리스트창 보이기") : QStringLiteral("리스트창 감춤"));
}
