// SPDX-License-Identifier: GPL-3.0-or-later
#include "NonBlackRegion.h"

#include <QVector>

#include <algorithm>

namespace {

constexpr QRgb kColourBits = 0x00ffffff;

// The runs of non-black pixels of one row, as [begin, end) pairs.
void nonBlackRuns(const QRgb *row, int width, QVector<int> &runs)
{
    runs.clear();
    int x = 0;
    while (x < width) {
        // Most of a caption window is black: pass over it a block at a time (a loop of fixed
        // length the compiler turns into a few vector instructions).
        constexpr int kBlock = 16;
        while (x + kBlock <= width) {
            QRgb any = 0;
            for (int k = 0; k < kBlock; ++k)
                any |= row[x + k];
            if (any & kColourBits)
                break;
            x += kBlock;
        }
        while (x < width && (row[x] & kColourBits) == 0)
            ++x;
        if (x == width)
            break;
        const int begin = x;
        while (x < width && (row[x] & kColourBits) != 0)
            ++x;
        runs << begin << x;
    }
}

} // namespace

QRegion nonBlackRegion(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.format() == QImage::Format_RGB32
            || image.format() == QImage::Format_ARGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_RGB32);

    // Rows with the same runs are one band of rectangles, so the list is already in the
    // banded, y-then-x order that QRegion::setRects takes without sorting.
    QVector<QRect> rects;
    QVector<int> runs, bandRuns;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (int i = 0; i < bandRuns.size(); i += 2)
            rects.append(QRect(bandRuns[i], bandTop, bandRuns[i + 1] - bandRuns[i], bottom - bandTop));
    };
    for (int y = 0; y < rgb.height(); ++y) {
        nonBlackRuns(reinterpret_cast<const QRgb *>(rgb.constScanLine(y)), rgb.width(), runs);
        // Not QVector's ==: for two empty lists it may hand memcmp a null pointer.
        if (y > 0 && std::equal(runs.cbegin(), runs.cend(), bandRuns.cbegin(), bandRuns.cend()))
            continue;
        closeBand(y);
        bandRuns.swap(runs);
        bandTop = y;
    }
    closeBand(rgb.height());

    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), int(rects.size()));
    return region;
}
