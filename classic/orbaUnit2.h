// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionWindow.h"
#include "WheelNotches.h"

#include <QPointer>

// The classic player's caption window (frmCaption): hidden when created, client 671 × 199 as
// designed, the label at its top left, 193 pixels high.
//
// It places itself against the main window m, its title bar panel t and its video panel p:
// top = m.top + t.height + p.height + 10 − own height, left = m.left + p.left, width = p.width,
// and the label's width = the window's width. m's top and left are those of its outer
// rectangle (FramedWindow::outerGeometry, the frame included), p's left its place in its parent,
// m's client area. FormResize does that; it runs on every change
// of the window's size, and the main window runs it after its layout and while it is dragged.
// A position set otherwise (position commands, drag) lasts until the next placement.
//
// Its own inputs: wheel up and down ask for a larger and a smaller font (one request per
// notch), the typed characters "+" and "-" for a taller and a shorter window.
class TfrmCaption : public CaptionWindow {
    Q_OBJECT
public:
    static constexpr int kDesignedWidth = 671;
    static constexpr int kDesignedHeight = 199;
    static constexpr int kLabelHeight = 193;

    // m, panelTitleBar and panelMP are the main window and its panels; they are not owned, and
    // placement does nothing once one has gone. The window goes with m (FloatingWindow).
    TfrmCaption(QWidget &m, QWidget &panelTitleBar, QWidget &panelMP, QWidget *parent = nullptr);

    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    void FormMouseWheelUp();
    void FormMouseWheelDown();
    void FormKeyPress(QChar key);

private:
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_titleBar;
    QPointer<QWidget> m_videoPanel;
    bool m_placing = false;
    QSize m_placedSize; // the size at the last placement
    WheelNotches m_notches;
};
