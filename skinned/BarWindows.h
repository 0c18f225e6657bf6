// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QPointer>
#include <QPoint>

#include <functional>

class FloatingWindow;
class SkinnedCaptionHost;
class QString;
class Tfrmorbikcaption;
class Tfrmorbikplay;

// The three bar windows (title bar, control bar, play list window) kept with the video window:
// revealed near its edges and hidden in its middle (barReaction, barPlaces), hidden with the
// caption window while the video window is dragged and brought back at the drop, hidden on a
// resize with the caption window re-placed; and the list-visible flag with its toggle.
//
// The list window shown by the toggle appears where it was last placed: at its design place
// and height until the bars were first revealed. The windows and the host must outlive this
// object. UI thread only.
class BarWindows {
public:
    using StatusSink = std::function<void(const QString &)>;

    BarWindows(Tfrmorbikplay &video, FloatingWindow &title, FloatingWindow &list,
               FloatingWindow &control, Tfrmorbikcaption &caption, SkinnedCaptionHost &captionHost,
               bool listVisible, StatusSink status);

    // The menu item whose check mark shows the flag ("리스트 창(&L)"): checked at start,
    // whatever the flag, and set by the toggle from then on. Not owned; may be null.
    void setListMenuItem(QAction *item);

    bool listVisible() const { return m_listVisible; }

    // A pointer move over the video or the logo, pos in the player control's coordinates.
    void pointerMoved(const QPoint &pos);
    // The video window began to follow the pointer: the bars and the caption window go.
    void dragStarted();
    // The drag ended with the pointer at pos: the caption window comes back under the window
    // when captions are on, and the bars as the pointer's place says.
    void dragEnded(const QPoint &pos);
    // The video window moved, not by a drag: a shown caption window follows it.
    void videoMoved();
    // The video window has a new size: the bars go, a shown caption window is re-placed.
    void videoResized();
    // The list toggle: the list window hidden or shown, the flag, its check mark and the
    // status "리스트창 감춤" / "리스트창 보이기".
    void ToggleListPanel();

private:
    void hideBars();

    Tfrmorbikplay &m_video;
    FloatingWindow &m_title;
    FloatingWindow &m_list;
    FloatingWindow &m_control;
    Tfrmorbikcaption &m_caption;
    SkinnedCaptionHost &m_captionHost;
    bool m_listVisible;
    StatusSink m_status;
    QPointer<QAction> m_listItem;
};
