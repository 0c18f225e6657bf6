// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs of the video area as both programs take them: the wheel counted in notches, the
// player-input filter (pointer, "+"/"-", wheel, the context menu left to the program), and the
// local paths of files dropped from the desktop.
#include "DroppedPaths.h"
#include "PlayerInputFilter.h"
#include "WheelNotches.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

namespace {

// Writes down the events that reach it.
class Target : public QWidget {
public:
    // Takes a parent, so targets can be nested and events a child ignores can travel upwards.
    explicit Target(QWidget *parent = nullptr) : QWidget(parent) {}
    QStringList reached;

protected:
    // An event filter runs before event(), so whatever the filter takes is missing from the list.
    // Passing on to QWidget keeps the usual handling, in which an ignored key goes to the parent.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: reached << "press"; break;
        case QEvent::MouseMove: reached << "move"; break;
        case QEvent::ContextMenu: reached << "context"; break;
        case QEvent::KeyPress: reached << "key " + static_cast<QKeyEvent *>(event)->text(); break;
        case QEvent::Wheel: reached << "wheel"; break;
        default: break;
        }
        return QWidget::event(event);
    }
};

// A window with the player and another control in it: the window watched for keys and the
// wheel, the player for everything; the commands asked for are kept. Shown.
struct WatchedPlayer {
    Target window;
    Target *player = new Target(&window);
    Target *control = new Target(&window);
    PlayerInputFilter filter;
    QList<Command> commands;

    WatchedPlayer()
    {
        filter.watch(&window, PlayerInputFilter::Keys | PlayerInputFilter::Wheel);
        filter.watch(player, PlayerInputFilter::Everything);
        QObject::connect(&filter, &PlayerInputFilter::commandRequested, &window, [this](Command c) { commands << c; });
        window.show();
    }
};

// The angle is in Qt's unit of eighths of a degree, where 120 is one notch of a common mouse
// wheel; positive turns away from the user.
void turnWheel(QWidget *widget, int angle)
{
    const QPointF pos(5, 5);
    QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Sent as its own event, because a simulated right press does not bring a context menu event with
// it.
void openMenu(QWidget *widget)
{
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &menu);
}

} // namespace

class ShellInputTest : public QObject {
    Q_OBJECT

private slots:
    void wheelNotches_data()
    {
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<QList<int>>("notches");
        QTest::newRow("one notch each way") << QList<int>{120, -120} << QList<int>{1, -1};
        QTest::newRow("two notches at once") << QList<int>{-240} << QList<int>{-2};
        // 60 and 90 are short of a notch, 120 completes one and leaves nothing, and the last 60
        // starts again from zero.
        QTest::newRow("half notches add up") << QList<int>{60, 30, 30, 60} << QList<int>{0, 0, 1, 0};
        // 200 gives one notch with 80 left over; 80 + 40 = 120 gives the next.
        QTest::newRow("the rest carries on") << QList<int>{200, 40} << QList<int>{1, 1};
        // Turning back drops the 90 gathered so far, so -90 - 30 = -120 is a full notch. Were it
        // kept, the sum would be only -30 and no notch would count.
        QTest::newRow("a turn back starts over") << QList<int>{90, -90, -30} << QList<int>{0, 0, -1};
    }

    void wheelNotches()
    {
        QFETCH(QList<int>, angles);
        QFETCH(QList<int>, notches);
        // One counter serves the whole row, since the rest has to survive from one turn to the
        // next.
        WheelNotches wheel;
        QList<int> counted;
        for (int angle : angles)
            counted << wheel.turn(angle);
        QCOMPARE(counted, notches);
    }

    void filterTakesWhatItWatchesFor()
    {
        Target parent;
        auto *player = new Target(&parent);
        auto *logo = new Target(&parent);
        PlayerInputFilter filter;
        filter.watch(player, PlayerInputFilter::Everything);
        filter.watch(logo, PlayerInputFilter::Moves);
        // Without mouse tracking a widget gets moves only while a button is held, so watching for
        // moves has to switch it on.
        QVERIFY(logo->hasMouseTracking());
        QList<Command> commands;
        connect(&filter, &PlayerInputFilter::commandRequested, this, [&](Command c) { commands << c; });
        QList<PointerInput> moved, pressed;
        connect(&filter, &PlayerInputFilter::pointerMoved, this, [&](const PointerInput &i) { moved << i; });
        connect(&filter, &PlayerInputFilter::pointerPressed, this, [&](const PointerInput &i) { pressed << i; });
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        // The player: pointer told and passed on, the menu left to the program, "+"/"-" and
        // the wheel taken.
        QTest::mousePress(player, Qt::RightButton, {}, QPoint(3, 4));
        QCOMPARE(pressed.count(), 1);
        const PointerInput press = pressed.at(0);
        QCOMPARE(press.source, player);
        QCOMPARE(press.pos, QPoint(3, 4));
        QCOMPARE(press.button, Qt::RightButton);
        QVERIFY(press.buttons & Qt::RightButton);
        openMenu(player);
        QTest::keyClicks(player, "+-a");
        turnWheel(player, 120);
        turnWheel(player, -240);
        // The press was passed on and so was "a". The menu event, "+", "-" and both wheel turns
        // are absent, which shows that the filter took them.
        QCOMPARE(player->reached, QStringList({"press", "key a"}));
        // "+" and "-" change the caption layout. The wheel changes the font: 120 is one step
        // larger, and -240 is two steps smaller, sent as two commands.
        QCOMPARE(commands, QList<Command>({Command::CaptionLayoutPlus, Command::CaptionLayoutMinus,
                                           Command::CaptionFontLarger, Command::CaptionFontSmaller,
                                           Command::CaptionFontSmaller}));

        // The logo: moves only.
        commands.clear();
        QTest::mouseMove(logo, QPoint(7, 8));
        // The simulated move may arrive only once the event loop runs, so the test waits for it.
        QTRY_COMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).source, logo);
        QTest::mousePress(logo, Qt::RightButton, {}, QPoint(3, 4));
        openMenu(logo);
        QTest::keyClicks(logo, "+");
        // Still just the player's press: one on the logo is not reported, as only its moves are
        // watched.
        QCOMPARE(pressed.count(), 1);
        QVERIFY(logo->reached.contains("context") && logo->reached.contains("key +"));
        QVERIFY(commands.isEmpty());

        // Unwatched, the player is left alone.
        filter.unwatch(player);
        QTest::keyClicks(player, "+");
        QVERIFY(commands.isEmpty());
    }

    void keysAndWheelPassedOnToAWatchedParentCountOnce()
    {
        WatchedPlayer watched;
        Target &window = watched.window;
        Target *player = watched.player;
        Target *control = watched.control;  // takes neither the wheel nor "+"
        QList<Command> &commands = watched.commands;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One notch count for every watched widget: half a notch on the player, half on the
        // window (a wheel event sent to a control is not passed on as the window system's is).
        turnWheel(player, 60);
        turnWheel(&window, 60);
        // A key the control does not take goes on to the window.
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFocus();
        QTest::keyClicks(control, "-");
        QCOMPARE(commands, QList<Command>({Command::CaptionFontLarger, Command::CaptionLayoutMinus}));
        QCOMPARE(control->reached, QStringList{"key -"});
        QVERIFY(window.reached.isEmpty());
    }

    // The keys every player has, and the double-click for full screen; the arrows a control of
    // the window passed on stay its own.
    void playerKeysAndTheDoubleClick()
    {
        WatchedPlayer watched;
        Target &window = watched.window;
        Target *player = watched.player;
        Target *control = watched.control;
        QList<Command> &commands = watched.commands;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        player->setFocusPolicy(Qt::StrongFocus);
        player->setFocus();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(player, key);
        QTest::keyClick(player, Qt::Key_Left, Qt::ControlModifier);  // not the player's
        QTest::mouseDClick(player, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(player, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(commands, QList<Command>({Command::TogglePause, Command::SeekBackward, Command::SeekForward,
                                           Command::VolumeStepUp, Command::VolumeStepDown,
                                           Command::ToggleFullScreen}));
        commands.clear();
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Up);
        QVERIFY(commands.isEmpty());
    }

    void droppedPaths_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("local files in order")
            << QList<QUrl>{QUrl::fromLocalFile("/films/b.avi"), QUrl::fromLocalFile("/films/노래 1.mp3")}
            << QStringList{"/films/b.avi", "/films/노래 1.mp3"};
        QTest::newRow("web addresses left out")
            << QList<QUrl>{QUrl("https://example.org/clip.avi"), QUrl::fromLocalFile("/films/a.avi")}
            << QStringList{"/films/a.avi"};
        // The bytes C7 D1 are not valid UTF-8. Each is kept as the code unit 0xDC00 plus the byte,
        // so 0xC7 becomes 0xDCC7, and no byte of the name is lost.
        QTest::newRow("a name that is no UTF-8") << QList<QUrl>{QUrl("file:///films/%C7%D1.wav")}
                                                 << QStringList{QStringLiteral("/films/") + QChar(0xDCC7)
                                                                + QChar(0xDCD1) + QStringLiteral(".wav")};
        QTest::newRow("no URLs") << QList<QUrl>{} << QStringList{};
    }

    void droppedPaths()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, paths);
        QMimeData data;
        // The text looks like a path on purpose: without URLs it must not be taken for a dropped
        // file.
        if (urls.isEmpty())
            data.setText("/films/a.avi");
        else
            data.setUrls(urls);
        // The leading :: is needed because the test of the same name hides the free function.
        QCOMPARE(::droppedPaths(&data), paths);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that the flag checked afterwards can only come from acceptLocalFiles.
        // It has to stay off when there is no local file.
        enter.setAccepted(false);
        acceptLocalFiles(&enter);
        QCOMPARE(enter.isAccepted(), !paths.isEmpty());
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        // Returns the paths and settles the event in one call; a drop without local files stays
        // unaccepted.
        QCOMPARE(takeDroppedPaths(&drop), paths);
        QCOMPARE(drop.isAccepted(), !paths.isEmpty());
        // An event may come without data, and that counts as no files.
        QCOMPARE(::droppedPaths(nullptr), QStringList());
    }
};

QTEST_MAIN(ShellInputTest)
#include "tst_shellinput.moc"
