// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the two programs' icons into a folder given on the command line: for each program a
// scalable SVG and PNGs of the hicolor theme's sizes, from one description of its shapes, so
// that the vector and the pixel icons agree. The small sizes leave out the details that would
// only blur there. The icons are committed under data/icons; run this target
// (program_icons) again only to change them.
//
// orba: a glossy blue orb (as in its logo) with a play triangle and a caption line below it.
// orbik: an amber orb with the play triangle and a floating control bar below it.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <vector>

namespace {

// Describes each icon as a list of shapes on a 256 by 256 canvas and writes that list out twice:
// render() paints it with QPainter at a given pixel size, svgOf() turns it into SVG text. orb()
// makes the shapes common to both icons, and orbaIcon() and orbikIcon() add their own on top.
// writeIcon() stores the results for one program, and main() calls it for the two in turn. The
// order of a list is the painting order, from back to front.
constexpr double kCanvas = 256;   // the shapes' coordinates
const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Stop {
    double at;
    QColor colour;
};

// One fill, in canvas coordinates. Solid uses only colour; the gradients use stops and the points,
// and radius counts for Radial alone. The helpers below fill the fields by position, so a change
// in their order must be made there too.
struct Paint {
    enum Kind { Solid, Radial, Linear } kind = Solid;
    QColor colour;
    QPointF a, b;          // radial: centre, focal point; linear: from, to
    double radius = 0;
    std::vector<Stop> stops;
};

// Which fields count depends on kind: box for the ellipse and the rounded rectangle, points for
// the polygon. ellipse(), roundRect() and polygon() fill the fields by position and leave the
// stroke off.
struct Shape {
    enum Kind { Ellipse, RoundRect, Polygon } kind;
    QRectF box;                     // ellipse, rounded rectangle
    double cornerRadius = 0;
    std::vector<QPointF> points;    // polygon
    Paint fill;
    QColor stroke = Qt::transparent;
    double strokeWidth = 0;
    int smallestSize = 0;           // left out of smaller PNGs
};

Paint solid(QColor colour) { return {Paint::Solid, colour, {}, {}, 0, {}}; }
Paint radial(QPointF centre, double radius, QPointF focal, std::vector<Stop> stops)
{
    return {Paint::Radial, {}, centre, focal, radius, std::move(stops)};
}
Paint linear(QPointF from, QPointF to, std::vector<Stop> stops)
{
    return {Paint::Linear, {}, from, to, 0, std::move(stops)};
}

Shape ellipse(QRectF box, Paint fill, int smallest = 0)
{
    return {Shape::Ellipse, box, 0, {}, std::move(fill), Qt::transparent, 0, smallest};
}
Shape roundRect(QRectF box, double r, Paint fill, int smallest = 0)
{
    return {Shape::RoundRect, box, r, {}, std::move(fill), Qt::transparent, 0, smallest};
}
Shape polygon(std::vector<QPointF> points, Paint fill, int smallest = 0)
{
    return {Shape::Polygon, {}, 0, std::move(points), std::move(fill), Qt::transparent, 0, smallest};
}

using Icon = std::vector<Shape>;

// Gives, from back to front, the shadow, the ball, the highlight and the triangle. The ball's
// gradient has its centre at (128, 120) and radius 108, just as the box has (20 + 216 / 2, 12 +
// 216 / 2); its focal point (96, 80) moves the light to the upper left. Shadow and highlight are
// left out below 32 pixels.
Icon orb(QColor light, QColor middle, QColor dark)
{
    const QRectF body(20, 12, 216, 216);
    return {
        ellipse({52, 226, 152, 22}, radial({128, 237}, 76, {128, 237},
                                           {{0, QColor(0, 0, 0, 90)}, {1, QColor(0, 0, 0, 0)}}), 32),
        ellipse(body, radial({128, 120}, 108, {96, 80}, {{0, light}, {0.35, middle}, {1, dark}})),
        ellipse({52, 30, 92, 52}, linear({98, 30}, {98, 82},
                                         {{0, QColor(255, 255, 255, 215)}, {1, QColor(255, 255, 255, 0)}}), 32),
        polygon({{100, 74}, {100, 160}, {174, 117}}, solid(QColor(255, 255, 255, 242))),
    };
}

Icon orbaIcon()
{
    Icon icon = orb(QColor(210, 235, 255), QColor(90, 150, 240), QColor(12, 30, 90));
    // The caption line under the triangle.
    icon.push_back(roundRect({62, 178, 132, 20}, 10, solid(QColor(255, 255, 255, 235)), 22));
    // The line spans 62 to 194 and so is centred on 128; its corner radius is half its height,
    // which makes the ends round. Of the sizes drawn, only 16 goes without it.
    return icon;
}

Icon orbikIcon()
{
    Icon icon = orb(QColor(255, 236, 200), QColor(240, 140, 40), QColor(90, 30, 8));
    // The floating control bar: a dark see-through pill with three buttons.
    Shape bar = roundRect({44, 174, 168, 36}, 18, solid(QColor(16, 16, 24, 200)), 22);
    // The stroke is centred on the outline, so half of its width, 2.5 units, lies outside the box.
    bar.stroke = QColor(255, 255, 255, 200);
    bar.strokeWidth = 5;
    icon.push_back(bar);
    // Added after the bar so that they lie on top of it. Their centres are at y = 192, the middle
    // of the bar (174 + 36 / 2).
    for (double x : {92.0, 128.0, 164.0})
        icon.push_back(ellipse({x - 8, 184, 16, 16}, solid(QColor(255, 236, 200)), 22));
    return icon;
}

QBrush brushOf(const Paint &paint)
{
    // Qt's gradient subclasses add no data of their own, so assigning one to a plain QGradient
    // loses nothing, and the stops can be set in one place for both kinds.
    QGradient gradient;
    switch (paint.kind) {
    case Paint::Solid:
        return paint.colour;
    case Paint::Radial:
        gradient = QRadialGradient(paint.a, paint.radius, paint.b);
        break;
    case Paint::Linear:
        gradient = QLinearGradient(paint.a, paint.b);
        break;
    }
    for (const Stop &stop : paint.stops)
        gradient.setColorAt(stop.at, stop.colour);
    return gradient;
}

// Paints the shapes that are meant for this size on a transparent square of size by size pixels.
QImage render(const Icon &icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialized, and the shapes do not cover the corners.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is given in canvas units, gradients and stroke widths included. At
    // size 64 the factor is 0.25, so a stroke of 5 becomes 1.25 pixels wide.
    p.scale(size / kCanvas, size / kCanvas);
    for (const Shape &shape : icon) {
        // The limit itself is still drawn: a shape with 22 is missing at 16 and present at 22.
        if (size < shape.smallestSize)
            continue;
        p.setBrush(brushOf(shape.fill));
        // A QPen of width 0 would still draw a line one pixel wide, so a shape without a stroke
        // needs NoPen.
        p.setPen(shape.strokeWidth > 0 ? QPen(shape.stroke, shape.strokeWidth) : QPen(Qt::NoPen));
        switch (shape.kind) {
        case Shape::Ellipse:
            p.drawEllipse(shape.box);
            break;
        case Shape::RoundRect:
            p.drawRoundedRect(shape.box, shape.cornerRadius, shape.cornerRadius);
            break;
        case Shape::Polygon:
            p.drawPolygon(shape.points.data(), int(shape.points.size()));
            break;
        }
    }
    return image;
}

// Gives "#rrggbb" without the alpha, which is why a separate opacity attribute is written wherever
// a colour is.
QString svgColour(const QColor &c) { return c.name(QColor::HexRgb); }
// Six significant digits, with a point as the decimal separator whatever the locale: an alpha of
// 235 out of 255 becomes 0.921569.
QString svgNumber(double v) { return QString::number(v, 'g', 6); }

// Collects the gradients in defs and the shapes in body, then joins them. smallestSize is not
// looked at, so the SVG has all the shapes.
QString svgOf(const Icon &icon)
{
    QString defs, body;
    int gradients = 0;
    for (const Shape &shape : icon) {
        QString fill;
        const Paint &paint = shape.fill;
        if (paint.kind == Paint::Solid) {
            fill = QStringLiteral("fill=\"%1\" fill-opacity=\"%2\"")
                       .arg(svgColour(paint.colour), svgNumber(paint.colour.alphaF()));
        } else {
            // Numbers only the gradients, so that each id is unique within the SVG: in orb() the
            // shadow gets g1, the ball g2 and the highlight g3, while the solid triangle takes
            // none.
            const QString id = QStringLiteral("g%1").arg(++gradients);
            QString stops;
            for (const Stop &stop : paint.stops)
                stops += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
                             .arg(svgNumber(stop.at), svgColour(stop.colour), svgNumber(stop.colour.alphaF()));
            // userSpaceOnUse makes the viewer read the points as canvas coordinates, as brushOf()
            // does; SVG's default would take them as fractions of the shape's box.
            if (paint.kind == Paint::Radial)
                defs += QStringLiteral("    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                       "cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">\n%7    </radialGradient>\n")
                            .arg(id, svgNumber(paint.a.x()), svgNumber(paint.a.y()), svgNumber(paint.radius),
                                 svgNumber(paint.b.x()), svgNumber(paint.b.y()), stops);
            else
                defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                       "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n%6    </linearGradient>\n")
                            .arg(id, svgNumber(paint.a.x()), svgNumber(paint.a.y()), svgNumber(paint.b.x()),
                                 svgNumber(paint.b.y()), stops);
            fill = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        }
        // The stroke goes into the same string as the fill, so the elements below need one
        // placeholder for both.
        if (shape.strokeWidth > 0)
            fill += QStringLiteral(" stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\"")
                        .arg(svgColour(shape.stroke), svgNumber(shape.stroke.alphaF()),
                             svgNumber(shape.strokeWidth));
        // SVG wants an ellipse as centre and radii: the ball's box (20, 12, 216, 216) becomes cx
        // 128, cy 120, rx 108, ry 108.
        const QRectF &b = shape.box;
        switch (shape.kind) {
        case Shape::Ellipse:
            body += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                        .arg(svgNumber(b.center().x()), svgNumber(b.center().y()),
                             svgNumber(b.width() / 2), svgNumber(b.height() / 2), fill);
            break;
        case Shape::RoundRect:
            // With ry left out SVG uses rx for it too, matching the two equal radii in render().
            body += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                        .arg(svgNumber(b.x()), svgNumber(b.y()), svgNumber(b.width()),
                             svgNumber(b.height()), svgNumber(shape.cornerRadius), fill);
            break;
        case Shape::Polygon: {
            QStringList points;
            for (const QPointF &point : shape.points)
                points << svgNumber(point.x()) + u',' + svgNumber(point.y());
            body += QStringLiteral("  <polygon points=\"%1\" %2/>\n").arg(points.join(u' '), fill);
            break;
        }
        }
    }
    // The size and the viewBox are written out here and must agree with kCanvas.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 256 256\">\n  <defs>\n%1  </defs>\n%2</svg>\n")
        .arg(defs, body);
}

// Writes program/program.svg and one program-SIZE.png for each of kSizes below folder, replacing
// files of those names. It stops at the first failure and leaves what was written until then.
bool writeIcon(const QDir &folder, const QString &program, const Icon &icon)
{
    // mkpath also succeeds when the folder is already there, so the target can be run again.
    if (!folder.mkpath(program))
        return false;
    const QDir dir(folder.filePath(program));
    QFile svg(dir.filePath(program + QStringLiteral(".svg")));
    const QByteArray text = svgOf(icon).toUtf8();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size())
        return false;
    for (int size : kSizes)
        if (!render(icon, size).save(dir.filePath(QStringLiteral("%1-%2.png").arg(program).arg(size))))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // QGuiApplication takes the options it knows, such as -platform, out of argc and argv, so the
    // check below counts only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_program_icons FOLDER\n");
        return 64;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!writeIcon(folder, QStringLiteral("orba"), orbaIcon())
        || !writeIcon(folder, QStringLiteral("orbik"), orbikIcon())) {
        std::fprintf(stderr, "draw_program_icons: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
