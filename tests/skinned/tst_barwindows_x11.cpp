// SPDX-License-Identifier: GPL-3.0-or-later
// orbik's bar windows on a real X server (Xvfb): over a coloured window each shows its skin,
// buttons, bars and texts and lets the window below show through its black; a click on a
// button's picture is the button's, and so is a click on the black beside it, which reaches
// the program's own window below and is handed back to the bar.
#include "ColourKeyScreen.h"
#include "Skins.h"
#include "UnitORBIKctrl.h"
#include "UnitORBIKlist.h"
#include "UnitORBIKtitle.h"

#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

const QRgb kBlue = qRgb(0, 0, 255);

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
    void mousePressEvent(QMouseEvent *e) override { presses.append(e->globalPosition().toPoint()); }
};

void pointerTo(const QPoint &global, bool click = true)
{
    QStringList arguments{"mousemove", QString::number(global.x()), QString::number(global.y())};
    if (click)
        arguments << "click" << "1";
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void clickAt(const QPoint &global)
{
    pointerTo(global);
}

// A point of the button's picture (in window coordinates) with drawn pixels all round it, and
// one of the button's black beside the picture.
struct ButtonPoints {
    QPoint picture, black;
};

ButtonPoints pointsOf(QWidget &window, const QToolButton &button)
{
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto drawn = [&](int x, int y) { return (own.pixel(x, y) & 0xffffff) != 0; };
    ButtonPoints points;
    const QRect r = button.geometry();
    for (int y = r.top() + 1; y < r.bottom() && points.picture.isNull(); ++y)
        for (int x = r.left() + 1; x < r.right() && points.picture.isNull(); ++x)
            if (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1) && drawn(x, y))
                points.picture = QPoint(x, y);
    if (!drawn(r.left() + 1, r.top() + 1))
        points.black = r.topLeft() + QPoint(1, 1);
    return points;
}

} // namespace

class BarWindowsX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        below.setGeometry(50, 50, 1000, 600);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));
        const SkinRead skin = readSkin(QStringLiteral(ORB_DATA_DIR "/orbik_skins"), kStartUpOrder);
        QVERIFY2(skin.errors.isEmpty(), qPrintable(skin.errors.join(u'\n')));
        ctrl.setSkin(skin.images);
        title.setSkin(skin.images);
        list.setSkin(skin.images);
        title.setFileName(QStringLiteral("/films/first.avi"));
        title.setMessage(QStringLiteral("재생"));
        ctrl.setTime(QStringLiteral("Time: 0.50/1.00"));
        title.move(100, 80);
        list.move(100, 140);
        list.resize(list.width(), 300);
        ctrl.move(100, 500);
        for (QWidget *w : windows()) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
    }

    void blackIsSeeThroughAndTheRestIsDrawn()
    {
        for (QWidget *w : windows())
            QTRY_VERIFY2_WITH_TIMEOUT(screenShowsColourKeyed(*w), qPrintable(w->objectName()), 5000);
    }

    void clicksOnAPictureAreTheButtonsAndOnBlackTheWindowBelows()
    {
        // The control bar without its skin: its buttons stand on the see-through black.
        ctrl.setSkin(SkinImages{});
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsColourKeyed(ctrl), 5000);
        for (QToolButton *button : ctrl.findChildren<QToolButton *>()) {
            const ButtonPoints points = pointsOf(ctrl, *button);
            QVERIFY2(!points.picture.isNull(), qPrintable(button->objectName()));
            QVERIFY2(!points.black.isNull(), qPrintable(button->objectName()));
            asked.clear();
            below.presses.clear();
            clickAt(ctrl.mapToGlobal(points.picture));
            QTRY_COMPARE(asked.size(), 1);
            QVERIFY(below.presses.isEmpty());
            // Under the pointer a button lights up whole and takes clicks anywhere on it; once
            // the pointer has left, its black is see-through again.
            pointerTo(below.mapToGlobal(QPoint(5, 5)), false);
            QTRY_COMPARE(screenArea(QRect(ctrl.mapToGlobal(points.black), QSize(1, 1))).pixel(0, 0), kBlue);
            // The window below is the program's own: a click through the black is the bar's
            // all the same, the button's there.
            clickAt(ctrl.mapToGlobal(points.black));
            QTRY_COMPARE(asked.size(), 2);
            QVERIFY(below.presses.isEmpty());
        }
        // Beside the bar the window below has the click.
        clickAt(ctrl.mapToGlobal(QPoint(ctrl.width() + 5, 5)));
        QTRY_COMPARE(below.presses.size(), 1);
    }

    // The bars never take the focus from the video window; their hints show all the same.
    void aButtonsHintShowsUnderThePointer()
    {
        QVERIFY(!title.isActiveWindow());
        QToolButton *skin = title.findChild<QToolButton *>(QStringLiteral("btnSkin"));
        const ButtonPoints points = pointsOf(title, *skin);
        pointerTo(title.mapToGlobal(points.picture), false);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        QCOMPARE(QToolTip::text(), QStringLiteral("Skin Change"));
        pointerTo(below.mapToGlobal(QPoint(5, 5)), false);
    }

private:
    QList<QWidget *> windows() { return {&ctrl, &title, &list}; }

    QList<Command> asked;
    CommandHandler record = [this](Command command) { asked << command; };
    Below below;
    Tfrmorbikctrl ctrl{record};
    Tfrmorbiktitle title{record};
    Tfrmorbiklist list{record};
};

QTEST_MAIN(BarWindowsX11Test)
#include "tst_barwindows_x11.moc"
