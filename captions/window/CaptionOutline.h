// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// The outline that keeps captions readable over any picture: a band of near-black around every
// stroke, built from the text's own rendering. Near-black, not black: the colour key leaves
// pure black out, and the outline must stay.

namespace captionoutline {

// RGB 16,16,16: as dark as the colour key allows with a margin for rounding.
constexpr QRgb kColour = 0xff101010;

// The outline's width in pixels for a font of `pixelSize` pixels: 2 at the designed 29-pixel
// caption font, in proportion above and below it, never less than 1.
int widthFor(int pixelSize);

// Draws outlined text. Keeps its working memory from one caption to the next, so that a new
// caption costs no allocation while its size stays the same.
class Outliner {
public:
    // `glyphs` is the caption text alone drawn on transparent (ARGB32_Premultiplied). Makes
    // `out` an image of the same size (reusing its pixels when it has that size and is not
    // shared) with the text over its outline of `width` pixels and, when `shadow`, over a
    // shadow: the outline once more, `width` pixels down and to the right. Only where the text
    // and its outline are does `out` have any alpha.
    void outline(const QImage &glyphs, int width, bool shadow, QImage &out);

private:
    std::vector<uchar> m_dark, m_grown, m_row;
};

} // namespace captionoutline
