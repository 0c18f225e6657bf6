// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class QAbstractButton;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;

// The controls both programs' windows are made of: flat speed buttons with a tool tip, plain-
// text labels and track bars, each named by its object name, placed at its design place and
// owned by its parent. UI thread only.

// The symbol-font glyphs the buttons' captions are written in: "0" minimise, "1" maximise,
// "2" restore, "r" close, "9" previous, "4" play, ";" pause, "<" stop, ":" next. The caption is
// the button's text (what the program reads and sets); what the user sees is the matching icon
// from the desktop theme, or Qt's standard icon where the theme has none. Null for another glyph.
QIcon glyphIcon(QChar glyph);

// A flat speed button (raised under the pointer, never taking the focus) showing its caption as
// text ("&List": the letter after "&" is its accelerator).
QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, const QString &toolTip, const QFont &font);
// A flat speed button whose caption is a glyph (see glyphIcon), drawn as an icon of iconSide
// pixels.
QToolButton *makeGlyphButton(QWidget *parent, const QString &name, QChar glyph,
                             const QRect &geometry, int iconSide, const QString &toolTip,
                             const QFont &font);
// Gives a glyph button another caption and the icon that goes with it.
void setGlyph(QToolButton *button, QChar glyph);
// A flat speed button showing a picture of iconSide pixels.
QToolButton *makePictureButton(QWidget *parent, const QString &name, const QIcon &picture,
                               const QRect &geometry, int iconSide, const QString &toolTip,
                               const QFont &font);

// A click on button asks for command: handler runs it.
void onClick(QAbstractButton *button, Command command, const CommandHandler &handler);

// A plain-text label at pos, sized to its text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QPoint &pos,
                  const QFont &font);

// A horizontal track bar without tick marks, at position 0 of [minimum, maximum]. A left click
// beside its thumb moves the thumb to the click.
QSlider *makeTrackBar(QWidget *parent, const QString &name, const QRect &geometry, int minimum,
                      int maximum, int singleStep, int pageStep, const QString &toolTip);
