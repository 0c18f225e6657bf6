// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedIcons.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Drawn on a 16 × 16 grid, scaled to the size asked.
constexpr qreal kGrid = 16;
// Both greys stay clear of pure black, which the bar windows make see-through.
const QColor kStroke(0xe8, 0xe8, 0xe8);
const QColor kDisabledStroke(0x80, 0x80, 0x80);
// In grid units, so it scales with the icon: 1.6 pixels at size 16, 2.4 at size 24.
constexpr qreal kPenWidth = 1.6;

using Drawing = std::function<void(QPainter &)>;

// Paints an icon afresh at each size from a drawing function. paint sets up the grid, pen and
// brush, then calls the drawing, so the functions below work in 0 to 16 coordinates and need no
// size or mode.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // Drawings may leave the pen changed, as skin and question do; the restore at the end
        // keeps that from the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Each axis has its own factor, so a rectangle that is not square stretches the picture.
        painter->scale(rect.width() / kGrid, rect.height() / kGrid);
        const QColor colour = mode == QIcon::Disabled ? kDisabledStroke : kStroke;
        painter->setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Closed shapes come out filled by default; a drawing that wants bare lines goes through
        // outline.
        painter->setBrush(colour);
        m_drawing(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined, so it is cleared before the strokes go on.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_drawing); }

private:
    Drawing m_drawing;
};

QIcon drawn(Drawing drawing)
{
    // The icon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(drawing)));
}

void polygon(QPainter &p, std::initializer_list<QPointF> points)
{
    p.drawPolygon(points.begin(), int(points.size()));
}

// Runs draw without a fill, then brings the brush back for later shapes.
void outline(QPainter &p, const std::function<void()> &draw)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    draw();
    p.restore();
}

void speaker(QPainter &p)
{
    polygon(p, {{1.5, 6}, {4.5, 6}, {8.5, 2.5}, {8.5, 13.5}, {4.5, 10}, {1.5, 10}});
}

void previous(QPainter &p)
{
    p.drawRect(QRectF(2.5, 3, 1.5, 10));
    polygon(p, {{13.5, 3}, {13.5, 13}, {5.5, 8}});
}

void play(QPainter &p)
{
    polygon(p, {{4, 2.5}, {4, 13.5}, {13.5, 8}});
}

void pause(QPainter &p)
{
    p.drawRect(QRectF(4, 3, 2.5, 10));
    p.drawRect(QRectF(9.5, 3, 2.5, 10));
}

void stop(QPainter &p)
{
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
}

void next(QPainter &p)
{
    polygon(p, {{2.5, 3}, {2.5, 13}, {10.5, 8}});
    p.drawRect(QRectF(12, 3, 1.5, 10));
}

void sound(QPainter &p)
{
    speaker(p);
    outline(p, [&] {
        // Qt counts arc angles in sixteenths of a degree: from -50°, spanning 100°, each wave is
        // centred on three o'clock.
        p.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
        p.drawArc(QRectF(5, 2.5, 10, 11), -50 * 16, 100 * 16);
    });
}

void muted(QPainter &p)
{
    speaker(p);
    p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
    p.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
}

// A screen with two caption lines along its foot.
void captions(QPainter &p)
{
    outline(p, [&] { p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2); });
    p.drawLine(QPointF(4.5, 8.5), QPointF(11.5, 8.5));
    p.drawLine(QPointF(5.5, 11), QPointF(10.5, 11));
}

// Four corners pointing out.
void fullScreen(QPainter &p)
{
    outline(p, [&] {
        const QPointF corners[][3] = {
            {{2, 6}, {2, 2}, {6, 2}},
            {{10, 2}, {14, 2}, {14, 6}},
            {{14, 10}, {14, 14}, {10, 14}},
            {{6, 14}, {2, 14}, {2, 10}},
        };
        // The middle point is the corner itself; an open polyline leaves the other two unjoined.
        for (const auto &corner : corners)
            p.drawPolyline(corner, 3);
    });
}

void closeCross(QPainter &p)
{
    p.save();
    QPen pen = p.pen();
    pen.setWidthF(2.2);
    p.setPen(pen);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    p.restore();
}

// A painter's palette: its outline with a thumb hole, and three dots of paint.
void skin(QPainter &p)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(1.5, 2.5, 13, 11));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(8.5, 8.5, 3, 3));
    // Subtracting makes the thumb hole part of the path, so one stroke draws both edges.
    outline(p, [&] { p.drawPath(palette.subtracted(thumb)); });
    // Without a pen the dots keep their radius of 1.3; the stroke would add 0.8 all round.
    p.setPen(Qt::NoPen);
    for (const QPointF &dot : {QPointF(5, 6.5), QPointF(8, 5), QPointF(11.2, 6)})
        p.drawEllipse(dot, 1.3, 1.3);
    p.drawEllipse(QPointF(5.2, 10), 1.3, 1.3);
}

// Three lines with their bullets.
void list(QPainter &p)
{
    for (qreal y : {4.0, 8.0, 12.0}) {
        p.drawEllipse(QPointF(3, y), 1, 1);
        p.drawLine(QPointF(6, y), QPointF(14, y));
    }
}

// A waste bin.
void clearList(QPainter &p)
{
    p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
    p.drawLine(QPointF(6.5, 2), QPointF(9.5, 2));
    // Left unfilled, or the ribs drawn next in the same colour would vanish.
    outline(p, [&] { polygon(p, {{4, 4}, {5, 14}, {11, 14}, {12, 4}}); });
    p.drawLine(QPointF(7, 6.5), QPointF(7, 11.5));
    p.drawLine(QPointF(9, 6.5), QPointF(9, 11.5));
}

void plus(QPainter &p)
{
    p.drawRect(QRectF(7, 2.5, 2, 11));
    p.drawRect(QRectF(2.5, 7, 11, 2));
}

void minus(QPainter &p)
{
    p.drawRect(QRectF(2.5, 7, 11, 2));
}

void question(QPainter &p)
{
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = mark.boundingRect();
    p.setPen(Qt::NoPen);
    // Text is laid out from its baseline and varies with the font, so the mark is centred by its
    // measured box on (8, 8), the middle of the grid.
    p.drawPath(mark.translated(QPointF(8, 8) - box.center()));
}

// Font and character together form the key: '4' is play in Webdings but skin in Wingdings, and '+'
// is list in Wingdings 2 but plus as text.
struct GlyphDrawing {
    GlyphFont font;
    char character;
    void (*draw)(QPainter &);
};

const GlyphDrawing kDrawings[] = {
    {GlyphFont::Webdings, '9', previous},
    {GlyphFont::Webdings, '4', play},
    {GlyphFont::Webdings, ';', pause},
    {GlyphFont::Webdings, '<', stop},
    {GlyphFont::Webdings, ':', next},
    {GlyphFont::Webdings, 'X', sound},
    {GlyphFont::Webdings, 'Q', captions},
    {GlyphFont::Webdings, '2', fullScreen},
    {GlyphFont::Webdings, 'r', closeCross},
    {GlyphFont::Wingdings, '4', skin},
    {GlyphFont::Wingdings2, '+', list},
    {GlyphFont::Wingdings2, '/', clearList},
    {GlyphFont::Text, '?', question},
    {GlyphFont::Text, '+', plus},
    {GlyphFont::Text, '-', minus},
};

} // namespace

// The first entry matching both font and character wins; a glyph without one gets a null icon.
QIcon barGlyphIcon(ButtonGlyph glyph)
{
    for (const GlyphDrawing &entry : kDrawings) {
        if (entry.font == glyph.font && entry.character == glyph.character)
            return drawn(entry.draw);
    }
    return {};
}

// No table entry leads to this drawing, so it has its own function.
QIcon mutedSoundIcon()
{
    return drawn(muted);
}
