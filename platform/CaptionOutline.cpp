#include "CaptionOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace captionoutline {

namespace {

constexpr int kDesignedPixelSize = 29;
constexpr int kDesignedWidth = 2;

using Plane = std::vector<uchar>;

// One step of growing the inked area: each pixel takes the highest alpha of itself and its
// eight neighbours (`square`) or its four direct ones. Alternating the two grows a nearly round
// band (an octagon) rather than a square one.
void growOnce(Plane &alpha, Plane &scratch, int w, int h, bool square)
{
    scratch = alpha;
    if (square) {
        // A 3 x 3 square is a row of three, then a column of three.
        for (int y = 0; y < h; ++y) {
            const uchar *in = &alpha[size_t(y) * w];
            uchar *out = &scratch[size_t(y) * w];
            for (int x = 0; x < w; ++x) {
                uchar m = in[x];
                if (x > 0)
                    m = std::max(m, in[x - 1]);
                if (x + 1 < w)
                    m = std::max(m, in[x + 1]);
                out[x] = m;
            }
        }
        for (int y = 0; y < h; ++y) {
            const uchar *mid = &scratch[size_t(y) * w];
            const uchar *up = y > 0 ? mid - w : mid;
            const uchar *down = y + 1 < h ? mid + w : mid;
            uchar *out = &alpha[size_t(y) * w];
            for (int x = 0; x < w; ++x)
                out[x] = std::max({mid[x], up[x], down[x]});
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        const uchar *mid = &scratch[size_t(y) * w];
        const uchar *up = y > 0 ? mid - w : mid;
        const uchar *down = y + 1 < h ? mid + w : mid;
        uchar *out = &alpha[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            uchar m = std::max({mid[x], up[x], down[x]});
            if (x > 0)
                m = std::max(m, mid[x - 1]);
            if (x + 1 < w)
                m = std::max(m, mid[x + 1]);
            out[x] = m;
        }
    }
}

uchar blend(uint top, uint below, uint coverLeft)
{
    return uchar(top + (below * coverLeft + 127) / 255);
}

} // namespace

int widthFor(int pixelSize)
{
    return std::max(1, int(std::lround(double(kDesignedWidth) * pixelSize / kDesignedPixelSize)));
}

QImage outlined(const QImage &glyphs, int width, bool shadow)
{
    const QImage text = glyphs.format() == QImage::Format_ARGB32_Premultiplied
        ? glyphs
        : glyphs.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = text.width();
    const int h = text.height();
    QImage out(text.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(text.devicePixelRatio());
    out.setDotsPerMeterX(text.dotsPerMeterX());
    out.setDotsPerMeterY(text.dotsPerMeterY());
    if (w == 0 || h == 0)
        return out;

    Plane dark(size_t(w) * h), scratch;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        for (int x = 0; x < w; ++x)
            dark[size_t(y) * w + x] = uchar(qAlpha(row[x]));
    }
    for (int step = 0; step < width; ++step)
        growOnce(dark, scratch, w, h, step % 2 == 0);
    if (shadow) {
        // The outline once more, moved down and to the right, under the outline itself.
        scratch = dark;
        for (int y = width; y < h; ++y) {
            const uchar *from = &scratch[size_t(y - width) * w];
            uchar *to = &dark[size_t(y) * w];
            for (int x = width; x < w; ++x)
                to[x] = std::max(to[x], from[x - width]);
        }
    }

    const uint ink = qRed(kColour);
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        QRgb *result = reinterpret_cast<QRgb *>(out.scanLine(y));
        const uchar *d = &dark[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            // The text over the outline: premultiplied "source over".
            const QRgb g = in[x];
            const uint left = 255 - uint(qAlpha(g));
            const uint a = d[x];
            const uint shade = (ink * a + 127) / 255;
            result[x] = qRgba(blend(qRed(g), shade, left), blend(qGreen(g), shade, left),
                              blend(qBlue(g), shade, left), blend(qAlpha(g), a, left));
        }
    }
    return out;
}

} // namespace captionoutline
