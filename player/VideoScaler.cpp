#include "VideoScaler.h"

const char *videoScalerFor(QSize video, QSize target)
{
    if (video.isEmpty() || target.isEmpty())
        return "spline16";
    // The picture keeps its aspect: the tighter of the two fits decides its size. Reduced to
    // two thirds or less, in whole numbers (exact at two thirds).
    const bool reduced = 3LL * target.width() <= 2LL * video.width()
        || 3LL * target.height() <= 2LL * video.height();
    return reduced ? "bilinear" : "spline16";
}
