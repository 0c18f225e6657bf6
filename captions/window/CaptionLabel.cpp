// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionLabel.h"

#include "CaptionOutline.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
}

void CaptionLabel::setOutlined(bool on)
{
    if (m_outlined == on)
        return;
    m_outlined = on;
    update();
}

void CaptionLabel::setShadowed(bool on)
{
    if (m_shadowed == on)
        return;
    m_shadowed = on;
    if (m_outlined)
        update();
}

int CaptionLabel::outlineWidth() const
{
    return captionoutline::widthFor(QFontInfo(QFont(font(), this)).pixelSize());
}

QVector<QRect> CaptionLabel::textLines() const
{
    // The layout QPainter::drawText makes of plain text in a rectangle: line feeds start new
    // lines, lines wrap at the rectangle's width, each line starts on a whole pixel below the
    // one before (plus the font's leading), and each is aligned on its own.
    const QRect area = textArea();
    QString laidOut = text();
    if (laidOut.isEmpty() || area.isEmpty())
        return {};
    for (QChar &c : laidOut) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    const int flags = textFlags();
    QTextOption option;
    option.setTextDirection(flags & Qt::TextForceRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    QTextLayout layout(laidOut, font(), this);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font(), this).leading();
    const qreal lineWidth = flags & Qt::TextWordWrap ? qreal(area.width()) : qreal(0x01000000);

    layout.beginLayout();
    qreal height = -leading;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height >= area.height())
            break;
    }
    layout.endLayout();

    qreal top = area.top();
    if (flags & Qt::AlignBottom)
        top += area.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    QVector<QRect> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line of spaces shows nothing (a caption cleared with "&nbsp;", an empty line).
        if (QStringView(laidOut).mid(line.textStart(), line.textLength()).trimmed().isEmpty())
            continue;
        qreal left = area.left();
        if (flags & Qt::AlignRight)
            left += area.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            left += (area.width() - line.horizontalAdvance()) / 2;
        const QRect r = QRectF(left, top + line.y(), line.horizontalAdvance(), line.height()).toAlignedRect();
        if (r.top() < area.bottom() && r.width() > 0)
            lines.append(r);
    }
    return lines;
}

int CaptionLabel::textFlags() const
{
    // As QLabel draws plain text: its alignment for the text's direction, and its wrapping.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = int(QStyle::visualAlignment(direction, alignment()));
    flags |= direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

QRect CaptionLabel::textArea() const
{
    return m_outlined ? contentsRect().adjusted(0, outlineWidth(), 0, 0) : contentsRect();
}

const CaptionLabel::Rendering &CaptionLabel::rendering() const
{
    const QColor colour = palette().color(foregroundRole());
    const qreal dpr = devicePixelRatioF();
    Rendering &r = m_cache;
    if (r.devicePixelRatio == dpr && r.size == size() && r.text == text() && r.font == font()
        && r.colour == colour && r.dpiX == logicalDpiX() && r.dpiY == logicalDpiY()
        && r.outlined == m_outlined && r.shadowed == m_shadowed)
        return r;

    QImage keep = std::move(r.composed); // its pixels are reused when the size stays
    r = Rendering{text(), font(), colour, size(), dpr, logicalDpiX(), logicalDpiY(), m_outlined,
                  m_shadowed, {}, {}};
    const QRect area = textArea();
    if (r.text.isEmpty() || area.isEmpty())
        return r;

    // Only the part of the label the text can reach: its layout, with room for ink that
    // overhangs it and for the outline.
    const int flags = textFlags();
    const QFontMetrics metrics(font(), this);
    const int width = outlineWidth();
    const int room = 2 * width + metrics.height() / 4 + 2;
    const QRect box = metrics.boundingRect(area, flags, r.text).adjusted(-room, -room, room, room)
        & rect();
    if (box.isEmpty())
        return r;
    if (m_outlined)
        r.composed = std::move(keep);

    // The same buffers from one caption to the next while their size holds: a new caption then
    // costs no allocation and no first touch of fresh memory.
    const QSize pixels = box.size() * dpr;
    if (m_glyphs.size() != pixels)
        m_glyphs = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_glyphs.setDevicePixelRatio(dpr);
    // Point sizes resolve as they do on the screen the label is on.
    m_glyphs.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    m_glyphs.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    m_glyphs.fill(Qt::transparent);
    {
        QPainter painter(&m_glyphs);
        painter.setFont(font());
        painter.setPen(colour);
        painter.translate(-box.topLeft());
        painter.drawText(area, flags, r.text);
    }
    r.origin = box.topLeft();
    if (m_outlined)
        m_outliner.outline(m_glyphs, int(std::lround(width * dpr)), m_shadowed, r.composed);
    return r;
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    if (!m_outlined) {
        QLabel::paintEvent(event);
        return;
    }
    const Rendering &r = rendering();
    if (r.composed.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(r.origin, r.composed);
}
