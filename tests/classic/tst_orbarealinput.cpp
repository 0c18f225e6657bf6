// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under a real X server (Xvfb), driven by real pointer and key input from
// xdotool: the wheel where the window's controls hand it on, dragging by the title bar with the
// caption window following, resizing by the frame, quick clicks that move nothing, the video
// menu at the pointer, a shortcut on the focused video, and the caption window and bars kept
// above the main window and going with it. Run once without a window manager (the window moves
// itself) and once with openbox (ORB_TEST_WINDOW_MANAGER=openbox: the window manager moves it),
// which also maximises, minimises, restores and takes the window into full screen and back.
#include "PlayListBox.h"
#include "CommandRecorder.h"
#include "Controls.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"

#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace {

// Runs xdotool with the arguments; the window's event loop handles the input afterwards.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QStringList at(const QPoint &global)
{
    return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLatin1(process.readAllStandardOutput());
}

// The top-level windows from the top of the stack down, as the X server stacks them: the
// window manager's list when one runs (its frames hold the windows), else the root's children.
QList<WId> stackingFromTheTop(bool withManager)
{
    QList<WId> ids;
    if (withManager) {
        const QString list = output("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
        for (const QString &id : list.split(',', Qt::SkipEmptyParts))
            ids.prepend(id.trimmed().toULongLong(nullptr, 16));
        return ids;
    }
    static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString &line : output("xwininfo", {"-root", "-children"}).split('\n')) {
        if (const QRegularExpressionMatch m = child.match(line); m.hasMatch())
            ids << m.captured(1).toULongLong(nullptr, 16);
    }
    return ids;
}

bool stackedAbove(const QWidget &upper, const QWidget &lower, bool withManager)
{
    const QList<WId> stack = stackingFromTheTop(withManager);
    const qsizetype up = stack.indexOf(upper.winId()), down = stack.indexOf(lower.winId());
    return up >= 0 && down >= 0 && up < down;
}

// The window manager keeps the window above the normal ones.
bool keptAbove(const QWidget &window)
{
    return output("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"})
        .contains("_NET_WM_STATE_ABOVE");
}

bool mapped(const QWidget &window)
{
    return output("xwininfo", {"-id", QString::number(window.winId())}).contains("IsViewable");
}

} // namespace

class OrbaRealInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        // The window manager, when the run has one, was started before this program
        // (tests/support/with-window-manager.sh): a window manager that comes up after the
        // program has connected does not always take on the program's first window.
        m_withManager = !qEnvironmentVariableIsEmpty("ORB_TEST_WINDOW_MANAGER");
        if (m_withManager)
            QVERIFY2(windowManagerRuns(), "no window manager runs on this display");
    }

    void init()
    {
        m_window = std::make_unique<TfrmORBA>();
        m_window->setPlayerControl(new QWidget);
        m_commands.listenTo(m_window.get());
        QStringList entries;
        for (int i = 0; i < 100; ++i)
            entries << QStringLiteral("/v/film %1.avi").arg(i);
        m_model = new QStringListModel(entries, m_window.get());
        named<PlayListBox>(*m_window, "lstboxPlayList")->setModel(m_model);
        m_window->FormCreate(40, 30, false);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), 20000));
        QTRY_COMPARE(m_window->pos(), QPoint(40, 30));
        m_commands.clear();
    }

    void cleanup()
    {
        m_window.reset();
        m_commands.clear();
    }

    void wheelTurnsTheCaptionFontWhereNoControlTakesIt()
    {
        TfrmORBA &w = *m_window;
        QVERIFY(xdotool(at(named<QLabel>(w, "Image1")->mapToGlobal(QPoint(40, 40))) << "click" << "4"));
        QTRY_COMPARE(m_commands.calls(), QStringList{"CaptionFontLarger"});
        QVERIFY(xdotool(at(named<StatusBarPanel>(w, "panelStatus")->mapToGlobal(QPoint(150, 40))) << "click" << "5"));
        QTRY_COMPARE(m_commands.calls(), QStringList({"CaptionFontLarger", "CaptionFontSmaller"}));
        QVERIFY(xdotool(at(named<QWidget>(w, "panelTitleBar")->mapToGlobal(QPoint(400, 12))) << "click" << "4"));
        QTRY_COMPARE(m_commands.calls().size(), 3);
        // A list longer than its box scrolls with it instead.
        QVERIFY(xdotool(at(named<PlayListBox>(w, "lstboxPlayList")->viewport()->mapToGlobal(QPoint(40, 40))) << "click" << "5"));
        QTest::qWait(200);
        QCOMPARE(m_commands.calls().size(), 3);
    }

    void titleBarDragMovesWindowAndCaption()
    {
        TfrmORBA &w = *m_window;
        TfrmCaption caption(w, *named<QWidget>(w, "panelTitleBar"), *named<QWidget>(w, "panelMP"));
        connect(&w, &TfrmORBA::layoutChanged, &caption, &TfrmCaption::FormResize);
        caption.FormResize();
        const QPoint offset = caption.pos() - w.pos();
        const QPoint grip = named<QWidget>(w, "panelTitleBar")->mapToGlobal(QPoint(300, 12));
        // At a hand's pace: a window manager takes the drag over only once the window asks it to.
        QVERIFY(xdotool(at(grip) << "mousedown" << "1"));
        QTest::qWait(100);
        QVERIFY(xdotool(at(grip + QPoint(20, 10))));
        QTest::qWait(200);
        QVERIFY(xdotool(at(grip + QPoint(60, 45))));
        QTest::qWait(200);
        QVERIFY(xdotool({"mouseup", "1"}));
        QTRY_COMPARE(w.pos(), QPoint(100, 75));
        QTRY_COMPARE(caption.pos() - w.pos(), offset);
    }

    void frameDragResizes()
    {
        TfrmORBA &w = *m_window;
        const QPoint edge = w.mapToGlobal(QPoint(w.width() - 2, w.height() - 2));
        QVERIFY(xdotool(at(edge) << "mousedown" << "1"));
        QTest::qWait(100);
        QVERIFY(xdotool(at(edge + QPoint(10, 5))));
        QTest::qWait(200);
        QVERIFY(xdotool(at(edge + QPoint(100, 50))));
        QTest::qWait(200);
        QVERIFY(xdotool({"mouseup", "1"}));
        QTRY_COMPARE(w.size(), QSize(860, 539));
        QCOMPARE(w.pos(), QPoint(40, 30));
        QTRY_COMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(174, 28, 860 - 183, 539 - 86));
    }

    void quickClickMovesNothing_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("title bar") << "title bar";
        QTest::newRow("bare surface") << "bare surface";
        QTest::newRow("sizing frame") << "sizing frame";
    }
    void quickClickMovesNothing()
    {
        // A tap: press and release with no pause, then the pointer goes on with no button held.
        // The window stays where it is, and takes the keys.
        QFETCH(QString, part);
        TfrmORBA &w = *m_window;
        const QRect before = w.geometry();
        const QPoint point = part == "title bar" ? named<QWidget>(w, "panelTitleBar")->mapToGlobal(QPoint(300, 12))
            : part == "bare surface"             ? w.mapToGlobal(QPoint(4 + 171, 4 + 100))
                                                 : w.mapToGlobal(QPoint(w.width() - 2, 200));
        QVERIFY(xdotool(at(point) << "click" << "1"));
        QTest::qWait(200);
        QVERIFY(xdotool(at(point + QPoint(150, 90))));
        QTest::qWait(300);
        QVERIFY(xdotool(at(point + QPoint(40, 160))));
        QTest::qWait(300);
        QCOMPARE(w.geometry(), before);
        QVERIFY(xdotool({"key", "alt+c"}));  // the Caption button's accelerator
        QTRY_COMPARE(m_commands.calls(), QStringList{"ToggleCaptions"});
        QCOMPARE(w.geometry(), before);
    }

    void captionStaysAboveThroughShowsAndClicks()
    {
        TfrmORBA &w = *m_window;
        TfrmCaption caption(w, *named<QWidget>(w, "panelTitleBar"), *named<QWidget>(w, "panelMP"));
        caption.FormResize();
        caption.show();
        QTRY_VERIFY(mapped(caption));
        // Each new stream hides and shows the caption window; clicks on the video and the list
        // raise the main window.
        for (int stream = 0; stream < 12; ++stream) {
            caption.hide();
            caption.show();
            QTest::qWait(40 + 10 * (stream % 4));
            QVERIFY(xdotool(at(named<QLabel>(w, "Image1")->mapToGlobal(QPoint(200, 60))) << "click" << "1"));
            QVERIFY(xdotool(at(named<PlayListBox>(w, "lstboxPlayList")->viewport()->mapToGlobal(QPoint(40, 30))) << "click" << "1"));
            if (m_withManager)
                QTRY_VERIFY2(keptAbove(caption), qPrintable(QStringLiteral("after stream %1").arg(stream)));
            QTRY_VERIFY2(stackedAbove(caption, w, m_withManager), qPrintable(QStringLiteral("after stream %1").arg(stream)));
        }
    }

    void floatingWindowsGoWithTheMinimisedWindow()
    {
        TfrmORBA &w = *m_window;
        TfrmCaption caption(w, *named<QWidget>(w, "panelTitleBar"), *named<QWidget>(w, "panelMP"));
        TfrmOvrStatus bar(w, w.commandHandler());
        w.setOverlayStatus(&bar);
        caption.FormResize();
        caption.show();
        bar.show();
        QTRY_VERIFY(mapped(caption) && mapped(bar));
        QVERIFY(xdotool(at(named<QToolButton>(w, "btnMinWindow")->mapToGlobal(QPoint(8, 8))) << "click" << "1"));
        if (!m_withManager) {
            // Nothing minimises without a window manager: the main window stays, and they with it.
            QTest::qWait(500);
            QVERIFY(mapped(w) && mapped(caption) && mapped(bar));
            return;
        }
        QTRY_VERIFY(!mapped(w));
        QTRY_VERIFY(!mapped(caption) && !mapped(bar));
        // A new stream shows the caption window meanwhile: it waits for the main window.
        caption.hide();
        caption.show();
        QVERIFY(caption.isShown());
        QTest::qWait(300);
        QVERIFY(!mapped(caption));

        QVERIFY(xdotool({"windowactivate", QString::number(w.winId())}));
        QTRY_VERIFY(mapped(w));
        QTRY_VERIFY(mapped(caption) && mapped(bar));
        QTRY_VERIFY(keptAbove(caption) && keptAbove(bar));
        QTRY_VERIFY(stackedAbove(caption, w, true) && stackedAbove(bar, w, true));
    }

    void videoMenuAndShortcutsOnTheVideo()
    {
        TfrmORBA &w = *m_window;
        named<QWidget>(w, "MP")->show();
        const QPoint pointer = named<QWidget>(w, "MP")->mapToGlobal(QPoint(60, 50));
        QVERIFY(xdotool(at(pointer) << "click" << "3"));
        QTRY_VERIFY(named<QMenu>(w, "PopupMenu2")->isVisible());
        QCOMPARE(named<QMenu>(w, "PopupMenu2")->pos(), pointer - QPoint(4, 4));
        QVERIFY(xdotool({"key", "Escape"}));
        QTRY_VERIFY(!named<QMenu>(w, "PopupMenu2")->isVisible());

        // A click gives the video the focus; its menu's keys then act.
        QVERIFY(xdotool(at(pointer) << "click" << "1"));
        QTRY_VERIFY(named<QWidget>(w, "MP")->hasFocus());
        QVERIFY(xdotool({"key", "F8", "plus", "F5"}));
        QTRY_COMPARE(m_commands.calls(), QStringList({"CaptionSyncLater", "CaptionLayoutPlus", "PlayOrResume"}));
    }

    void maximiseAndRestoreByTheWindowManager()
    {
        if (!m_withManager)
            QSKIP("needs a window manager");
        TfrmORBA &w = *m_window;
        const QRect screen = w.screen()->availableGeometry();
        QToolButton *maximise = named<QToolButton>(w, "btnMaxWindow");
        QVERIFY(xdotool(at(maximise->mapToGlobal(QPoint(8, 8))) << "click" << "1"));
        QTRY_COMPARE(w.geometry(), screen);
        QCOMPARE(maximise->text(), QString("2"));
        QTRY_COMPARE(named<QWidget>(w, "panelTitleBar")->width(), screen.width() - 1);
        QVERIFY(xdotool(at(maximise->mapToGlobal(QPoint(8, 8))) << "click" << "1"));
        QTRY_COMPARE(w.geometry(), QRect(40, 30, 760, 489));
        QCOMPARE(maximise->text(), QString("1"));
        QTRY_COMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(174, 28, 577, 403));
    }

    void fullScreenWithItsBarsByTheWindowManager()
    {
        if (!m_withManager)
            QSKIP("needs a window manager");
        TfrmORBA &w = *m_window;
        TfrmOvrTitle title(w, w.commandHandler());
        w.setOverlayTitle(&title);
        TfrmOvrStatus status(w, w.commandHandler());
        w.setOverlayStatus(&status);
        const QRect screen = w.screen()->availableGeometry();
        QVERIFY(xdotool(at(named<QToolButton>(w, "btnFull")->mapToGlobal(QPoint(10, 8))) << "click" << "1"));
        QTRY_COMPARE(w.geometry(), screen);
        QTRY_COMPARE(named<QWidget>(w, "panelMP")->geometry(), QRect(QPoint(0, 0), screen.size()));
        QVERIFY(title.isHidden());

        // The pointer at the top of the video brings both bars, in the middle takes them away.
        QVERIFY(xdotool(at(screen.topLeft() + QPoint(300, 5))));
        QTRY_VERIFY(title.isVisible() && status.isVisible());
        QTRY_COMPARE(title.geometry(), QRect(screen.x(), screen.y(), screen.width(), 26));
        QVERIFY(xdotool(at(screen.center())));
        QTRY_VERIFY(title.isHidden() && status.isHidden());
        QVERIFY(xdotool(at(screen.bottomLeft() + QPoint(300, -20))));
        QTRY_VERIFY(title.isVisible() && status.isVisible());
        QTRY_COMPARE(status.geometry(), QRect(screen.x(), screen.bottom() - 47, screen.width(), 48));

        QVERIFY(xdotool(at(screen.topLeft() + QPoint(300, 5))));
        QTRY_VERIFY(title.isVisible());
        QVERIFY(xdotool(at(named<QToolButton>(title, "btnList")->mapToGlobal(QPoint(10, 8))) << "click" << "1"));
        QTRY_VERIFY(!w.fullScreenFlag());
        QTRY_COMPARE(w.geometry(), QRect(40, 30, 760, 489));
        QTRY_VERIFY(title.isHidden() && status.isHidden());
        QVERIFY(named<QWidget>(w, "panelTitleBar")->isVisible() && named<QWidget>(w, "panelList")->isVisible() && named<StatusBarPanel>(w, "panelStatus")->isVisible());
    }

private:
    static bool windowManagerRuns()
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
        return xprop.waitForFinished() && xprop.readAllStandardOutput().contains("window id");
    }

    bool m_withManager = false;
    std::unique_ptr<TfrmORBA> m_window;
    QStringListModel *m_model = nullptr;
    CommandRecorder m_commands;
};

QTEST_MAIN(OrbaRealInputTest)
#include "tst_orbarealinput.moc"
