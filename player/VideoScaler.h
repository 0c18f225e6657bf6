#pragma once

#include <QSize>

// The scaler libmpv fits the picture to the video panel with (its "zimg-scaler" option), for
// a picture of size video (libmpv's display size, aspect applied) shown within target.
//
// spline16 keeps edges and text sharp at any size. When the picture is shown at two thirds of
// its size or less, bilinear looks the same: zimg widens the filter with the reduction, so it
// averages the source as a reduction filter should (45 dB PSNR against lanczos on the
// benchmark frames, no difference to be seen at 1:1), and it costs about a fifth less CPU time
// per frame, 3-5 % of playing a 720p film in the design window. Nearer 1:1, and when
// enlarging, bilinear is visibly softer. An unknown size gets spline16.
const char *videoScalerFor(QSize video, QSize target);
