// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativeWindowShape.h"

#include <QGuiApplication>
#include <QVector>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cuts a native X11 window to a region given in device pixels, and converts such a region back to
// logical pixels. The shape call first needs a created native window, the xcb platform and the
// server's shape extension, and gives up before sending anything when one is missing. The
// conversion is pure arithmetic and needs no window system.
xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool hasShapeExtension(xcb_connection_t *connection)
{
    // xcb keeps this reply cached and owns it, so it is not freed here.
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present;
}

// X11 rectangles carry 16-bit fields; a plain cast would wrap, turning 40000 into -25536 instead
// of 32767.
int16_t clamp16(int v)
{
    return int16_t(std::clamp<int>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

uint16_t clampU16(int v)
{
    return uint16_t(std::clamp<int>(v, 0, std::numeric_limits<uint16_t>::max()));
}

} // namespace

bool setNativeWindowShape(QWindow *window, const QRegion &devicePixels)
{
    // winId() would create a missing native window, so handle() is tested first.
    if (!window || !window->handle())
        return false;
    xcb_connection_t *connection = x11Connection();
    if (!connection || !hasShapeExtension(connection))
        return false;
    QVector<xcb_rectangle_t> rects;
    rects.reserve(int(devicePixels.rectCount()));
    for (const QRect &r : devicePixels)
        rects.append({clamp16(r.x()), clamp16(r.y()), clampU16(r.width()), clampU16(r.height())});
    // A QRegion's rectangles come in bands, top to bottom and left to right within each band.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_YX_BANDED, xcb_window_t(window->winId()), 0, 0,
                         uint32_t(rects.size()), rects.constData());
    xcb_flush(connection);
    return true;
}

QRegion logicalRegionCovering(const QRegion &devicePixels, qreal devicePixelRatio)
{
    if (devicePixelRatio == 1.0 || devicePixelRatio <= 0)
        return devicePixels;
    QVector<QRect> rects;
    rects.reserve(int(devicePixels.rectCount()));
    for (const QRect &r : devicePixels) {
        // Edges round outwards: at 1.5, x 1 and width 3 give floor(0.67) = 0 and ceil(2.67) = 3,
        // so the logical width is 3.
        const int left = int(std::floor(r.x() / devicePixelRatio));
        const int top = int(std::floor(r.y() / devicePixelRatio));
        const int right = int(std::ceil((r.x() + r.width()) / devicePixelRatio));
        const int bottom = int(std::ceil((r.y() + r.height()) / devicePixelRatio));
        rects.append(QRect(left, top, right - left, bottom - top));
    }
    QRegion region;
    for (const QRect &r : rects) // overlapping after rounding: united, not set as bands
        region += r;
    return region;
}
