// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace captionoutline {

namespace {

constexpr int kDesignedPixelSize = 29;
constexpr int kDesignedWidth = 2;

using Plane = std::vector<uchar>;

// The highest of each pixel and its left and right neighbours, for one row.
void rowMax3(const uchar *__restrict in, uchar *__restrict out, int w)
{
    if (w == 1) {
        out[0] = in[0];
        return;
    }
    out[0] = std::max(in[0], in[1]);
    for (int x = 1; x + 1 < w; ++x)
        out[x] = std::max(std::max(in[x - 1], in[x]), in[x + 1]);
    out[w - 1] = std::max(in[w - 2], in[w - 1]);
}

// One step of growing the inked area, from `in` into `out`: each pixel takes the highest alpha
// of itself and its eight neighbours (`square`) or its four direct ones. Alternating the two
// grows a nearly round band (an octagon) rather than a square one. The loops are plain enough
// for the compiler to run them on whole vectors of pixels.
void growOnce(const Plane &in, Plane &out, Plane &row, int w, int h, bool square)
{
    row.resize(size_t(w) * h);
    if (square) {
        for (int y = 0; y < h; ++y)
            rowMax3(&in[size_t(y) * w], &row[size_t(y) * w], w);
    }
    const Plane &across = square ? row : in;
    for (int y = 0; y < h; ++y) {
        const uchar *mid = &across[size_t(y) * w];
        const uchar *up = y > 0 ? mid - w : mid;
        const uchar *down = y + 1 < h ? mid + w : mid;
        uchar *o = &out[size_t(y) * w];
        for (int x = 0; x < w; ++x)
            o[x] = std::max(std::max(up[x], mid[x]), down[x]);
        if (!square) {
            const uchar *self = &in[size_t(y) * w];
            rowMax3(self, &row[0], w);
            for (int x = 0; x < w; ++x)
                o[x] = std::max(o[x], row[x]);
        }
    }
}

// x / 255, rounded, for x up to 65535.
inline uint div255(uint x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

} // namespace

int widthFor(int pixelSize)
{
    return std::max(1, int(std::lround(double(kDesignedWidth) * pixelSize / kDesignedPixelSize)));
}

void Outliner::outline(const QImage &glyphs, int width, bool shadow, QImage &out)
{
    const QImage text = glyphs.format() == QImage::Format_ARGB32_Premultiplied
        ? glyphs
        : glyphs.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = text.width();
    const int h = text.height();
    if (out.size() != text.size() || out.format() != QImage::Format_ARGB32_Premultiplied)
        out = QImage(text.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(text.devicePixelRatio());
    if (w == 0 || h == 0)
        return;

    const size_t area = size_t(w) * h;
    m_dark.resize(area);
    m_grown.resize(area);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        uchar *d = &m_dark[size_t(y) * w];
        for (int x = 0; x < w; ++x)
            d[x] = uchar(qAlpha(row[x]));
    }
    for (int step = 0; step < width; ++step) {
        growOnce(m_dark, m_grown, m_row, w, h, step % 2 == 0);
        m_dark.swap(m_grown);
    }
    if (shadow) {
        // The outline once more, moved down and to the right, under the outline itself.
        m_grown = m_dark;
        for (int y = width; y < h; ++y) {
            const uchar *from = &m_grown[size_t(y - width) * w];
            uchar *to = &m_dark[size_t(y) * w];
            for (int x = width; x < w; ++x)
                to[x] = std::max(to[x], from[x - width]);
        }
    }

    // The text over the outline, premultiplied "source over": each channel is the text's plus
    // the outline's times what the text leaves uncovered. The outline is grey, one shade for
    // red, green and blue. Without branches, so that it runs on whole vectors of pixels.
    const uint ink = qRed(kColour);
    for (int y = 0; y < h; ++y) {
        const QRgb *__restrict in = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        QRgb *__restrict result = reinterpret_cast<QRgb *>(out.scanLine(y));
        const uchar *__restrict d = &m_dark[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            const uint g = in[x];
            const uint a = d[x];
            const uint left = 255 - (g >> 24);
            const uint shade = div255(div255(ink * a) * left);
            const uint alpha = (g >> 24) + div255(a * left);
            result[x] = (alpha << 24) | (((g >> 16) & 0xff) + shade) << 16
                | (((g >> 8) & 0xff) + shade) << 8 | ((g & 0xff) + shade);
        }
    }
}

} // namespace captionoutline
