// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutlinedText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBoundaryFinder>

#include <cmath>

// Draws text with an outline round its letters and fits it to a label. OutlinedTextPainter draws
// the plain text on a transparent image, has the outliner turn that into a second image and paints
// the result. OutlinedLabel reserves room for the outline in its size hints, shortens a line that
// is too long and draws through its own painter object. Hints, text area and outline take their
// width from this one function, so they have to keep using it.
int outlineWidthFor(const QFont &font)
{
    return captionoutline::widthFor(QFontInfo(font).pixelSize());
}

void OutlinedTextPainter::draw(QPainter &painter, const QRect &rect, int flags, const QString &text,
                               const QFont &font, const QColor &colour)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    const int width = outlineWidthFor(font);
    // Letters may touch the edge of rect, so the image needs the outline's width on each side:
    // 100x20 with a width of 2 becomes 104x24, or 156x36 pixels at a ratio of 1.5.
    const QRect box = rect.adjusted(-width, -width, width, width);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = box.size() * dpr;
    if (m_glyphs.size() != pixels)
        m_glyphs = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_glyphs.setDevicePixelRatio(dpr);
    // The image is reused while its size stays the same, so the previous text must be cleared.
    m_glyphs.fill(Qt::transparent);
    {
        // The inner block ends this painter before the outliner reads the image.
        QPainter glyphs(&m_glyphs);
        glyphs.setFont(font);
        glyphs.setPen(colour);
        // Moves the box's corner to the image's origin, so the text can be drawn with the caller's
        // rect.
        glyphs.translate(-box.topLeft());
        glyphs.drawText(rect, flags, text);
    }
    // The outliner works on device pixels, so a width of 1 at a ratio of 1.5 is rounded to 2.
    m_outliner.outline(m_glyphs, std::max(1, int(std::lround(width * dpr))), false, m_out);
    painter.drawImage(box.topLeft(), m_out);
}

OutlinedLabel::OutlinedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize OutlinedLabel::sizeHint() const
{
    return QLabel::sizeHint() + QSize(2 * outlineWidthFor(font()), 0);
}

QSize OutlinedLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint() + QSize(2 * outlineWidthFor(font()), 0);
}

QString wholeCharactersWithin(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Measured at each character's end, as the text is drawn (a Hangul syllable built of
    // several code points, a letter with its accents, a surrogate pair: one character each).
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // Stays 0 when not even the first character fits, which gives an empty string.
    qsizetype fits = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fits = end;
    }
    return text.left(fits);
}

void OutlinedLabel::paintEvent(QPaintEvent *)
{
    const int width = outlineWidthFor(font());
    const QRect textRect = contentsRect().adjusted(width, 0, -width, 0);
    // A single line longer than the label ends with the last character that fits whole, not
    // with part of one.
    const QString shown = wordWrap() || text().contains(u'\n')
                              ? text()
                              : wholeCharactersWithin(text(), font(), textRect.width());
    QPainter painter(this);
    painter.setClipRect(rect());
    m_painter.draw(painter, textRect, int(alignment()), shown, font(), palette().color(foregroundRole()));
}
