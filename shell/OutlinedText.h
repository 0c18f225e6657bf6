// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionOutline.h"

#include <QImage>
#include <QLabel>

class QPainter;

// Text over the captions' near-black outline, for texts that lie on a see-through window and
// must read over any picture. The outline is the caption's (CaptionOutline), its width the
// caption's for the font's size (1 pixel for a small bar font), drawn in device pixels.

// The outline's width in logical pixels for font.
int outlineWidthFor(const QFont &font);

// The longest start of text, ending between two characters, that font draws within width pixels.
QString wholeCharactersWithin(const QString &text, const QFont &font, int width);

// Draws outlined text; keeps its buffers from one text to the next. UI thread only.
class OutlinedTextPainter {
public:
    // Draws text as painter.drawText(rect, flags, text) would, in font and colour, over its
    // outline, which may reach outlineWidthFor(font) beyond rect.
    void draw(QPainter &painter, const QRect &rect, int flags, const QString &text,
              const QFont &font, const QColor &colour);

private:
    QImage m_glyphs, m_out;
    captionoutline::Outliner m_outliner;
};

// A plain-text label whose text is drawn over the outline, kept inside the label: the text
// starts the outline's width in, and the label's size hint has room for the outline on both
// sides. A single line too long for the label ends with the last character that fits whole.
// Its background fills as a QLabel's does.
class OutlinedLabel : public QLabel {
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OutlinedTextPainter m_painter;
};
