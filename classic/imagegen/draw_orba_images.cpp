// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the orba program (buttons, menu items, the video panel's logo) into a
// folder given on the command line. The pictures are committed under data/orba; run this target
// (orba_draw_images) again only to change them.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// Paints each picture in memory with vector drawing calls and saves it as a PNG file. main walks a
// table of names, sizes and drawing functions; drawn() gives each function a fresh transparent
// image and an antialiasing painter. The drawing functions therefore share no state, may leave the
// painter changed, and use the picture's own pixels as coordinates.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill stray pixels would show around
    // the drawing.
    image.fill(Qt::transparent);
    return image;
}

// The painter lives for one picture only, so a pen, brush or mirroring set by draw cannot reach
// the next one.
QImage drawn(int w, int h, const std::function<void(QPainter &)> &draw)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

void openFolder(QPainter &p)
{
    const QColor outline(120, 84, 16);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(214, 160, 48));
    // Corners lie on half pixels so that a one-pixel pen covers whole pixels: a line at x = 1.5
    // fills 1 to 2 and stays sharp under antialiasing.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.0, 3.5);
    back.lineTo(7.5, 5.0);
    back.lineTo(12.5, 5.0);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 212, 96));
    // The flap is drawn second and covers the lower part of the back, with which it shares both
    // bottom corners.
    QPainterPath flap;
    flap.moveTo(4.0, 7.5);
    flap.lineTo(15.0, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

void cross(QPainter &p)
{
    // Both wide dark strokes come before the narrow red ones, leaving a dark rim of (4.2 - 2.4) /
    // 2 = 0.9 pixels. Finishing one diagonal at a time would draw the second one's dark rim across
    // the first one's red.
    p.setPen(QPen(QColor(110, 0, 0), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    p.setPen(QPen(QColor(230, 40, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void blankPage(QPainter &p)
{
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(13.5, 5.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 220));
    // The triangle fills the corner cut off the page, its slanted side lying on the page's own
    // edge.
    QPainterPath fold;
    fold.moveTo(9.5, 1.5);
    fold.lineTo(9.5, 5.5);
    fold.lineTo(13.5, 5.5);
    fold.closeSubpath();
    p.drawPath(fold);
}

void sortAz(QPainter &p)
{
    // Where this font is not installed Qt substitutes another, and the letters come out different.
    QFont font("DejaVu Sans");
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(24, 64, 160));
    p.drawText(QRectF(0, -1, 9, 9), Qt::AlignCenter, "A");
    p.drawText(QRectF(0, 7, 9, 9), Qt::AlignCenter, "Z");
    const QColor arrow(32, 32, 32);
    p.setPen(QPen(arrow, 1.6));
    // The shaft ends at 11, one pixel inside the head that starts at 10, so no gap shows between
    // them.
    p.drawLine(QPointF(12.0, 1.5), QPointF(12.0, 11.0));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({QPointF(8.8, 10.0), QPointF(15.2, 10.0), QPointF(12.0, 15.0)}));
}

void greenTriangle(QPainter &p)
{
    // The gradient runs from 2 to 14, the top and bottom of the triangle, so the full range of
    // colour is used.
    QLinearGradient fill(0, 2, 0, 14);
    fill.setColorAt(0, QColor(120, 230, 110));
    fill.setColorAt(1, QColor(20, 150, 30));
    p.setPen(QPen(QColor(10, 90, 20), 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(4.0, 2.0), QPointF(14.0, 8.0), QPointF(4.0, 14.0)}));
}

void curvedArrow(QPainter &p, bool toLeft)
{
    if (toLeft) {
        // Together these map x to 16 - x, so the arrow's tip at 15.5 lands at 0.5. In the opposite
        // order the drawing would end up left of the image.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    const QColor colour(30, 90, 190);
    QPainterPath arc;
    arc.moveTo(2.5, 13.0);
    // The curve ends at 10.5, inside the arrowhead that begins at 9.5, which hides its round cap.
    arc.cubicTo(2.5, 5.0, 6.0, 4.5, 10.5, 4.5);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(15.5, 4.5), QPointF(9.5, 8.5)}));
}

void textLines(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    const double lengths[] = {12, 9, 12, 7};
    // The lines are 3.2 apart: the last starts at 2.5 + 3 * 3.2 = 12.1 and ends at 13.9, within
    // the 16 pixels.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(2, 2.5 + i * 3.2, lengths[i], 1.8), 0.6, 0.6);
}

void speakerShape(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(150, 150, 160));
    p.drawPolygon(QPolygonF({QPointF(1.5, 6.0), QPointF(4.5, 6.0), QPointF(8.5, 2.5),
                             QPointF(8.5, 13.5), QPointF(4.5, 10.0), QPointF(1.5, 10.0)}));
}

void speaker(QPainter &p)
{
    speakerShape(p);
    p.setPen(QPen(QColor(40, 40, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree from three o'clock, anticlockwise. Starting at -60
    // and spanning 120 degrees gives a wave that opens evenly about the right-hand side; both arcs
    // are centred on y = 8.
    p.drawArc(QRectF(6.5, 5.0, 5.0, 6.0), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6.0, 2.5, 9.0, 11.0), -60 * 16, 120 * 16);
}

void mutedSpeaker(QPainter &p)
{
    speakerShape(p);
    p.setPen(QPen(QColor(220, 20, 20), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.0, 2.0, 12.0, 12.0));
    // The slash ends about 5.7 from the centre, within the stroke of the ring of radius 6, so the
    // two join.
    p.drawLine(QPointF(4.0, 4.0), QPointF(12.0, 12.0));
}

void rectangleOutline(QPainter &p)
{
    p.setPen(QPen(QColor(32, 32, 32), 1.6));
    p.setBrush(Qt::NoBrush);
    // Half the pen lies outside the rectangle, so the outline reaches from 1 to 15 across and from
    // 2.5 to 13.5 down.
    p.drawRect(QRectF(1.8, 3.3, 12.4, 9.4));
}

void questionMark(QPainter &p)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    font.setBold(true);
    QPainterPath mark;
    mark.addText(0, 0, font, "?");
    const QRectF box = mark.boundingRect();
    // addText puts the baseline at the origin, so the mark is centred on (8, 8) by its measured
    // box, whatever the font's own spacing.
    mark.translate(8 - box.center().x(), 8 - box.center().y());
    p.setPen(QPen(QColor(130, 90, 0), 1.2));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(mark);
}

// The video panel's picture while nothing plays: an orb of light beside the program's name, on
// the panel's black.
void logo(QPainter &p)
{
    p.fillRect(QRect(0, 0, 576, 360), Qt::black);
    const QPointF centre(150, 180);
    // The glow's radius equals that of the circle it fills and its last colour is fully
    // transparent, so no edge is visible.
    QRadialGradient glow(centre, 120);
    glow.setColorAt(0.0, QColor(40, 90, 200, 110));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 120, 120);
    // Centre and focal point lie up and left of the orb's middle, which puts the highlight there.
    // The far rim is beyond the radius of 78 and keeps the last, darkest colour.
    QRadialGradient orb(QPointF(128, 152), 78, QPointF(120, 140));
    orb.setColorAt(0.0, QColor(210, 235, 255));
    orb.setColorAt(0.35, QColor(90, 150, 240));
    orb.setColorAt(1.0, QColor(12, 30, 90));
    p.setBrush(orb);
    p.drawEllipse(centre, 62, 62);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(128, 148), 22, 12);

    QFont title("DejaVu Sans");
    title.setPixelSize(64);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QLinearGradient ink(0, 140, 0, 210);
    ink.setColorAt(0, QColor(245, 248, 255));
    ink.setColorAt(1, QColor(150, 175, 220));
    p.setFont(title);
    // Text is drawn with the pen, so the gradient has to be the pen's brush to colour the letters.
    p.setPen(QPen(QBrush(ink), 1));
    p.drawText(QRectF(236, 130, 330, 80), Qt::AlignLeft | Qt::AlignVCenter, "KELVO2");

    p.setPen(QPen(QColor(70, 110, 190), 2));
    p.drawLine(QPointF(240, 214), QPointF(540, 214));

    QFont sub("NanumGothic");
    sub.setPixelSize(19);
    p.setFont(sub);
    p.setPen(QColor(150, 160, 180));
    p.drawText(QRectF(240, 222, 320, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("orba · 자막 플레이어"));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The count is checked after the application object is made, because Qt first takes the
    // options it knows, such as -platform, out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    struct Picture {
        const char *name;
        int w, h;
        std::function<void(QPainter &)> draw;
    };
    // Each name without its .png ending is one that classicPicture accepts, so renaming a file
    // here means changing its users too.
    const Picture pictures[] = {
        {"open-folder.png", 16, 16, openFolder},
        {"delete-cross.png", 16, 16, cross},
        {"blank-page.png", 16, 16, blankPage},
        {"sort-az.png", 16, 16, sortAz},
        {"play-green.png", 16, 16, greenTriangle},
        {"previous-file.png", 16, 16, [](QPainter &p) { curvedArrow(p, true); }},
        {"next-file.png", 16, 16, [](QPainter &p) { curvedArrow(p, false); }},
        {"caption-lines.png", 16, 16, textLines},
        {"speaker.png", 16, 16, speaker},
        {"speaker-muted.png", 16, 16, mutedSpeaker},
        {"full-screen.png", 16, 16, rectangleOutline},
        {"help-question.png", 16, 16, questionMark},
        {"logo.png", 576, 360, logo},
    };
    for (const Picture &picture : pictures) {
        const QString path = out.filePath(QString::fromLatin1(picture.name));
        // save() takes the format from the file name's ending and does not create the folder. The
        // first failure ends the run with 1, and pictures already written stay.
        if (!drawn(picture.w, picture.h, picture.draw).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}
