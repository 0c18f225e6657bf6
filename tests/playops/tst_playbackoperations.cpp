// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "ClassicTraits.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "RecordingReport.h"
#include "RecordingView.h"
#include "SamiReader.h"
#include "ScriptedPlayer.h"
#include "SkinnedTraits.h"
#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One program's playback: a scripted control, a play list, a recording view and the operations,
// with the view's bars wired to SeekTo and SetVolume as the programs wire their sliders.
struct Rig {
    explicit Rig(const PlaybackTraits &traits, const QStringList &entries = {})
        : ops(player, list, view, traits, &reportError)
    {
        // The list keeps its entries in name order, so tests pass names that already ascend; an
        // index in the list is then the index in the argument.
        list.addEntries(entries);
        view.onPositionChanged = [this] { ops.SeekTo(); };
        view.onVolumeChanged = [this] { ops.SetVolume(); };
    }
    ScriptedPlayer player;
    PlayList list;
    RecordingView view;
    // Declared last because its constructor takes the three members above: they must be built
    // before it and destroyed after it.
    PlaybackOperations ops;
};

// Start times are in milliseconds, while the player's positions are in seconds. The gap between 5
// s and 115 s leaves room for a long seek, and the last two entries lie on either side of 120 s.
const QByteArray kCaptions = "<SAMI><BODY>\n"
                             "<SYNC Start=1000><P>one\n"
                             "<SYNC Start=5000><P>five\n"
                             "<SYNC Start=115000><P>one fifteen\n"
                             "<SYNC Start=125000><P>one twenty-five\n"
                             "</BODY></SAMI>\n";

// A ten-minute movie.avi with kCaptions beside it, opened: its new stream has loaded the captions.
void openCaptionedMovie(Rig &rig, const QTemporaryDir &dir)
{
    // A failed QVERIFY returns from this helper only; the failure is recorded, but the calling
    // test runs on.
    QVERIFY(writeAll(dir.filePath("movie.smi"), kCaptions));
    rig.player.setFileName(dir.filePath("movie.avi"));
    // Must be set before newStream(), which takes the range of the position bar from the duration.
    rig.player.duration = 600;
    rig.player.newStream();
}

} // namespace

class PlaybackOperationsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_reports.clear();
        // The report writes into m_reports through the pointer, so a test sees what the operations
        // told the user as plain strings. A new one is installed each time, and the application
        // takes ownership of it.
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
    }

    void playSelectedHandsTheCaptionPathBeforeTheFile()
    {
        // The caption name is cut at the first dot, not the last: movie.cd1.avi looks for
        // movie.smi, so the parts of one film share a caption file.
        Rig rig(kSkinnedPlayback, {"/v/b.avi", "/v/movie.cd1.avi"});
        // SelectEntry() rather than setCurrentIndex(), because the skinned player opens nothing
        // until an entry has been selected this way.
        rig.list.SelectEntry(1);
        rig.ops.PlaySelected();
        QCOMPARE(rig.player.calls,
                 QStringList({"SAMIFileName=/v/movie.smi", "FileName=/v/movie.cd1.avi"}));
        QVERIFY(rig.view.calls.contains("player=1"));
        QCOMPARE(rig.view.status, QStringList{"재생"});
    }

    void playSelectedOpensNothingWithoutAnEntryOrBeforeTheFirstSelection()
    {
        Rig skinned(kSkinnedPlayback, {"/v/a.avi"});
        skinned.list.setCurrentIndex(0);  // current, but the play command was never enabled
        skinned.ops.PlaySelected();
        QVERIFY(skinned.player.calls.isEmpty());

        Rig classic(kClassicPlayback, {"/v/a.avi"});
        classic.ops.PlaySelected();  // no current entry: nothing, and no error box
        // With nothing paused, PlayOrResume() plays the current entry, so it meets the same
        // missing entry as PlaySelected() and must be just as quiet.
        classic.ops.PlayOrResume();
        QVERIFY(classic.player.calls.isEmpty());
        QVERIFY(m_reports.isEmpty());
        classic.list.setCurrentIndex(0);
        classic.ops.PlaySelected();  // the classic player needs no enabled play command
        QCOMPARE(classic.player.calls.last(), "FileName=/v/a.avi");
    }

    void previousAndNext_data()
    {
        // The rows fit two rules. Next is (current + 1) modulo count, so 2 of 3 gives 0 and -1
        // gives 0. Previous is current - 1 held at 0, so both 0 and -1 give 0; it does not wrap to
        // the end.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("opened");  // -1: nothing opened

        QTest::newRow("next in the middle") << 3 << 1 << true << 2;
        QTest::newRow("next wraps after the last") << 3 << 2 << true << 0;
        QTest::newRow("next without a current entry") << 3 << -1 << true << 0;
        QTest::newRow("next on one entry repeats it") << 1 << 0 << true << 0;
        QTest::newRow("next on an empty list") << 0 << -1 << true << -1;
        QTest::newRow("previous in the middle") << 3 << 2 << false << 1;
        QTest::newRow("previous on the first stays") << 3 << 0 << false << 0;
        QTest::newRow("previous without a current entry") << 3 << -1 << false << 0;
        QTest::newRow("previous on an empty list") << 0 << -1 << false << -1;
    }
    void previousAndNext()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(bool, next);
        QFETCH(int, opened);
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries << QStringLiteral("/v/%1.avi").arg(i);
        Rig rig(kSkinnedPlayback, entries);
        rig.list.setCurrentIndex(current);
        next ? rig.ops.PlayNext() : rig.ops.PlayPrevious();
        if (opened < 0) {
            QVERIFY(rig.player.calls.isEmpty());
            // An empty list must not announce a next file either, since nothing is opened.
            QVERIFY(rig.view.status.isEmpty());
            return;
        }
        const QString path = entries.at(opened);
        QCOMPARE(rig.list.currentIndex(), opened);
        QCOMPARE(rig.player.calls,
                 QStringList({"SAMIFileName=/v/" + QString::number(opened) + ".smi",
                              "FileName=" + path}));
        // Opening an entry shows only its name. The rest of the view is set up when the stream
        // arrives, and this test never fires newStream().
        QCOMPARE(rig.view.calls, QStringList{"fileName=" + path});
        QCOMPARE(rig.view.status, next ? QStringList{"다음파일 재생"} : QStringList{});
        QVERIFY(m_reports.isEmpty());
    }

    void endOfStreamPlaysTheNextEntryAndTheListRepeats()
    {
        Rig rig(kClassicPlayback, {"/v/a.avi", "/v/b.avi"});
        // Starts on the last entry, so the first end of stream has to wrap from 1 to 0 and the
        // second goes on from 0 to 1.
        rig.list.setCurrentIndex(1);
        rig.player.duration = 60;
        rig.player.endOfStream();
        QCOMPARE(rig.player.FileName(), "/v/a.avi");
        rig.player.endOfStream();
        QCOMPARE(rig.player.FileName(), "/v/b.avi");
        rig.list.ClearList();  // clearing while playing: the end of stream opens nothing
        rig.player.calls.clear();
        rig.player.endOfStream();
        QVERIFY(rig.player.calls.isEmpty());
    }

    // A file that cannot be played is told by its name, with the reason in Korean where it is a
    // common one, and stays marked in the list until it plays; only the first goes to a box.
    void failedEntryIsToldByNameAndMarkedUntilItPlays()
    {
        Rig rig(kSkinnedPlayback, {"/v/a.avi", "/v/b.avi"});
        rig.list.SelectEntry(0);
        rig.ops.PlaySelected();
        rig.player.error("unrecognized file format");
        const QString told = QStringLiteral("a.avi: 재생할 수 없는 파일 (알 수 없는 파일 형식)");
        QCOMPARE(rig.view.errors, QStringList{told});
        QCOMPARE(rig.list.failureOf(0), QStringLiteral("알 수 없는 파일 형식"));
        QCOMPARE(rig.list.index(0).data(PlayList::FailureRole).toString(), rig.list.failureOf(0));
        QCOMPARE(rig.player.FileName(), "/v/b.avi");
        QTRY_COMPARE(m_reports, QStringList{told + "\n/v/a.avi"});

        rig.player.error("a reason nobody knows");  // kept as it is
        QCOMPARE(rig.view.errors.value(1), QStringLiteral("b.avi: 재생할 수 없는 파일 (a reason nobody knows)"));
        QCOMPARE(rig.list.failureOf(1), QStringLiteral("a reason nobody knows"));
        QTest::qWait(20);
        QCOMPARE(m_reports.size(), 1);

        // a plays after all: its mark goes at its first position, b's stays.
        rig.ops.PlayPrevious();
        rig.player.duration = 60;
        rig.player.newStream();
        QCOMPARE(rig.list.failureOf(0), QStringLiteral("알 수 없는 파일 형식"));
        rig.player.position = 1;
        rig.ops.Timer1Timer();
        QVERIFY(rig.list.failureOf(0).isEmpty());
        QVERIFY(!rig.list.failureOf(1).isEmpty());
        rig.list.ClearList();
        rig.list.addEntry("/v/b.avi");
        QVERIFY(rig.list.failureOf(0).isEmpty());
    }

    // A file that fails is passed over the way the user was going: Previous goes on back
    // (round from the first entry to the last), Next and the end of a stream go on forward.
    // A whole round of failures stops on the last one tried, told in one box.
    void failedEntriesArePassedOverInTheDirectionAsked_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::addColumn<int>("from");          // the current entry before
        QTest::addColumn<QString>("bad");       // entries that fail, by letter
        QTest::addColumn<QString>("opened");    // the files opened, in order, by letter

        QTest::newRow("previous onto a bad first entry wraps to the last") << true << 1 << "a" << "ad";
        QTest::newRow("previous over two bad entries") << true << 2 << "ab" << "bad";
        QTest::newRow("next over a bad entry") << false << 1 << "c" << "cd";
        QTest::newRow("next over a bad last entry wraps to the first") << false << 1 << "cd" << "cda";
        QTest::newRow("previous round a list that all fails") << true << 1 << "abcd" << "adcb";
        QTest::newRow("next round a list that all fails") << false << 1 << "abcd" << "cdab";
    }
    void failedEntriesArePassedOverInTheDirectionAsked()
    {
        QFETCH(bool, previous);
        QFETCH(int, from);
        QFETCH(QString, bad);
        QFETCH(QString, opened);
        Rig rig(kSkinnedPlayback, {"/v/a.avi", "/v/b.avi", "/v/c.avi", "/v/d.avi"});
        rig.list.setCurrentIndex(from);
        previous ? rig.ops.PlayPrevious() : rig.ops.PlayNext();
        QString seen;
        for (int tries = 0; tries < 10; ++tries) {
            const QString letter = QFileInfo(rig.player.FileName()).baseName();
            seen += letter;
            rig.player.calls.clear();
            if (!bad.contains(letter))
                break;
            rig.player.error("unrecognized file format");
            if (rig.player.calls.isEmpty())
                break;  // the round is over: nothing more opened
        }
        QCOMPARE(seen, opened);
        QCOMPARE(rig.view.status.contains("다음파일 재생"), !previous);
        QTRY_COMPARE(m_reports.size(), 1);
        QTest::qWait(20);
        QCOMPARE(m_reports.size(), 1);
    }

    // Previous sets the way only until the film it opened ends: then the list goes forward
    // again, also over a file that fails.
    void afterPreviousTheEndOfAFilmGoesOnForward()
    {
        Rig rig(kClassicPlayback, {"/v/a.avi", "/v/b.avi", "/v/c.avi"});
        rig.list.setCurrentIndex(1);
        rig.ops.PlayPrevious();
        rig.player.duration = 60;
        rig.player.newStream();
        rig.player.endOfStream();
        QCOMPARE(rig.player.FileName(), "/v/b.avi");
        rig.player.error("unrecognized file format");
        QCOMPARE(rig.player.FileName(), "/v/c.avi");
    }

    // Space, the arrows: pause and resume in place, 5 s back and on within the film, the volume
    // in steps within the bar's range.
    void playerKeysPauseSeekAndStepTheVolume()
    {
        Rig rig(kSkinnedPlayback, {"/v/a.avi"});
        rig.ops.TogglePause();  // nothing open: nothing
        QVERIFY(rig.player.calls.isEmpty());
        rig.player.setFileName("/v/a.avi");
        rig.player.duration = 60;
        rig.player.newStream();
        rig.player.position = 3;
        rig.player.calls.clear();
        rig.ops.TogglePause();
        rig.ops.TogglePause();
        rig.ops.SeekBy(-PlaybackOperations::kSeekStep);
        rig.player.position = 58;
        rig.ops.SeekBy(PlaybackOperations::kSeekStep);
        QCOMPARE(rig.player.calls, QStringList({"Pause", "Play", "CurrentPosition=0", "CurrentPosition=60"}));
        rig.player.calls.clear();
        rig.player.volume = -100;
        rig.ops.StepVolume(PlaybackOperations::kVolumeStep);
        rig.player.volume = -2900;
        rig.ops.StepVolume(-PlaybackOperations::kVolumeStep);
        QCOMPARE(rig.player.calls, QStringList({"Volume=0", "Volume=-3000"}));
        QVERIFY(rig.view.calls.contains("volumeBar=-3000"));
    }

    void newStreamSetsUpInOrderAndLoadsTheCaptions()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("movie.smi"), kCaptions));
        Rig rig(kSkinnedPlayback, {dir.filePath("movie.avi")});
        rig.player.setFileName(dir.filePath("movie.avi"));
        rig.player.duration = 600.7;
        rig.player.volume = -1200;
        rig.view.calls.clear();
        rig.player.newStream();
        QCOMPARE(rig.view.calls,
                 QStringList({"hideLogo", "captionWindow=0", "placeCaption", "positionMax=600",
                              "player=1", "captionWindow=1", "captionWindow=1", "fitPlayer",
                              "fileName=" + dir.filePath("movie.avi"), "volumeBar=-1200"}));
        QCOMPARE(rig.ops.captions().table().count(), 4);
    }

    void newStreamShowsTheCaptionWindowWithoutACaptionFile()
    {
        Rig rig(kClassicPlayback);
        rig.player.setFileName("/nonexistent/movie.avi");
        rig.player.newStream();
        QVERIFY(rig.view.captionWindowVisible);
        QCOMPARE(rig.ops.captions().table().count(), 0);
    }

    // A caption file too large to read is reported, naming it; one that is a pipe or a device
    // is no caption file: never opened, nothing reported.
    void captionFilesThatCannotBeReadAreReportedOnce()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("huge.smi"), kCaptions));
        // One byte over the limit, the smallest size that must be refused. The file is grown by
        // resizing, so the test need not write 64 MB itself.
        QVERIFY(QFile::resize(dir.filePath("huge.smi"), kMaxCaptionFileBytes + 1));
        // Reading /dev/zero never reaches an end, so opening it as a caption file could hang the
        // player.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.smi")));
        Rig rig(kClassicPlayback);
        rig.player.setFileName(dir.filePath("zero.avi"));
        rig.player.newStream();
        QVERIFY(m_reports.isEmpty());
        rig.player.setFileName(dir.filePath("huge.avi"));
        rig.player.newStream();
        // The report may come after newStream() has returned, so it is waited for. Comparing the
        // whole list also catches a late report about zero.smi.
        QTRY_COMPARE(m_reports, QStringList{"Cannot read the caption file \"" + dir.filePath("huge.smi")
                                            + "\": it is larger than 64 MB"});
        QCOMPARE(rig.ops.captions().table().count(), 0);
        rig.player.newStream();  // round the list: told the first time only
        // Gives a second report time to arrive; without the wait the count could be checked too
        // early and pass.
        QTest::qWait(50);
        QCOMPARE(m_reports.size(), 1);
    }

    void badStartTimesAreReportedOnceAndTheRestIsRead()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("movie.smi"), "<SYNC Start=1000><P>one\n"
                                                    "<SYNC Start=x><P>lost\n"
                                                    "<SYNC Start=2000 End=3000><P>lost too\n"
                                                    "<SYNC Start=4000><P>four\n"));
        Rig rig(kClassicPlayback);
        rig.player.setFileName(dir.filePath("movie.avi"));
        rig.player.newStream();
        // Only the entries at 1000 and 4000 are kept; a bad start time loses its own entry and not
        // those after it.
        QCOMPARE(rig.ops.captions().table().count(), 2);
        QVERIFY(rig.view.captionWindowVisible);
        QTRY_COMPARE(m_reports.size(), 1);
        // Both errors come in one report, with lines counted from 1. The text is quoted in
        // capitals, so x appears as 'X', and everything after "Start=" up to the bracket is taken
        // as the number, which is why "2000 End=3000" fails as a whole.
        QVERIFY(m_reports[0].contains("movie.smi:2: 'X' is not a valid integer value"));
        QVERIFY(m_reports[0].contains(":3: '2000 END=3000' is not a valid integer value"));

        // The list comes round to the file again (and again): told once in the run.
        rig.player.newStream();
        rig.player.newStream();
        QTest::qWait(50);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(rig.ops.captions().table().count(), 2);
    }

    void manyBadStartTimesAreCounted()
    {
        QTemporaryDir dir;
        QByteArray sami = "<SYNC Start=500><P>kept\n";
        for (int i = 0; i < 10000; ++i)
            sami += "<SYNC Start=t" + QByteArray::number(i) + "><P>lost\n";
        QVERIFY(writeAll(dir.filePath("many.smi"), sami));
        Rig rig(kClassicPlayback);
        rig.player.setFileName(dir.filePath("many.avi"));
        rig.player.newStream();
        QTRY_COMPARE(m_reports.size(), 1);
        const QStringList lines = m_reports[0].split(u'\n');
        // One line for each listed error and a last line counting the rest. 'T9' on the last
        // listed line means ten are listed, which leaves 10000 - 10 = 9990.
        QCOMPARE(lines.size(), PlaybackOperations::kListedCaptionErrors + 1);
        QVERIFY(lines.first().endsWith("many.smi:2: 'T0' is not a valid integer value"));
        QVERIFY(lines.at(PlaybackOperations::kListedCaptionErrors - 1).contains("'T9'"));
        QCOMPARE(lines.last(), QStringLiteral("… 그 밖의 시작 시간 오류 9990개"));
        QCOMPARE(rig.ops.captions().table().count(), 1);
    }

    void tickTimerFollowsTheProgram()
    {
        Rig classic(kClassicPlayback);
        QVERIFY(!classic.ops.tickTimer().isActive());
        // The classic player's timer starts with the first stream and ticks every second; the
        // skinned player's runs from construction, ten times a second.
        classic.player.newStream();
        QVERIFY(classic.ops.tickTimer().isActive());
        QCOMPARE(classic.ops.tickTimer().interval(), 1000);

        Rig skinned(kSkinnedPlayback);
        QVERIFY(skinned.ops.tickTimer().isActive());
        QCOMPARE(skinned.ops.tickTimer().interval(), 100);
    }

    void tickShowsTimeAndPosition_data()
    {
        QTest::addColumn<bool>("skinned");
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("bar");
        // Times are minutes with decimal hundredths, not minutes and seconds: 90 s is 90 / 60 =
        // 1.50, and the 510 s left are 8.50. Only the skinned player shows the time left.
        QTest::newRow("skinned") << true << 90.0 << "Time: 1.50/10.00 [8.50]" << 90;
        QTest::newRow("classic") << false << 90.0 << "Time: 1.50/10.00" << 90;
        // The fraction is dropped for the bar only, which shows 59. The text uses the full
        // position: 59.99 / 60 is 0.9998, printed as 1.00.
        QTest::newRow("fraction dropped") << false << 59.99 << "Time: 1.00/10.00" << 59;
        QTest::newRow("at 0 nothing moves") << true << 0.0 << "before" << 7;
    }
    void tickShowsTimeAndPosition()
    {
        QFETCH(bool, skinned);
        QFETCH(double, position);
        QFETCH(QString, time);
        QFETCH(int, bar);
        Rig rig(skinned ? kSkinnedPlayback : kClassicPlayback);
        rig.view.positionMax = 600;
        // The 7 and the "before" are marks that a tick must overwrite, except at position 0, where
        // both have to survive.
        rig.view.position = 7;
        rig.view.timeText = "before";
        rig.player.duration = 600;
        rig.player.position = position;
        rig.ops.Timer1Timer();
        QCOMPARE(rig.view.timeText, time);
        QCOMPARE(rig.view.position, bar);
    }

    // The caption step keeps its own time: armed a little before the next due time, then
    // looking every few ms until the position has passed it; the display tick plays no part.
    void captionsComeWhenDueWhateverTheTick()
    {
        QTemporaryDir dir;
        Rig rig(kClassicPlayback);
        rig.view.captionText = "the file before";
        openCaptionedMovie(rig, dir);
        QCOMPARE(rig.view.captionText, "");  // a new stream starts blank
        const CaptionScheduler &scheduler = rig.ops.captionScheduler();
        QVERIFY(scheduler.armedInMs() > 1000 - CaptionScheduler::kWakeEarlyMs - 20);
        QVERIFY(scheduler.armedInMs() <= 1000 - CaptionScheduler::kWakeEarlyMs);

        rig.player.position = 0.97;  // woken early, the reported position not there yet
        QTRY_VERIFY(scheduler.armedInMs() >= 0 && scheduler.armedInMs() <= CaptionScheduler::kLookEveryMs);
        QCOMPARE(rig.view.captionText, "");
        rig.player.position = 1.0;
        QTRY_COMPARE(rig.view.captionText, "one\n");
        QVERIFY(scheduler.armedInMs() > 3900 - 20 && scheduler.armedInMs() <= 3950);

        // Entries passed over together (the film jumped on): only the latest comes.
        const int writes = rig.view.captionWrites;
        rig.player.position = 130;
        rig.ops.Timer1Timer();
        QCOMPARE(rig.view.captionText, "one twenty-five\n\n");  // with the closing tags' line
        QCOMPARE(rig.view.captionWrites, writes + 1);
        QCOMPARE(scheduler.armedInMs(), -1);  // the last entry stays to the end
    }

    void aFilmThatStallsIsLookedAtLessOften()
    {
        QTemporaryDir dir;
        Rig rig(kSkinnedPlayback);
        openCaptionedMovie(rig, dir);
        rig.player.position = 0.99;
        rig.ops.Timer1Timer();
        const CaptionScheduler &scheduler = rig.ops.captionScheduler();
        QTRY_VERIFY(scheduler.armedInMs() > CaptionScheduler::kLookEveryMs);
        QVERIFY(scheduler.armedInMs() <= CaptionScheduler::kStalledLookEveryMs);
        rig.player.position = 1.0;
        QTRY_COMPARE(rig.view.captionText, "one\n");
    }

    void pauseResumeSeekAndSyncTakeEffectAtOnce()
    {
        QTemporaryDir dir;
        Rig rig(kSkinnedPlayback);
        openCaptionedMovie(rig, dir);
        const CaptionScheduler &scheduler = rig.ops.captionScheduler();
        rig.player.position = 1.05;
        rig.ops.Timer1Timer();
        QCOMPARE(rig.view.captionText, "one\n");

        rig.ops.PausePlayback();
        QCOMPARE(scheduler.armedInMs(), -1);  // paused: the film's time stands still
        rig.ops.CaptionSyncLater();           // "one" is now due at 1.1 s: blank again at once
        QCOMPARE(rig.view.captionText, "");
        QCOMPARE(rig.view.status.last(), "자막 조금 느리게 나오기 (자막 싱크 +0.1초)");
        rig.ops.PlayOrResume();
        QVERIFY(scheduler.armedInMs() >= 0 && scheduler.armedInMs() <= CaptionScheduler::kLookEveryMs);
        rig.ops.CaptionSyncReset();
        QCOMPARE(rig.view.captionText, "one\n");

        rig.view.positionMax = 600;
        rig.view.setPositionBarValue(120);  // the user drags the bar to 2:00
        QCOMPARE(rig.view.captionText, "one fifteen\n");
        QCOMPARE(rig.view.timeText, "Time: 2.00/10.00 [8.00]");  // the tick ran at once
        rig.view.setPositionBarValue(0);  // back to the very start: blank
        QCOMPARE(rig.view.captionText, "");
    }

    // Neither the last caption of the file before nor that of a stopped film stays on screen.
    void stopAndOpeningBlankTheCaption()
    {
        QTemporaryDir dir;
        Rig rig(kSkinnedPlayback, {dir.filePath("movie.avi"), dir.filePath("next.avi")});
        openCaptionedMovie(rig, dir);
        rig.player.position = 6;
        rig.ops.Timer1Timer();
        QCOMPARE(rig.view.captionText, "five\n");
        rig.ops.StopPlayback();
        QCOMPARE(rig.view.captionText, "");
        QCOMPARE(rig.ops.captionScheduler().armedInMs(), -1);

        rig.list.SelectEntry(0);
        rig.ops.PlaySelected();
        rig.player.position = 6;
        rig.ops.Timer1Timer();
        QCOMPARE(rig.view.captionText, "five\n");
        rig.ops.PlayNext();  // the next file opens: blank before its stream is announced
        QCOMPARE(rig.view.captionText, "");
    }

    void seekOnlyForMovesOfThreeSecondsOrMore_data()
    {
        QTest::addColumn<double>("playing");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("seeks");
        // The playing position is cut to whole seconds before comparing. From 100.9 the bar at 102
        // is 2 away and does not seek, while 103 is 3 away and does, although the true distance is
        // only 2.1 s.
        QTest::newRow("2 s on") << 100.9 << 102 << false;
        QTest::newRow("2 s back") << 100.2 << 98 << false;
        QTest::newRow("3 s on") << 100.9 << 103 << true;
        QTest::newRow("3 s back") << 100.0 << 97 << true;
    }
    void seekOnlyForMovesOfThreeSecondsOrMore()
    {
        QFETCH(double, playing);
        QFETCH(int, bar);
        QFETCH(bool, seeks);
        Rig rig(kClassicPlayback);
        rig.view.positionMax = 600;
        rig.player.position = playing;
        rig.view.setPositionBarValue(bar);
        QCOMPARE(rig.player.calls.contains(QStringLiteral("CurrentPosition=%1").arg(bar)), seeks);
    }

    void volumeAndMute()
    {
        Rig skinned(kSkinnedPlayback);
        skinned.view.setVolumeBarValue(-1500);
        QCOMPARE(skinned.player.volume, -1500);
        QCOMPARE(skinned.view.mirrored, QList<int>{-1500});
        skinned.ops.VolumeDown();
        // The commands go to set levels here: down from -1500 gives -2000 and up gives 0. Neither
        // writes to the bar, which is checked below.
        QCOMPARE(skinned.player.volume, -2000);
        skinned.ops.VolumeUp();
        QCOMPARE(skinned.player.volume, 0);
        QCOMPARE(skinned.view.volume, -1500);  // the bar does not move
        skinned.player.mute = true;  // muted from elsewhere: the skinned player reads the control
        skinned.ops.ToggleMute();
        QCOMPARE(skinned.player.mute, false);
        QCOMPARE(skinned.view.muted, false);
        skinned.ops.ToggleMute();
        QCOMPARE(skinned.player.mute, true);
        QCOMPARE(skinned.view.status,
                 QStringList({"볼륨 작게", "볼륨 크게", "음활성", "음소거"}));

        Rig classic(kClassicPlayback);
        classic.player.mute = true;  // the classic player follows its buttons, not the control
        // The control is muted already, but the buttons still say unmuted, so the toggle mutes.
        // Reading the control would have unmuted it.
        classic.ops.ToggleMute();
        QCOMPARE(classic.player.mute, true);
        QCOMPARE(classic.view.muted, true);
        classic.ops.ToggleMute();
        QCOMPARE(classic.player.mute, false);
        QCOMPARE(classic.view.muted, false);
    }

    void pauseStopAndResume()
    {
        Rig rig(kClassicPlayback, {"/v/a.avi"});
        rig.list.setCurrentIndex(0);
        rig.ops.PausePlayback();  // nothing playing
        rig.ops.StopPlayback();
        QVERIFY(rig.player.calls.isEmpty());

        rig.ops.PlaySelected();
        rig.ops.PausePlayback();
        rig.ops.PausePlayback();  // pause while paused does not resume
        // The control's states are 0 for stopped, 1 for paused and 2 for playing.
        QCOMPARE(rig.player.state, 1);
        rig.ops.PlayOrResume();  // resumes where it paused, no new opening
        // Counting the FileName calls tells resuming from opening again: a reopened file would
        // start from the beginning.
        QCOMPARE(rig.player.calls.filter(QRegularExpression("^FileName=")).size(), 1);
        QCOMPARE(rig.player.state, 2);

        rig.ops.PausePlayback();
        rig.view.calls.clear();
        rig.ops.StopPlayback();  // stop while paused stops
        QCOMPARE(rig.player.state, 0);
        QCOMPARE(rig.view.calls, QStringList{"player=0"});
        rig.ops.PlayOrResume();  // stopped: plays the current entry again
        QCOMPARE(rig.player.calls.filter(QRegularExpression("^FileName=")).size(), 2);
    }

    void syncCommandsMoveTheOffsetAndReport()
    {
        Rig rig(kSkinnedPlayback);
        for (int i = 0; i < 7; ++i)
            rig.ops.CaptionSyncLater();
        QCOMPARE(rig.ops.captions().syncOffset(), 700.0);
        rig.ops.CaptionSyncEarlier();
        QCOMPARE(rig.ops.captions().syncOffset(), 600.0);
        rig.ops.CaptionSyncReset();
        QCOMPARE(rig.ops.captions().syncOffset(), 0.0);
        QCOMPARE(rig.view.status.last(), "자막 싱크 시간 원래대로 (자막 싱크 0초)");
        QCOMPARE(rig.view.status.at(7), "자막 조금 빠르게 나오기 (자막 싱크 +0.6초)");
        QCOMPARE(rig.view.status.at(0), "자막 조금 느리게 나오기 (자막 싱크 +0.1초)");
    }

private:
    // Filled by the installed RecordingReport, so it must live as long as reports can arrive.
    QStringList m_reports;
};

int main(int argc, char **argv)
{
    // Has to exist before the tests run, because init() reaches it through
    // Application::instance().
    Application app(argc, argv);
    PlaybackOperationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playbackoperations.moc"
