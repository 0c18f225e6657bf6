#include "VideoScaler.h"

#include <algorithm>

const char *videoScalerFor(QSize video, QSize target)
{
    if (video.isEmpty() || target.isEmpty())
        return "spline16";
    // The picture keeps its aspect: the tighter of the two fits decides its size.
    const double scale = std::min(double(target.width()) / video.width(),
                                  double(target.height()) / video.height());
    return scale * 3 <= 2 ? "bilinear" : "spline16";
}
