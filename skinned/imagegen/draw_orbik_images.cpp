// SPDX-License-Identifier: GPL-3.0-or-later
// Draws orbik's default skin (the four JPEG pictures of the bar windows) into the folder given
// first on the command line, and the video window's logo into the folder given second. The
// pictures are committed under data/orbik_skins and data/orbik; run this target
// (orbik_draw_images) again only to change them.
//
// Pure black in a skin picture is see-through, and only exact black (0, 0, 0) is. JPEG would
// turn black beside a drawn edge into near-black that stays visible, so each skin picture is
// made of plates: rectangles on the 8 × 8 pixel grid of the JPEG blocks, outside which every
// pixel is black. A block is then either all black, which decodes to exact black, or all plate.
// Qt writes the colour at half resolution, in 16 × 16 pixel blocks, and the decoder blends
// neighbouring blocks' colour into each block's edge: so the colour blocks that hold black and
// their neighbours are kept grey, and colour fades out before it reaches them.
// Every picture is decoded again here and checked before it is written.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kBlock = 8;         // the JPEG block
constexpr int kColourBlock = 16;  // the block of the subsampled colour planes
constexpr int kColourFade = 12;   // pixels over which colour fades out towards black
constexpr int kDarkest = 24;      // no plate pixel is darker than this in every channel
constexpr int kSkinQuality = 92;
constexpr int kLogoQuality = 90;

// The colours of the skin: graphite plates, a cool accent running from azure to violet.
const QColor kPlateTop(0x38, 0x38, 0x38);
const QColor kPlateBottom(0x1e, 0x1e, 0x1e);
const QColor kHighlight(0x5c, 0x5c, 0x5c);
const QColor kWell(0x1c, 0x1c, 0x1c);
const QColor kWellRim(0x48, 0x48, 0x48);
const QColor kAzure(0x2e, 0xa8, 0xff);
const QColor kViolet(0x8a, 0x62, 0xff);
const QColor kText(0xec, 0xec, 0xec);
const QColor kDimText(0x8c, 0x8c, 0x8c);

using Plates = std::vector<QRect>;

struct SkinDrawing {
    const char *name;
    QSize size;
    Plates plates;
    std::function<void(QPainter &, const Plates &)> draw;
};

QLinearGradient accentGradient(qreal from, qreal to)
{
    QLinearGradient accent(from, 0, to, 0);
    accent.setColorAt(0, kAzure);
    accent.setColorAt(1, kViolet);
    return accent;
}

// A plate: graphite falling from light to dark, with a one-pixel highlight along its top.
void plate(QPainter &p, const QRect &r)
{
    QLinearGradient body(0, r.top(), 0, r.bottom() + 1);
    body.setColorAt(0, kPlateTop);
    body.setColorAt(1, kPlateBottom);
    p.fillRect(r, body);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), kHighlight);
}

// A recessed rounded well that a button or a track sits in.
void well(QPainter &p, const QRectF &r, qreal radius, const QColor &fill = kWell)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWellRim);
    p.drawRoundedRect(r.translated(0, 1), radius, radius); // the lit lower rim
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Thin lines between the buttons of one well, at the given x positions.
void dividers(QPainter &p, std::initializer_list<int> xs, qreal top, qreal bottom)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    for (const int x : xs)
        p.drawLine(QPointF(x + 0.5, top + 3), QPointF(x + 0.5, bottom - 3));
}

void accentLine(QPainter &p, const QRect &r)
{
    p.fillRect(r, accentGradient(r.left(), r.right()));
}

void orb(QPainter &p, QPointF centre, qreal radius, qreal glow)
{
    QRadialGradient halo(centre, glow);
    halo.setColorAt(0, QColor(46, 168, 255, 90));
    halo.setColorAt(1, QColor(46, 168, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, glow, glow);
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
    body.setColorAt(0, QColor(0xe8, 0xf6, 0xff));
    body.setColorAt(0.35, kAzure);
    body.setColorAt(1, QColor(0x3a, 0x22, 0xa0));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
}

QFont face(const char *family, int pixels, bool bold, qreal spacing = 0)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    if (spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The title bar: the program's mark, the six window buttons (the close button's well warm), and
// a short rule that leads into the file name beside the picture.
void titleBar(QPainter &p, const Plates &plates)
{
    for (const QRect &r : plates)
        plate(p, r);
    orb(p, QPointF(17, 16), 8, 14);
    p.setFont(face("DejaVu Sans", 16, true, 0.5));
    p.setPen(kText);
    p.drawText(QRectF(31, 4, 56, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("orbik"));

    for (const int x : {104, 136, 168, 200, 232})
        well(p, QRectF(x + 0.5, 8.5, 23, 21), 6);
    well(p, QRectF(264.5, 8.5, 23, 21), 6, QColor(0x46, 0x1e, 0x22));

    // A rule that leads into the file name beside the picture. Nothing here looks as if it could
    // be pressed: no well, no play sign, no level meter.
    QLinearGradient lead(300, 0, 396, 0);
    lead.setColorAt(0, kViolet);
    lead.setColorAt(1, kAzure);
    p.fillRect(QRectF(302, 18, 94, 2), lead);

    accentLine(p, QRect(0, 30, 88, 2));
    accentLine(p, QRect(96, 30, 304, 2));
}

// The control bar: a well for the five transport buttons, one for the sound button, a ramp under
// the volume bar, a channel for the position bar and the program's orb.
void controlBar(QPainter &p, const Plates &plates)
{
    for (const QRect &r : plates)
        plate(p, r);
    well(p, QRectF(0.5, 16.5, 119, 23), 7);
    dividers(p, {24, 48, 72, 96}, 16.5, 39.5);
    well(p, QRectF(152.5, 16.5, 23, 23), 7);

    QPainterPath ramp;
    ramp.moveTo(186, 35);
    ramp.lineTo(256, 35);
    ramp.lineTo(256, 25);
    ramp.closeSubpath();
    QLinearGradient rampFill(186, 0, 256, 0);
    rampFill.setColorAt(0, QColor(0x2c, 0x2c, 0x2c));
    rampFill.setColorAt(1, QColor(0x2e, 0x6a, 0x9a));
    p.setPen(Qt::NoPen);
    p.setBrush(rampFill);
    p.drawPath(ramp);

    well(p, QRectF(4.5, 43.5, 290, 11), 5.5);
    orb(p, QPointF(280, 28), 8, 13);
    accentLine(p, QRect(0, 62, 300, 2));
}

// The list window's top: its heading and the hide button's well.
void listTop(QPainter &p, const Plates &plates)
{
    plate(p, plates.front());
    p.fillRect(QRect(10, 14, 3, 12), accentGradient(0, 40));
    p.setFont(face("DejaVu Sans", 10, true, 2));
    p.setPen(kText);
    p.drawText(QRectF(19, 8, 130, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLAYLIST"));
    well(p, QRectF(160.5, 8.5, 23, 21), 6);
    accentLine(p, QRect(0, 30, 200, 2));
}

// The list window's bottom: one well for its three buttons and the program's name.
void listBottom(QPainter &p, const Plates &plates)
{
    plate(p, plates.front());
    accentLine(p, QRect(0, 0, 200, 2));
    well(p, QRectF(8.5, 8.5, 71, 21), 6);
    dividers(p, {32, 56}, 8.5, 29.5);
    p.setFont(face("DejaVu Sans", 12, true, 0.5));
    p.setPen(kDimText);
    p.drawText(QRectF(96, 6, 88, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("orbik"));
}

bool inPlates(const Plates &plates, int x, int y)
{
    return std::any_of(plates.begin(), plates.end(), [x, y](const QRect &r) { return r.contains(x, y); });
}

// Makes the drawing safe for JPEG: black outside the plates, no colour in the colour blocks that
// hold black nor in their neighbours (whose decoded colour the decoder blends into the black
// beside them), colour fading out before it reaches those blocks, and no plate pixel so dark
// that it could decode to black.
void prepareForJpeg(QImage &image, const Plates &plates)
{
    const int w = image.width(), h = image.height();
    const int across = (w + kColourBlock - 1) / kColourBlock;
    const int down = (h + kColourBlock - 1) / kColourBlock;
    std::vector<bool> holdsBlack(across * down);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!inPlates(plates, x, y)) {
                image.setPixel(x, y, qRgb(0, 0, 0));
                holdsBlack[(y / kColourBlock) * across + x / kColourBlock] = true;
            }
    std::vector<QRect> grey;
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx) {
            bool nearBlack = false;
            for (int ny = std::max(0, by - 1); ny <= std::min(down - 1, by + 1); ++ny)
                for (int nx = std::max(0, bx - 1); nx <= std::min(across - 1, bx + 1); ++nx)
                    nearBlack = nearBlack || holdsBlack[ny * across + nx];
            if (nearBlack)
                grey.emplace_back(bx * kColourBlock, by * kColourBlock, kColourBlock, kColourBlock);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inPlates(plates, x, y))
                continue;
            int distance = kColourFade;
            for (const QRect &r : grey) {
                const int dx = std::max({r.left() - x, 0, x - r.right()});
                const int dy = std::max({r.top() - y, 0, y - r.bottom()});
                distance = std::min(distance, std::max(dx, dy));
            }
            const QRgb px = image.pixel(x, y);
            const int g = qGray(px);
            const auto fade = [g, distance](int channel) {
                return g + (channel - g) * distance / kColourFade;
            };
            int r = fade(qRed(px)), gr = fade(qGreen(px)), b = fade(qBlue(px));
            if (std::max({r, gr, b}) < kDarkest)
                r = gr = b = kDarkest;
            image.setPixel(x, y, qRgb(r, gr, b));
        }
}

bool onBlockGrid(const QRect &r, QSize size)
{
    const auto edge = [](int v, int limit) { return v % kBlock == 0 || v == limit; };
    return edge(r.left(), 0) && edge(r.top(), 0) && edge(r.right() + 1, size.width())
        && edge(r.bottom() + 1, size.height());
}

// Decodes the written file as the program will and checks every pixel: exact black outside the
// plates, clearly not black inside.
bool decodesClean(const QString &path, const Plates &plates)
{
    const QImage decoded = QImage(path, "jpeg").convertToFormat(QImage::Format_RGB32);
    if (decoded.isNull())
        return false;
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x) {
            const QRgb px = decoded.pixel(x, y);
            const int brightest = std::max({qRed(px), qGreen(px), qBlue(px)});
            if (inPlates(plates, x, y) ? brightest < kDarkest / 2 : brightest != 0) {
                std::fprintf(stderr, "%s: pixel %d,%d decodes to %d,%d,%d\n", qUtf8Printable(path),
                             x, y, qRed(px), qGreen(px), qBlue(px));
                return false;
            }
        }
    return true;
}

bool writeJpeg(const QImage &image, const QString &path, int quality)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(writer.errorString()));
        return false;
    }
    return true;
}

bool drawSkinPicture(const SkinDrawing &picture, const QDir &out)
{
    for (const QRect &r : picture.plates)
        if (!onBlockGrid(r, picture.size)) {
            std::fprintf(stderr, "%s: a plate is off the block grid\n", picture.name);
            return false;
        }
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        picture.draw(p, picture.plates);
    }
    prepareForJpeg(image, picture.plates);
    const QString path = out.filePath(QString::fromLatin1(picture.name));
    return writeJpeg(image, path, kSkinQuality) && decodesClean(path, picture.plates);
}

// The video window's picture while nothing plays: the orb in its orbit above the program's name.
QImage logo()
{
    QImage image(600, 450, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QPointF centre(300, 165);
    QRadialGradient field(centre, 260);
    field.setColorAt(0, QColor(16, 34, 64));
    field.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(image.rect(), field);

    // The orbit: a tilted ring passing behind the orb and in front of it.
    p.save();
    p.translate(centre);
    p.rotate(-18);
    QPen ring(QBrush(accentGradient(-150, 150)), 3);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-150, -42, 300, 84), 0, 180 * 16);
    p.restore();

    orb(p, centre, 64, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(centre + QPointF(-22, -28), 20, 11);

    p.save();
    p.translate(centre);
    p.rotate(-18);
    p.setPen(ring);
    p.drawArc(QRectF(-150, -42, 300, 84), 180 * 16, 180 * 16);
    QRadialGradient moon(QPointF(138, 18), 9);
    moon.setColorAt(0, Qt::white);
    moon.setColorAt(1, kViolet);
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(136, 20), 7, 7);
    p.restore();

    QLinearGradient ink(0, 270, 0, 340);
    ink.setColorAt(0, QColor(0xf4, 0xf8, 0xff));
    ink.setColorAt(1, QColor(0x9c, 0xb4, 0xdc));
    p.setFont(face("DejaVu Sans", 76, true, 3));
    p.setPen(QPen(QBrush(ink), 1));
    p.drawText(QRectF(0, 262, 600, 90), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("orbik"));

    p.fillRect(QRectF(210, 356, 180, 2), accentGradient(210, 390));

    p.setFont(face("NanumGothic", 21, false, 2));
    p.setPen(QColor(0x9a, 0xa4, 0xb4));
    p.drawText(QRectF(0, 366, 600, 36), Qt::AlignHCenter | Qt::AlignVCenter,
               QString::fromUtf8("자막 플레이어"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SKIN-FOLDER LOGO-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir skinFolder(QString::fromLocal8Bit(argv[1]));
    const QDir logoFolder(QString::fromLocal8Bit(argv[2]));
    if (!skinFolder.mkpath(QStringLiteral(".")) || !logoFolder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the output folders\n");
        return 1;
    }

    // The sizes the bar windows are designed around; the plates are their visible shapes.
    const SkinDrawing skin[] = {
        {"orbik_title.jpg", {400, 32}, {{0, 0, 88, 32}, {96, 0, 304, 32}}, titleBar},
        {"orbik_control.jpg", {300, 64}, {{0, 0, 300, 64}}, controlBar},
        {"orbik_list1.jpg", {210, 32}, {{0, 0, 200, 32}}, listTop},
        {"orbik_list2.jpg", {210, 32}, {{0, 0, 200, 32}}, listBottom},
    };
    for (const SkinDrawing &picture : skin)
        if (!drawSkinPicture(picture, skinFolder))
            return 1;
    return writeJpeg(logo(), logoFolder.filePath(QStringLiteral("logo.jpg")), kLogoQuality) ? 0 : 1;
}
