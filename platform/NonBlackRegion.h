// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRegion>

// The region of `image` whose pixels are not pure black (alpha is ignored), in the image's
// pixels. Any image; a null one gives an empty region. Reentrant.
QRegion nonBlackRegion(const QImage &image);
