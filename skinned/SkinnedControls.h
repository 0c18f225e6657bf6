// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BarGeometry.h"
#include "Command.h"
#include "SkinnedIcons.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class ColourKeyWindow;
class QLabel;
class QSlider;
class QToolButton;

// What the skinned player's three bar windows are made of. UI thread only; every control is
// owned by its parent.

// The bars' type: the desktop's UI face at style's pixel size and weight.
QFont barFont(BarTextStyle style);

// Names the window (object name and window title), gives it its client size, design place and
// default font, and the look of its buttons and track bars: flat buttons that light up under
// the pointer, thin bars with a 10-pixel thumb, all in light colours over the see-through black.
// Its tool tips show also while another window (the video window) has the focus.
void setUpBarWindow(ColourKeyWindow *window, const char *name, QSize clientSize,
                    QPoint designPlace, int fontPixelSize);

// A flat 24 × 24 speed button at control's place, with its name and tool tip, whose caption
// (its text) is glyph and whose picture is the glyph's (barGlyphIcon), drawn 16 pixels high in
// the glyph's font (bold for text glyphs). A click asks handler for command.
QToolButton *makeBarButton(QWidget *parent, const BarControl &control, ButtonGlyph glyph,
                           Command command, const CommandHandler &handler);

// A plain-text label at control's place in bold or regular lime on black, over the captions'
// near-black outline; sized to control when it has a size (a longer text is cut at its right
// edge), else to its text.
QLabel *makeBarLabel(QWidget *parent, const BarControl &control, BarTextStyle style);

// A horizontal track bar at control's place over [minimum, maximum], at value, no tick marks.
QSlider *makeBarTrackBar(QWidget *parent, const BarControl &control, int minimum, int maximum,
                         int value, int singleStep, int pageStep);

// A skin picture control: draws its picture unstretched from its top-left corner, clipped at
// its edges (and at the window's). A null picture draws nothing, so the window's see-through
// black shows there.
class SkinPictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Sizing {
        TakesPictureSize, // at its place, as large as its picture (its design size without one)
        LaidOut,          // the window lays it out (BarGeometry)
    };

    // At geometry, its design place and size.
    SkinPictureBox(QWidget *parent, const char *name, Sizing sizing, const QRect &geometry = {});

    // Shows picture at once (the window repaints and its see-through mask follows).
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    Sizing m_sizing;
};
