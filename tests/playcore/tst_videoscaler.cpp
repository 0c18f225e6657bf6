// The scaler chosen for a picture shown in the video panel: bilinear only where it reduces
// the picture to two thirds or less, spline16 everywhere else.
#include "VideoScaler.h"

#include <QTest>

class VideoScalerTest : public QObject {
    Q_OBJECT
private slots:
    void scalerForPictureAndPanel_data();
    void scalerForPictureAndPanel();
};

void VideoScalerTest::scalerForPictureAndPanel_data()
{
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QByteArray>("scaler");
    // The scale is the smaller of the two side ratios: 577/1280 = 0.45 and 403/720 = 0.56 give
    // 0.45, well below two thirds.
    QTest::newRow("720p in the design window") << QSize(1280, 720) << QSize(577, 403) << QByteArray("bilinear");
    QTest::newRow("1080p in the design window") << QSize(1920, 1080) << QSize(577, 403) << QByteArray("bilinear");
    QTest::newRow("720p maximised: enlarged") << QSize(1280, 720) << QSize(1745, 1002) << QByteArray("spline16");
    // Here 577/640 = 0.90 and 403/480 = 0.84, so the picture shrinks to 0.84, which is not enough
    // for bilinear.
    QTest::newRow("video CD: a little smaller") << QSize(640, 480) << QSize(577, 403) << QByteArray("spline16");
    QTest::newRow("own size") << QSize(640, 480) << QSize(640, 480) << QByteArray("spline16");
    // 600/900 and 400/600 are both exactly 2/3, and the limit itself still counts as bilinear. One
    // pixel more on each side, in the next row, gives about 0.668.
    QTest::newRow("exactly two thirds") << QSize(900, 600) << QSize(600, 400) << QByteArray("bilinear");
    QTest::newRow("just over two thirds") << QSize(900, 600) << QSize(601, 401) << QByteArray("spline16");
    // The panel's other side leaves room: the tighter fit decides.
    QTest::newRow("upright video, wide panel, height fits tight") << QSize(1080, 1920) << QSize(1745, 1002)
                                                                 << QByteArray("bilinear");
    // The height decides with 1002/1280 = 0.78; the width alone would allow an enlargement to 2.4
    // times.
    QTest::newRow("upright video, wide panel, mildly reduced") << QSize(720, 1280) << QSize(1745, 1002)
                                                              << QByteArray("spline16");
    // A default QSize is -1 by -1, so this row also covers negative sides.
    QTest::newRow("no video size yet") << QSize() << QSize(577, 403) << QByteArray("spline16");
    QTest::newRow("no panel") << QSize(1280, 720) << QSize(0, 0) << QByteArray("spline16");
}

void VideoScalerTest::scalerForPictureAndPanel()
{
    QFETCH(QSize, video);
    QFETCH(QSize, target);
    QFETCH(QByteArray, scaler);
    // Wrapped in a QByteArray so that the text is compared and not a pointer.
    QCOMPARE(QByteArray(videoScalerFor(video, target)), scaler);
}

QTEST_APPLESS_MAIN(VideoScalerTest)
#include "tst_videoscaler.moc"
