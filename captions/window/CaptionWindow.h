// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionLabel.h"
#include "ColourKeyWindow.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QMouseEvent;

// What both programs' caption windows have in common: a colour-key window holding the caption
// label `lblCaption` and the drag of the caption text.
//
// The label as designed: plain text (never markup), centred horizontally, top-aligned, wrapped
// at its width, line feeds start new lines, not sized to its text, black background, the
// vertical-split cursor; font "굴림체", white, 29 pixels high. Where the label sits is up to
// the program's window.
//
// Font size is in points and has no limits: the size the user made (0 or below included) is
// what captionFontSize() reports, while the label draws at 1 point at least. Heights below 0
// become 0, as the window system makes them.
//
// Outline: on from the start; the text is drawn over a near-black outline (see CaptionOutline)
// that the colour key keeps, so the captions read over any picture. Off, the label draws as a
// plain label. An optional shadow goes under the outline.
//
// Drag: a press on the label (any button) stores the pointer's vertical position as the drag
// origin; each move with the left button held puts the window that far below (or above) where
// it was at the press as the pointer is from the origin, then emits captionDragged().
//
// Grab area: each line of text and kGrabMargin pixels around it take a left-button drag, also
// between the strokes, where the colour key lets the pointer through to the window below. The
// window system cannot take input where a window draws nothing, so the caption window watches
// the presses that reach the program's own main windows below it instead: a left press inside
// the grab area starts the caption drag, and that press, its moves and its release go to the
// caption, not to the window below. Elsewhere, and on other programs' windows, the pointer is
// the window's below. UI thread only.
class CaptionWindow : public ColourKeyWindow {
    Q_OBJECT
public:
    static constexpr int kDesignedPixelHeight = 29;
    static constexpr int kGrabMargin = 4;

    explicit CaptionWindow(QWidget *parent = nullptr);
    ~CaptionWindow() override;

    CaptionLabel *lblCaption() const { return m_label; }

    // The caption shown, as plain text.
    void setCaptionText(const QString &text);
    QString captionText() const;

    // The label font's size in points (derived from the designed pixel height until a size is
    // set: 22 at 96 dots per inch).
    int captionFontSize() const;
    void setCaptionFontSize(int points);
    // The label font's name as asked for (not the face that draws it).
    QString captionFontName() const;
    void setCaptionFontName(const QString &name);
    QColor captionColour() const;
    void setCaptionColour(const QColor &colour);
    // The label's font (name, size, style, underline, strike-out); setting it takes all of
    // them, the size included.
    QFont captionFont() const;
    void setCaptionFont(const QFont &font);

    int captionHeight() const { return height(); }
    void setCaptionHeight(int height);

    bool captionOutline() const { return m_label->outlined(); }
    void setCaptionOutline(bool on);
    bool captionShadow() const { return m_label->shadowed(); }
    void setCaptionShadow(bool on);

    // Where a press starts the caption drag, in window coordinates: the label's lines of text
    // that the window shows, each grown by kGrabMargin, also beyond the window's edges (where
    // the press lands on the program's windows below). Empty while the caption is blank.
    QRegion grabArea() const;

    // Where the last drag put the window's top (screen pixels), as asked of the window system.
    int draggedTop() const { return m_draggedTop; }

signals:
    // The user dragged the caption text; the window has already moved (to draggedTop()).
    void captionDragged();
    // Inputs on the caption window itself that ask for a caption command (only the windows
    // that take such inputs emit these).
    void fontLargerRequested();
    void fontSmallerRequested();
    void layoutPlusRequested();
    void layoutMinusRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void lblCaptionMouseDown(const QPointF &globalPos);
    virtual void lblCaptionMouseMove(Qt::MouseButtons buttons, const QPointF &globalPos);

private:
    // Where the window's top-left corner is on the screen now.
    QPoint screenOrigin() const;
    bool takesPressBelow(QObject *watched, const QMouseEvent &press) const;
    bool dragFromBelow(QObject *watched, QEvent *event);

    CaptionLabel *m_label;
    std::optional<int> m_fontSize; // points as the user made them; none while the font's own size holds
    int m_dragOrigin = 0;  // the pointer's screen y at the press
    QPoint m_dragStart;    // the window's place at the press
    int m_draggedTop = 0;
    bool m_draggingFromBelow = false; // a drag that began in the grab area, on a window below
    std::unique_ptr<QObject> m_belowTap; // the application's events, before their receivers
};
