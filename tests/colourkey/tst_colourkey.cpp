// SPDX-License-Identifier: GPL-3.0-or-later
// The colour key on a real X server: a caption window over a coloured window shows its text and
// lets the coloured window show through its black, and clicks on its black reach the window
// below, except right beside the text, where a press drags the caption. The outline keeps the
// text readable over white. Also: Korean caption text is drawn with Korean glyphs.
//
// Run at a scale factor of 1 and again on a screen scaled by 2 (QT_SCALE_FACTOR): images and
// the screen are in device pixels there, the window's geometry in logical ones.

#include "ColourKeyScreen.h"
#include "SkinnedSettings.h"
#include "UnitORBIKcaption.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>

#include <cmath>

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// The window below: plain blue unless told otherwise, counting the presses it receives.
class Below : public QWidget {
public:
    Below() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setColour(kBlue);
        setAutoFillBackground(true);
    }
    void setColour(QRgb colour)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(colour));
        setPalette(pal);
        this->colour = colour;
    }
    QRgb colour = kBlue;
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

QImage ownPixels(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int luma(QRgb p)
{
    return (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
}

qreal ratio()
{
    return qApp->devicePixelRatio();
}

// The X server's pixel at a logical coordinate.
QString devicePixel(qreal logical)
{
    return QString::number(int(std::floor(logical * ratio())));
}

void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void clickAt(const QPointF &global)
{
    xdotool({"mousemove", devicePixel(global.x()), devicePixel(global.y()), "click", "1"});
}

// A left-button drag from `from` by `dy` pixels down, with the X server's real pointer.
void dragAt(const QPointF &from, int dy)
{
    const QString x = devicePixel(from.x());
    xdotool({"mousemove", x, devicePixel(from.y()), "mousedown", "1"});
    xdotool({"mousemove", x, devicePixel(from.y() + dy / 2)});
    xdotool({"mousemove", x, devicePixel(from.y() + dy), "mouseup", "1"});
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

    // Over white, white text shows by its outline: every stroke is bordered by near-black that
    // the colour key keeps, and nothing else of the window is drawn.
    void outlinedCaptionReadsOverWhite()
    {
        below.setColour(kWhite);
        caption.setCaptionText(QStringLiteral("가나다 자막\nCaption"));
        caption.setCaptionOutline(false);
        caption.rebuildMask();
        const QImage plain = ownPixels(caption);
        caption.setCaptionOutline(true);
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption, kWhite), 5000);
        const QImage own = ownPixels(caption);
        const QImage screen = screenArea(caption.frameGeometry());
        // In device pixels, as the images are.
        const int width = int(std::lround(caption.lblCaption()->outlineWidth() * ratio()));
        const int near = int(std::lround(3 * ratio()));

        int text = 0, outline = 0;
        const auto drawn = [&](int x, int y) {
            return own.rect().contains(x, y) && (own.pixel(x, y) & 0xffffff) != 0;
        };
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                QVERIFY2((screen.pixel(x, y) & 0xffffff) != 0, "a pure black pixel is drawn");
                if (!drawn(x, y))
                    continue;
                const QRgb p = own.pixel(x, y);
                if (luma(p) > 128) {
                    // Text: the see-through background is at least 2 pixels away on each side.
                    ++text;
                    for (const QPoint d : {QPoint(1, 0), QPoint(2, 0), QPoint(-1, 0), QPoint(-2, 0),
                                           QPoint(0, 1), QPoint(0, 2), QPoint(0, -1), QPoint(0, -2),
                                           QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)})
                        QVERIFY2(drawn(x + d.x(), y + d.y()), qPrintable(QString("text at %1,%2 touches the background").arg(x).arg(y)));
                    // Laid out as without the outline, the outline's width lower: fully inked
                    // pixels are the same.
                    if (y >= width && luma(plain.pixel(x, y - width)) == 255)
                        QCOMPARE(p, plain.pixel(x, y - width));
                } else {
                    ++outline;
                    QVERIFY2(qRed(p) <= 16 || (y >= width && luma(plain.pixel(x, y - width)) > 0),
                             "an outline pixel is lighter than the outline colour away from the text");
                }
                // Nothing but the text and its outline: within 3 pixels of a stroke.
                bool nearText = false;
                for (int dy = -near; dy <= near && !nearText; ++dy)
                    for (int dx = -near; dx <= near && !nearText; ++dx)
                        nearText = plain.rect().contains(x + dx, y + dy - width)
                            && (plain.pixel(x + dx, y + dy - width) & 0xffffff) != 0;
                QVERIFY2(nearText, qPrintable(QString("%1,%2 is drawn away from the text").arg(x).arg(y)));
            }
        }
        QVERIFY2(text > 300 && outline > text, qPrintable(QString("%1 text, %2 outline").arg(text).arg(outline)));
        // The mask is the outlined rendering's, pixel for pixel.
        QVERIFY(caption.shownPixels() == nonBlackRegion(own));
    }

    // Without the outline the label draws exactly as a plain label; the shadow, when asked for,
    // adds to the outline down and to the right only.
    void outlineOffDrawsAsAPlainLabelAndShadowFallsDownRight()
    {
        caption.setCaptionText(QStringLiteral("그림자 자막\nShadow"));
        caption.setCaptionOutline(false);
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        plain.setWordWrap(true);
        plain.setAutoFillBackground(true);
        plain.setPalette(caption.lblCaption()->palette());
        plain.setFont(caption.captionFont());
        plain.setText(caption.captionText());
        plain.resize(caption.lblCaption()->size());
        QCOMPARE(ownPixels(*caption.lblCaption()), ownPixels(plain));

        caption.setCaptionOutline(true);
        caption.rebuildMask();
        const QRect outlined = caption.shownRegion().boundingRect();
        caption.setCaptionShadow(true);
        caption.rebuildMask();
        const QRect shadowed = caption.shownRegion().boundingRect();
        const int width = caption.lblCaption()->outlineWidth();
        QCOMPARE(shadowed, outlined.adjusted(0, 0, width, width));
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption, below.colour), 5000);
        caption.setCaptionShadow(false);
    }

    void outlineGrowsWithTheFont_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("width");
        QTest::newRow("designed 29 px") << 29 << 2;
        QTest::newRow("20 points at 96 dpi") << 27 << 2;
        QTest::newRow("twice the size") << 58 << 4;
        QTest::newRow("small") << 12 << 1;
        QTest::newRow("tiny") << 3 << 1;
    }

    void outlineGrowsWithTheFont()
    {
        QFETCH(int, pixels);
        QFETCH(int, width);
        QFont font = caption.captionFont();
        font.setPixelSize(pixels);
        caption.setCaptionFont(font);
        QCOMPARE(caption.lblCaption()->outlineWidth(), width);
        caption.setCaptionFontSize(CaptionSettings{}.FontSize);
    }

    void pressBesideTheTextDragsTheCaption_data()
    {
        QTest::addColumn<bool>("outline");
        QTest::newRow("outline on") << true;
        QTest::newRow("outline off") << false;
    }

    // With the real pointer: a press 3 pixels beside a stroke, where the window below shows
    // through, drags the caption; 20 pixels away it reaches the window below.
    void pressBesideTheTextDragsTheCaption()
    {
        QFETCH(bool, outline);
        below.setColour(kBlue);
        caption.setGeometry(150, 250, 780, 133);
        caption.setCaptionOutline(outline);
        caption.setCaptionText(QStringLiteral("가나다 자막"));
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(caption), 5000);
        const QImage own = ownPixels(caption);
        const QRect line = caption.lblCaption()->textLines().value(0);
        QVERIFY(!line.isEmpty());
        // The rightmost ink of the line, at its middle height, in the window's device pixels.
        const qreal r = ratio();
        const int y = int(line.center().y() * r);
        const int left = int(line.left() * r);
        int right = int((line.right() + 4) * r);
        while (right > left && (own.pixel(right, y) & 0xffffff) == 0)
            --right;
        int stroke = right;
        if (outline) // the outline's edge: the text stroke lies inside it
            while (stroke > left && luma(own.pixel(stroke, y)) < 128)
                --stroke;
        const QPointF beside(stroke / r + 3, (y + 0.5) / r);
        const QPointF away(stroke / r + 20, (y + 0.5) / r);
        QCOMPARE(own.pixel(int(away.x() * r), y) & 0xffffff, 0u);

        below.presses.clear();
        captionPresses.presses = 0;
        const QRect before = caption.frameGeometry();
        dragAt(caption.mapToGlobal(beside), -30);
        QTRY_COMPARE(caption.frameGeometry(), before.translated(0, -30));
        QVERIFY(below.presses.isEmpty());

        clickAt(caption.mapToGlobal(away));
        QTRY_COMPARE(below.presses.size(), 1);
        QCOMPARE(caption.frameGeometry(), before.translated(0, -30));
        caption.setCaptionOutline(true);
    }

private:
    Below below;
    Tfrmorbikcaption caption;
    PressCounter captionPresses;
};

QTEST_MAIN(ColourKeyTest)
#include "tst_colourkey.moc"
