// The colour key on a real X server: a caption window over a coloured window shows its text and
// lets the coloured window show through its black, and clicks on its black reach the window
// below. Also: Korean caption text is drawn with Korean glyphs.

#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// The window below: plain blue, counting the presses it receives.
class Below : public QWidget {
public:
    Below() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(kBlue));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    QList<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent *e) override { presses.append(e->position().toPoint()); }
};

class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

QImage screenArea(const QRect &r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// True when the screen shows, over the caption window, exactly the caption's own pixels where
// they are not black and the blue window where they are.
bool screenShowsColourKeyed(Tfrmorbikcaption &caption)
{
    const QImage own = caption.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = screenArea(caption.frameGeometry());
    if (screen.size() != own.size())
        return false;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb mine = own.pixel(x, y) | 0xff000000;
            const QRgb expected = mine == kBlack ? kBlue : mine;
            if ((screen.pixel(x, y) | 0xff000000) != expected)
                return false;
        }
    }
    return true;
}

void clickAt(const QPoint &global)
{
    const int rc = QProcess::execute(QStringLiteral("xdotool"),
                                     {QStringLiteral("mousemove"), QString::number(global.x()),
                                      QString::number(global.y()), QStringLiteral("click"),
                                      QStringLiteral("1")});
    QCOMPARE(rc, 0);
}

// A point well inside the shown text, where a click surely hits it.
QPoint insideText(const QRegion &shown)
{
    for (const QRect &r : shown) {
        if (r.width() >= 3 && r.height() >= 3)
            return r.center();
    }
    return {};
}

} // namespace

class ColourKeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        below.setGeometry(100, 100, 900, 400);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));

        caption.FormCreate(CaptionSettings{});
        caption.setGeometry(150, 250, 780, 133);
        caption.lblCaption()->installEventFilter(&captionPresses);
        caption.setCaptionText(QStringLiteral("가나다 자막\nCaption"));
        caption.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caption));
    }

    void textShowsAndBlackIsSeeThrough()
    {
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
        const QImage screen = screenArea(caption.frameGeometry());
        int white = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb p = screen.pixel(x, y);
                QVERIFY2((p & 0xffffff) != 0, "a black pixel is drawn");
                white += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
            }
        }
        QVERIFY2(white > 300, qPrintable(QString::number(white)));

        // Nothing changes, nothing is rebuilt: the rebuild does not feed itself.
        const int rebuilds = caption.maskRebuilds();
        QTest::qWait(200);
        QCOMPARE(caption.maskRebuilds(), rebuilds);
    }

    void clickOnBlackReachesTheWindowBelow()
    {
        below.presses.clear();
        captionPresses.presses = 0;
        clickAt(caption.frameGeometry().topLeft() + QPoint(5, 5));
        QTRY_COMPARE(below.presses.size(), 1);
        QCOMPARE(below.presses[0], QPoint(55, 155));
        QCOMPARE(captionPresses.presses, 0);

        // The text itself is the caption window's.
        const QPoint text = insideText(caption.shownRegion());
        QVERIFY(!text.isNull());
        clickAt(caption.mapToGlobal(text));
        QTRY_COMPARE(captionPresses.presses, 1);
        QCOMPARE(below.presses.size(), 1);
    }

    void newCaptionMovesTheMask()
    {
        const QRegion before = caption.shownRegion();
        caption.setCaptionText(QStringLiteral("둘째\n\n\n아래"));
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
        // Where the first caption's text was and the new one has none is see-through now.
        const QPoint wasText = insideText(before - caption.shownRegion().boundingRect());
        QVERIFY(!wasText.isNull());
        below.presses.clear();
        captionPresses.presses = 0;
        clickAt(caption.mapToGlobal(wasText));
        QTRY_COMPARE(below.presses.size(), 1);
        QCOMPARE(captionPresses.presses, 0);
    }

    void blankCaptionShowsNothing()
    {
        caption.setCaptionText(QString());
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
        QVERIFY(caption.shownRegion().isEmpty());
        const QImage screen = screenArea(caption.frameGeometry());
        QCOMPARE(screen.pixel(screen.width() / 2, 20), kBlue);

        below.presses.clear();
        captionPresses.presses = 0;
        clickAt(caption.mapToGlobal(QPoint(caption.width() / 2, 20)));
        QTRY_COMPARE(below.presses.size(), 1);
        QCOMPARE(captionPresses.presses, 0);

        // And the text comes back.
        caption.setCaptionText(QStringLiteral("다시"));
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
        QVERIFY(!caption.shownRegion().isEmpty());
    }

    void koreanCaptionIsDrawnWithKoreanGlyphs()
    {
        const QFontInfo info(caption.captionFont());
        QVERIFY2(info.family().startsWith(QStringLiteral("Nanum")), qPrintable(info.family()));
        QVERIFY(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Korean));

        // Each syllable draws a shape of its own, none of them the box of a missing glyph.
        auto drawn = [&](const QString &text) {
            caption.setCaptionText(text);
            caption.rebuildMask();
            return caption.shownRegion();
        };
        const QRegion missing = drawn(QString(QChar(0xE000))); // a private-use code point
        QList<QRegion> glyphs;
        for (const QString &s : {QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")}) {
            glyphs.append(drawn(s));
            QVERIFY(!glyphs.last().isEmpty());
            QVERIFY(glyphs.last() != missing);
        }
        QVERIFY(glyphs[0] != glyphs[1] && glyphs[1] != glyphs[2] && glyphs[0] != glyphs[2]);

        // On screen, too.
        caption.setCaptionText(QStringLiteral("가나다"));
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
    }

private:
    Below below;
    Tfrmorbikcaption caption;
    PressCounter captionPresses;
};

QTEST_MAIN(ColourKeyTest)
#include "tst_colourkey.moc"
