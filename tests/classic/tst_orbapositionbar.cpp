// SPDX-License-Identifier: GPL-3.0-or-later
// The position bar's feedback loop: each tick moves the position bar, and the bar's change
// handler is SeekTo, so every tick of normal playback asks for a seek to where the film already
// is. Only the 3-second rule keeps that from seeking; a user's drag of the bar does seek. orba's
// real window, view and operations, over a scripted player whose time the test moves.
#include "ClassicPlaybackView.h"
#include "ClassicTraits.h"
#include "Controls.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "ScriptedPlayer.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "orbaUnit2.h"
#include "orbaUnit3.h"
#include "orbaUnit4.h"

#include <QSlider>
#include <QTest>

class OrbaPositionBarTest : public QObject {
    Q_OBJECT

private slots:
    void positionBarFeedbackLoop_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("main window's bar") << false;
        QTest::newRow("overlay status bar in full-screen mode") << true;
    }

    void positionBarFeedbackLoop()
    {
        QFETCH(bool, fullScreen);
        TfrmORBA main;
        main.setPlayerControl(new QWidget);
        TfrmCaption caption(main, *main.titleBarPanel(), *main.videoPanel());
        TfrmOvrTitle title(main, main.commandHandler());
        main.setOverlayTitle(&title);
        TfrmOvrStatus status(main, main.commandHandler());
        main.setOverlayStatus(&status);
        ScriptedPlayer player;
        PlayList list;
        ClassicPlaybackView view(main, caption);
        PlaybackOperations ops(player, list, view, kClassicPlayback, {});
        int seekRequests = 0;
        connect(&main, &TfrmORBA::commandRequested, this, [&](Command command) {
            if (command == Command::SeekTo) {
                ++seekRequests;
                ops.SeekTo();
            }
        });
        main.FormCreate(100, 100, false);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        if (fullScreen)
            main.EnterFullScreen();

        player.setFileName("/films/film.avi");
        player.duration = 600;
        player.newStream();
        player.calls.clear();

        // A second of normal playback, ticked every quarter second: the bar follows the film, its
        // handler runs each time the whole second changes, and nothing seeks.
        for (double position = 41.0; position <= 42.0; position += 0.25) {
            player.position = position;
            ops.Timer1Timer();
        }
        QSlider *bar = named<QSlider>(fullScreen ? static_cast<QObject &>(status) : main, "trackPlayStatus");
        QCOMPARE(bar->value(), 42);
        QCOMPARE(seekRequests, 2);  // 0 to 41, 41 to 42
        QVERIFY2(player.calls.isEmpty(), qPrintable(player.calls.join(", ")));

        // The user drags the bar to a quarter of the film: the film goes there.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 4, bar->height() / 2));
        QVERIFY(std::abs(bar->value() - 42) > 2);
        QCOMPARE(player.calls, QStringList{QStringLiteral("CurrentPosition=%1").arg(bar->value())});
        QCOMPARE(player.position, double(bar->value()));
    }
};

QTEST_MAIN(OrbaPositionBarTest)
#include "tst_orbapositionbar.moc"
