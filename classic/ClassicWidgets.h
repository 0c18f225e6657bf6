#pragma once

#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QSlider;
class QToolButton;

// Building blocks shared by the orba windows: their font, panels, flat buttons, track bars and
// pictures. Everything here is made on the UI thread and owned by the parent it is given.

// The windows' type: the desktop's UI font at a character height of 11 pixels.
QFont classicFont(bool bold = false);

// A panel of the orba windows: either raised (a one-pixel raised bevel on the face colour) or
// black (the video panel). It takes the mouse presses and moves on its bare area, so that they
// never reach the window below it, where a drag moves the window.
class Panel : public QFrame {
    Q_OBJECT
public:
    enum Kind { Raised, Black };
    Panel(QWidget *parent, const QString &name, Kind kind);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The glyph captions of the window and transport buttons: "0" minimise, "1" maximise,
// "2" restore, "r" close, "9" previous, "4" play, ";" pause, "<" stop, ":" next. The caption is
// the button's text (what the program reads and sets); what the user sees is the matching icon
// from the desktop theme, or Qt's standard icon where the theme has none.
QIcon glyphIcon(QChar glyph);

// A picture of data/orba, compiled into the program: "open-folder", "delete-cross",
// "blank-page", "sort-az", "play-green", "previous-file", "next-file", "caption-lines",
// "speaker", "speaker-muted", "full-screen", "help-question", "logo". Null for another name.
QIcon classicPicture(const QString &name);
QPixmap classicPixmap(const QString &name);

// Makes a floating window a full-screen overlay bar of the given design size, in the panels'
// face colour. name is its object name and window title.
void setUpOverlayBar(QWidget *bar, const QString &name, QSize size);

// A flat speed button with a text caption ("&List": the letter after "&" is its accelerator).
QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, const QString &toolTip);
// A flat speed button whose caption is a glyph (see glyphIcon), drawn as an icon of iconSide
// pixels.
QToolButton *makeGlyphButton(QWidget *parent, const QString &name, QChar glyph,
                             const QRect &geometry, int iconSide, const QString &toolTip);
// Gives a glyph button another caption and the icon that goes with it.
void setGlyph(QToolButton *button, QChar glyph);
// A flat button showing a 16 x 16 picture of classicPicture.
QToolButton *makePictureButton(QWidget *parent, const QString &name, const QString &picture,
                               const QRect &geometry, const QString &toolTip);

// A plain-text label at pos, sized to its text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QPoint &pos,
                  const QFont &font);

// A horizontal track bar without tick marks, at position 0 of [minimum, maximum].
QSlider *makeTrackBar(QWidget *parent, const QString &name, const QRect &geometry, int minimum,
                      int maximum, int singleStep, int pageStep, const QString &toolTip);
