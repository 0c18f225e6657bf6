// SPDX-License-Identifier: GPL-3.0-or-later
// Resume ("이어보기"): the file of positions (kept apart from the settings, bounded, read
// carefully, written whole) and the playback operations that fill and use it: a film left
// part-way starts again there, however it is opened, with the time shown; one played to or
// near its end, and one the user starts from its start, starts at 0.
#include "Application.h"
#include "ClassicTraits.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "RecordingReport.h"
#include "RecordingView.h"
#include "FileNames.h"
#include "ResumePositions.h"
#include "ScriptedPlayer.h"
#include "SettingsLocation.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Tests ResumePositions as a file on its own, then PlaybackOperations through a Rig: a scripted
// player, a play list and a recording view around one set of operations. A playback test opens an
// entry, sets the player's length and position by hand, leaves the film, opens it again and reads
// the start position from the player's last FileName call. A new Rig or ResumePositions on the
// same path stands for the next run of the program, so what it knows comes through the file. The
// operations use the Rig's other members, so ops is declared last: built after them, destroyed
// before them.
struct Rig {
    Rig(const QString &store, const QStringList &entries)
        : ops(std::make_unique<PlaybackOperations>(player, list, view, kClassicPlayback, &reportError))
    {
        list.addEntries(entries);
        // A change of the position bar becomes a seek, so a bar moved by the operations themselves
        // could show up among the player's calls. The lambda holds this, so a Rig must stay where
        // it was built.
        view.onPositionChanged = [this] { ops->SeekTo(); };
        ops->keepResumePositions(store);
    }
    // Opens entry, plays it to `position` seconds of `duration`.
    void playTo(int entry, double position, double duration = 600)
    {
        list.setCurrentIndex(entry);
        ops->PlaySelected();
        // The length goes in before newStream(), since the operations take it up when the stream
        // opens; the position goes in after, as playback that has moved on.
        player.duration = duration;
        player.newStream();
        player.position = position;
    }
    ScriptedPlayer player;
    PlayList list;
    RecordingView view;
    std::unique_ptr<PlaybackOperations> ops;
};

} // namespace

class ResumeTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The folder is one for the whole class, so
    // the growing number gives each run a store file of its own; otherwise positions of an earlier
    // row would count as this one's.
    void init()
    {
        m_reports.clear();
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
        QVERIFY(m_dir.isValid());
        m_store = m_dir.filePath(QString("state/orba/positions-%1").arg(++m_run));
    }

    // The file counts in milliseconds (a row further down reads 125000 as 125 s), so 125.25 and
    // 3600.5 lose nothing on the way. A name that is not kept answers 0, the same as a film to be
    // started from its start.
    void positionsSurviveAWriteAndARead()
    {
        // Any name a file system holds: a line feed, a space, bytes that are no UTF-8.
        const QString odd = "/v/two\nlines " + decodeFileName("\xbf\xb5\xc8\xad.avi");
        ResumePositions positions(m_store);
        positions.remember("/v/a.avi", 125.25);
        positions.remember(odd, 3600.5);
        positions.remember("relative.avi", 10);  // no file is named so: not kept
        QVERIFY(positions.save());
        QVERIFY(!positions.hasUnsavedChanges());

        ResumePositions read(m_store);
        QCOMPARE(read.count(), 2);
        QCOMPARE(read.positionOf("/v/a.avi"), 125.25);
        QCOMPARE(read.positionOf(odd), 3600.5);
        QCOMPARE(read.positionOf("/v/b.avi"), 0.0);
        // Forgetting has to reach the file too: a fresh object reads 0 here if the save took the
        // line out.
        read.forget("/v/a.avi");
        QVERIFY(read.save());
        QCOMPARE(ResumePositions(m_store).positionOf("/v/a.avi"), 0.0);
        // A temporary file left by a save would make this 2. Later tests put their store files in
        // the same folder, so this test has to stay ahead of them.
        QCOMPARE(QDir(QFileInfo(m_store).path()).entryList(QDir::Files).size(), 1);  // nothing left beside
    }

    // The loop runs to kMaxEntries inclusive, one name more than fits, so 0 goes. Remembering 1
    // again moves it behind the others, which leaves 2 the oldest when the last new name comes in:
    // of kMaxEntries + 2 names, 0 and 2 are gone and kMaxEntries remain.
    void theFileKeepsTheNewestPositionsOnly()
    {
        ResumePositions positions(m_store);
        for (int i = 0; i <= ResumePositions::kMaxEntries; ++i)
            positions.remember(QString("/v/%1.avi").arg(i), 100 + i);
        positions.remember("/v/1.avi", 50);  // left again: now the newest
        positions.remember(QString("/v/%1.avi").arg(ResumePositions::kMaxEntries + 1), 7);
        QVERIFY(positions.save());
        ResumePositions read(m_store);
        QCOMPARE(read.count(), ResumePositions::kMaxEntries);
        QCOMPARE(read.positionOf("/v/0.avi"), 0.0);  // dropped first, then 2
        QCOMPARE(read.positionOf("/v/2.avi"), 0.0);
        QCOMPARE(read.positionOf("/v/1.avi"), 50.0);
        QCOMPARE(read.positionOf("/v/3.avi"), 103.0);
        QVERIFY(QFileInfo(m_store).size() < 64 * 1024);
    }

    // Both objects are made before the file exists. A save has to apply its object's own changes
    // to what the file holds by then, not write its whole table: the file has a, gone and c when
    // the second saves, and adding b and taking out gone leaves a, b and c.
    void twoProgramsOnOneFileKeepEachOthersPositions()
    {
        ResumePositions first(m_store), second(m_store);
        first.remember("/v/a.avi", 10);
        first.remember("/v/gone.avi", 20);
        QVERIFY(first.save());
        QCOMPARE(second.positionOf("/v/a.avi"), 10.0);  // read after the first saved
        second.remember("/v/b.avi", 30);
        // Has to be remembered as a change until the save: the first's second save still writes
        // gone.avi, and the line would otherwise survive.
        second.forget("/v/gone.avi");
        first.remember("/v/c.avi", 40);
        QVERIFY(first.save());
        QVERIFY(second.save());  // over the first's second save, not in its place
        ResumePositions read(m_store);
        QCOMPARE(read.count(), 3);
        QCOMPARE(read.positionOf("/v/a.avi"), 10.0);
        QCOMPARE(read.positionOf("/v/b.avi"), 30.0);
        QCOMPARE(read.positionOf("/v/c.avi"), 40.0);
        QCOMPARE(read.positionOf("/v/gone.avi"), 0.0);
        QCOMPARE(second.positionOf("/v/c.avi"), 40.0);  // the second sees the first's too
    }

    void aDamagedFileLosesItsBadLinesOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");
        const QByteArray header = "orb resume positions 1\n";
        QTest::newRow("good") << header + "125000 /v/a.avi\n" << 1;
        // Two lines survive: a.avi, and f.avi at the end although no line feed follows it. The
        // others fail on a number that is no number, negative, zero or too large, or on a name
        // that is relative, empty or holds an encoded NUL.
        QTest::newRow("bad lines among good")
            << header + "x1 /v/b.avi\n125000 /v/a.avi\n-5 /v/c.avi\n0 /v/d.avi\n99999999999999 /v/e.avi\n"
                        "7000 relative\n7000 \n\n7000 /v/nul%00.avi\n8000 /v/f.avi" << 2;
        // A good line, but without the header nothing is read.
        QTest::newRow("another kind of file") << QByteArray("125000 /v/a.avi\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("binary") << header + QByteArray(4096, '\xff') << 0;
    }
    void aDamagedFileLosesItsBadLinesOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        QVERIFY(QDir().mkpath(QFileInfo(m_store).path()));
        QVERIFY(writeAll(m_store, bytes));
        ResumePositions positions(m_store);
        QCOMPARE(positions.count(), kept);
        if (kept > 0)
            QCOMPARE(positions.positionOf("/v/a.avi"), 125.0);
    }

    void onlyARegularFileOfItsSizeIsRead()
    {
        QVERIFY(QDir().mkpath(m_store));  // a folder where the file would be
        QCOMPARE(ResumePositions(m_store).count(), 0);
        const QString fifo = m_dir.filePath("fifo");
        // Opening a FIFO for reading normally blocks until a writer comes, so a reader that did
        // not look at the kind of file would stop the whole test run here.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(ResumePositions(fifo).count(), 0);  // and it does not hang

        const QString large = m_dir.filePath("large");
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("orb resume positions 1\n125000 /v/a.avi\n") > 0);
        // Starts with a good header and line, then grows to one byte over the limit: the size
        // alone has to refuse the file, all of it and not just its tail.
        QVERIFY(file.resize(ResumePositions::kMaxFileBytes + 1));
        file.close();
        QCOMPARE(ResumePositions(large).count(), 0);
    }

    // A regular file in the folder's place fails the write for any user; a folder without write
    // permission would not stop root. The change stays pending after the failure, so a later save
    // can try it again.
    void aFailedWriteKeepsThePositionsAndSaysWhy()
    {
        QVERIFY(writeAll(m_dir.filePath("file"), "x"));
        ResumePositions positions(m_dir.filePath("file/positions"));  // its folder is a file
        positions.remember("/v/a.avi", 10);
        QString reason;
        QVERIFY(!positions.save(&reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(positions.hasUnsavedChanges());
        QCOMPARE(positions.positionOf("/v/a.avi"), 10.0);
    }

    // Settings under the configuration folder send the positions to the subfolder of the same name
    // in the state folder. Settings elsewhere keep them alongside, with the suffix exchanged:
    // orba.INI gives orba.positions.
    void theFileLiesInTheStateFolderOrBesideTheSettings_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed") << "/home/u/.config/orba/orba.INI" << "/home/u/.local/state/orba/positions";
        QTest::newRow("orbik") << "/home/u/.config/orbik/orbik.INI" << "/home/u/.local/state/orbik/positions";
        QTest::newRow("beside the program") << "/build/bin/orba.INI" << "/build/bin/orba.positions";
    }
    void theFileLiesInTheStateFolderOrBesideTheSettings()
    {
        QFETCH(QString, settings);
        QFETCH(QString, expected);
        QCOMPARE(resumePositionsPath(settings, "/home/u/.config", "/home/u/.local/state"), expected);
    }

    void aFilmLeftPartWayStartsThereAgain_data()
    {
        QTest::addColumn<QString>("leftBy");
        QTest::newRow("another file") << "next";
        QTest::newRow("stop") << "stop";
        QTest::newRow("the window closed") << "close";
        QTest::newRow("the program gone") << "gone";
    }
    // Four ways out have to leave the same position behind. After the first two the same Rig goes
    // on; after the last two a new one takes over, so the position has to come through the file.
    void aFilmLeftPartWayStartsThereAgain()
    {
        QFETCH(QString, leftBy);
        // Caption starts are in milliseconds: at 125.5 s the second is due, at 200.5 s the third,
        // so the caption shown tells where the operations take playback to be.
        QVERIFY(writeAll(m_dir.filePath("movie.smi"),
                         "<SAMI><BODY>\n<SYNC Start=1000><P>one\n<SYNC Start=125000><P>two five\n"
                         "<SYNC Start=200000><P>later\n</BODY></SAMI>\n"));
        const QString movie = m_dir.filePath("movie.avi");
        auto rig = std::make_unique<Rig>(m_store, QStringList{movie, "/v/z.avi"});
        rig->playTo(0, 125.5);
        if (leftBy == "next")
            rig->ops->PlayNext();
        else if (leftBy == "stop")
            rig->ops->StopPlayback();
        else if (leftBy == "close") {
            rig->ops->StopAtClose();  // the window closes: written at once, and stopped
            QCOMPARE(rig->player.state, 0);
            // Read while the old Rig still lives, so it is StopAtClose() that wrote the file and
            // not the Rig's destruction.
            QCOMPARE(ResumePositions(m_store).positionOf(movie), 125.5);
            rig = std::make_unique<Rig>(m_store, QStringList{movie, "/v/z.avi"});  // started again
        } else {
            // The new Rig is built before the assignment destroys the old one, and the old one
            // writes 125.5 as it goes. The new one finds the position because the file is looked
            // at again after it was set up.
            rig = std::make_unique<Rig>(m_store, QStringList{movie, "/v/z.avi"});  // gone at once
        }

        rig->view.status.clear();
        rig->player.calls.clear();
        rig->list.setCurrentIndex(0);
        rig->ops->PlaySelected();
        // The position goes into the opening call with the file name, so the film does not start
        // at 0 and then jump.
        QCOMPARE(rig->player.calls.last(), "FileName=" + movie + "@125.5");
        rig->player.duration = 600;
        rig->player.newStream();
        // The message drops the fraction, 125.5 s to 2:05, while the time text counts minutes with
        // decimals: 125.5 / 60 is 2.09 and 600 / 60 is 10.00.
        QCOMPARE(rig->view.status, QStringList({"재생", "이어보기 2:05"}));
        QCOMPARE(rig->view.timeText, QString("Time: 2.09/10.00"));
        // The captions go on from there, as after a seek, not from the first.
        rig->ops->Timer1Timer();
        QCOMPARE(rig->view.positionBarValue(), 125);
        rig->player.position = 200.5;
        rig->ops->Timer1Timer();
        QCOMPARE(rig->view.captionText.trimmed(), QString("later"));
        QVERIFY(!rig->player.calls.join(' ').contains("CurrentPosition="));  // no second seek
        QVERIFY(m_reports.isEmpty());
    }

    // The limit lies between 4 and 6 seconds before the end: 594 of 600 is kept, 596 is not. With
    // a length of 0 the distance to the end is unknown and nothing is kept. Playing out counts as
    // the end whatever the position says, here 300.
    void aFilmNearItsEndOrStartOrPlayedOutStartsAtZero_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("playedOut");
        QTest::addColumn<double>("startsAt");
        QTest::newRow("middle") << 300.0 << 600.0 << false << 300.0;
        QTest::newRow("6 s before the end") << 594.0 << 600.0 << false << 594.0;
        QTest::newRow("4 s before the end") << 596.0 << 600.0 << false << 0.0;
        QTest::newRow("half a second in") << 0.5 << 600.0 << false << 0.0;
        QTest::newRow("no length known") << 30.0 << 0.0 << false << 0.0;
        QTest::newRow("played to its end") << 300.0 << 600.0 << true << 0.0;
    }
    void aFilmNearItsEndOrStartOrPlayedOutStartsAtZero()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(bool, playedOut);
        QFETCH(double, startsAt);
        Rig rig(m_store, {"/v/a.avi", "/v/b.avi"});
        rig.playTo(0, 200);
        // With 200 in the store first, a later start at 0 shows that the second visit took the old
        // position out, not just that it added none.
        rig.ops->PlayNext();  // a.avi at 200 s is kept
        rig.list.setCurrentIndex(0);
        rig.ops->PlaySelected();
        rig.player.duration = duration;
        rig.player.newStream();
        rig.player.position = position;
        if (playedOut)
            rig.player.endOfStream();
        else
            rig.ops->PlayNext();
        rig.list.setCurrentIndex(0);
        rig.ops->PlaySelected();
        QCOMPARE(rig.player.calls.last(),
                 startsAt > 0 ? QString("FileName=/v/a.avi@%1").arg(startsAt) : QString("FileName=/v/a.avi"));
    }

    void theUserMayStartFromTheStart()
    {
        Rig rig(m_store, {"/v/a.avi"});
        rig.playTo(0, 200);
        rig.ops->StopPlayback();
        rig.view.status.clear();
        rig.ops->PlayFromStart();
        QCOMPARE(rig.player.calls.last(), "FileName=/v/a.avi");
        QCOMPARE(rig.view.status, QStringList{"처음부터 재생"});
        rig.player.duration = 600;
        rig.player.newStream();
        // Opening the stream adds no message: nothing was resumed, although the stop had kept 200
        // s.
        QCOMPARE(rig.view.status, QStringList{"처음부터 재생"});
        // Also while it plays part-way: what it leaves is not kept.
        rig.player.position = 300;
        rig.ops->PlayFromStart();
        QCOMPARE(rig.player.calls.last(), "FileName=/v/a.avi");
        // Destroying the operations writes what is pending without waiting for the delay. The file
        // then has to show neither the 200 of the stop nor the 300 left by the second start.
        rig.ops.reset();
        QCOMPARE(ResumePositions(m_store).positionOf("/v/a.avi"), 0.0);
    }

    void theFileIsWrittenAMomentLaterAndWhenTheProgramCloses()
    {
        auto rig = std::make_unique<Rig>(m_store, QStringList{"/v/a.avi", "/v/b.avi"});
        rig->playTo(0, 200);
        rig->ops->PlayNext();
        QVERIFY(!QFileInfo::exists(m_store));  // not between a file opened and its picture
        // Leaving a.avi starts the delay; three times its length leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_store), 3 * PlaybackOperations::kResumeSaveDelayMs);
        QCOMPARE(ResumePositions(m_store).positionOf("/v/a.avi"), 200.0);

        // PlayNext() has opened b.avi, but it needs a length before its position can be kept.
        rig->player.duration = 600;
        rig->player.newStream();
        rig->player.position = 42;
        rig.reset();  // the program closes while b.avi plays
        QCOMPARE(ResumePositions(m_store).positionOf("/v/b.avi"), 42.0);
    }

    void aFailedWriteIsReportedOnce()
    {
        QVERIFY(writeAll(m_dir.filePath("blocker"), "x"));
        Rig rig(m_dir.filePath("blocker/positions"), {"/v/a.avi", "/v/b.avi"});
        for (int i = 0; i < 2; ++i) {
            rig.playTo(i % 2, 100 + i);
            rig.ops->PlayNext();
            // Long enough for the delayed write to run and fail in both rounds, a.avi at 100 s and
            // b.avi at 101 s: two failures, one report. Otherwise a folder that cannot be written
            // would bring a message after each film.
            QTest::qWait(PlaybackOperations::kResumeSaveDelayMs + 200);
        }
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.first().contains("이어보기") && m_reports.first().contains("blocker/positions"),
                 qPrintable(m_reports.first()));
    }

    // An .asx lists other media and is no film itself, so 200 s into it is no place to return to.
    void aPlayListFileIsNotResumed()
    {
        Rig rig(m_store, {"/v/a.asx", "/v/b.avi"});
        rig.playTo(0, 200);
        rig.ops->PlayNext();
        rig.list.setCurrentIndex(0);
        rig.ops->PlaySelected();
        QCOMPARE(rig.player.calls.last(), "FileName=/v/a.asx");
    }

    // Seconds are cut, not rounded. Hours appear when there are some, and the minutes then take
    // two digits: 3723 is 3600 + 120 + 3, so 1:02:03.
    void resumeTimes_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << 5.9 << "0:05";
        QTest::newRow("minutes") << 125.0 << "2:05";
        QTest::newRow("hours") << 3723.0 << "1:02:03";
    }
    void resumeTimes()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(PlaybackOperations::resumeTimeText(seconds), text);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_reports;
    QString m_store;
    int m_run = 0;
};

// QTEST_MAIN would make one of Qt's own application objects; init() needs Application::instance(),
// so that class is built here, before any test runs.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    ResumeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resume.moc"
