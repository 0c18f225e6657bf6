// SPDX-License-Identifier: GPL-3.0-or-later
// The caption timeline: which slot is in effect at each position, with the sync offset.

#include "CaptionTimeline.h"

#include <QTest>

namespace {

// Checks how a caption timeline turns playback positions in seconds into slots of a table whose
// start times are in milliseconds. Slots count from 1 in the order entries were added, and 0 means
// blank. Tables are built from start times alone, each text being "t" and the start. The script
// test plays small step strings against one timeline per row, so the slot last answered and the
// sync offset carry over from step to step. The other tests cover the next due time, loading a
// second table, and the texts that describe the offset.
CaptionTable tableOf(const QList<qint32> &starts)
{
    CaptionTable table;
    for (qint32 start : starts)
        table.addEntry(start, "t" + QByteArray::number(start));
    return table;
}

} // namespace

class CaptionTimelineTest : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void nextDueAfter_data();
    void nextDueAfter();
    void loadAnswersTheNextStepKeepsOffset();
    void syncTexts_data();
    void syncTexts();
};

// Each step is one of
//   "at P: S"     the caption step at position P seconds answers slot S ("-": nothing changes)
//   "in P: S"     the slot in effect at P is S, whatever was shown
//   "earlier", "later", "reset", "blanked"
void CaptionTimelineTest::script_data()
{
    QTest::addColumn<QList<qint32>>("starts");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("due at its start, blank before")
        << QList<qint32>{5000}
        << QStringList{"at 0: 0", "at 4.999: -", "at 5: 1", "at 5.001: -", "in 0: 0", "in 5: 1"};
    // A jump over several due times must answer once, with slot 3, not step through 1 and 2. Asked
    // for 1.06 s, the slot is 2, as 1050 <= 1060 < 1100.
    QTest::newRow("entries due together: the latest at once")
        << QList<qint32>{1000, 1050, 1100}
        << QStringList{"at 0.1: 0", "at 3: 3", "at 4: -", "in 1.06: 2"};
    QTest::newRow("the same start twice: the later in the file")
        << QList<qint32>{1000, 1000, 2000} << QStringList{"at 1: 2", "in 1.5: 2"};
    QTest::newRow("the last entry stays")
        << QList<qint32>{1000, 2000} << QStringList{"at 2.5: 2", "at 1e9: -", "in 1e9: 2"};
    QTest::newRow("empty table: blank throughout")
        << QList<qint32>{} << QStringList{"at 0: 0", "at 10: -", "in 1e6: 0"};
    // Each "later" adds 100 ms, so the first entry moves from 1000 to 1700 ms: 1.69 s is still
    // blank. After the reset it is due at 1000 again but already shown, hence "-" at 1.7. The last
    // "later" moves 3000 to 3100, so slot 1 returns at 3 s.
    QTest::newRow("seven times later: 0.7 s later; reset at once")
        << QList<qint32>{1000, 3000}
        << QStringList{"later", "later", "later", "later", "later", "later", "later", "at 1.69: 0",
                       "at 1.7: 1", "reset", "at 1.7: -", "at 3: 2", "later", "at 3: 1"};
    // The offset may go negative: 50 - 100 = -50 ms, so the same position 0 now answers slot 1.
    QTest::newRow("earlier makes an entry due at once")
        << QList<qint32>{50} << QStringList{"at 0: 0", "earlier", "at 0: 1"};
    QTest::newRow("seek back and forth: the caption in effect, blank before the first")
        << QList<qint32>{10000, 115000, 125000}
        << QStringList{"at 11: 1", "at 120: 2", "at 5: 0", "at 125: 3", "at 114: 1"};
    // Slot numbers follow the order of adding, not of time. At 8.5 s both 3000 and 8000 have
    // passed, and the later start wins: slot 3.
    QTest::newRow("unsorted table: the one due latest")
        << QList<qint32>{9000, 3000, 8000}
        << QStringList{"at 5: 2", "at 8.5: 3", "at 9: 1", "at 2: 0"};
    QTest::newRow("negative start times are in effect from the start")
        << QList<qint32>{-500, 1000} << QStringList{"at 0: 1", "at 1: 2"};
    // After the second "blanked" nothing is on screen, and nothing is in effect at 0.5 s either,
    // so the step has no change to report.
    QTest::newRow("a blanked window gets the caption back on the next step")
        << QList<qint32>{1000} << QStringList{"at 2: 1", "blanked", "at 2: 1", "blanked", "at 0.5: -"};
}

void CaptionTimelineTest::script()
{
    QFETCH(QList<qint32>, starts);
    QFETCH(QStringList, steps);
    CaptionTimeline timeline;
    timeline.load(tableOf(starts));
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        const QString verb = words[0];
        if (verb == "at" || verb == "in") {
            // The position word still carries its colon, "4.999:", which has to go before the
            // conversion to a number.
            const double at = QStringView(words[1]).chopped(1).toDouble();
            QString shown;
            if (verb == "at") {
                const std::optional<int> slot = timeline.CaptionTick(at);
                // No answer and slot 0 must stay distinct: "-" leaves the screen as it is, while 0
                // orders it blank.
                shown = slot ? QString::number(*slot) : QStringLiteral("-");
            } else {
                shown = QString::number(timeline.slotAt(at));
            }
            // A mismatch leaves the function at once, as later steps depend on the state this one
            // should have produced.
            QVERIFY2(shown == words[2], qPrintable(step + " gave " + shown));
        } else if (verb == "earlier") {
            timeline.CaptionSyncEarlier();
        } else if (verb == "later") {
            timeline.CaptionSyncLater();
        } else if (verb == "reset") {
            timeline.CaptionSyncReset();
        } else if (verb == "blanked") {
            timeline.noteBlanked();
        } else {
            QFAIL(qPrintable("bad step " + step));
        }
    }
}

void CaptionTimelineTest::nextDueAfter_data()
{
    QTest::addColumn<QList<qint32>>("starts");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("next");  // -1: none
    QTest::newRow("before the first") << QList<qint32>{1000, 2000} << 0.0 << 0.0 << 1.0;
    // The search is strict: an entry due exactly at the position does not count, so 1.0 gives 2.0.
    QTest::newRow("on a due time: the one after") << QList<qint32>{1000, 2000} << 0.0 << 1.0 << 2.0;
    QTest::newRow("after the last: none") << QList<qint32>{1000, 2000} << 0.0 << 2.0 << -1.0;
    QTest::newRow("entries together count once") << QList<qint32>{1000, 1000, 3000} << 0.0 << 1.0 << 3.0;
    QTest::newRow("unsorted") << QList<qint32>{9000, 3000} << 0.0 << 4.0 << 9.0;
    // The offset is in milliseconds and the answer in seconds: (1000 + 1234) / 1000 = 2.234.
    QTest::newRow("with the offset") << QList<qint32>{1000} << 1234.0 << 0.0 << 2.234;
    QTest::newRow("empty") << QList<qint32>{} << 0.0 << 0.0 << -1.0;
}

void CaptionTimelineTest::nextDueAfter()
{
    QFETCH(QList<qint32>, starts);
    QFETCH(double, offset);
    QFETCH(double, position);
    QFETCH(double, next);
    CaptionTimeline timeline;
    timeline.load(tableOf(starts));
    timeline.setSyncOffset(offset);
    const std::optional<double> due = timeline.nextDueAfter(position);
    if (next < 0) {
        QCOMPARE(due, std::nullopt);
    } else {
        // The optional must hold a value before it is dereferenced below; the comparison of
        // doubles is fuzzy, which absorbs rounding from the division.
        QVERIFY(due);
        QCOMPARE(*due, next);
    }
}

void CaptionTimelineTest::loadAnswersTheNextStepKeepsOffset()
{
    CaptionTimeline timeline;
    timeline.load(tableOf({1000, 2000}));
    timeline.CaptionSyncLater();
    timeline.CaptionSyncLater();
    // Two steps later make 200 ms, so the entries are due at 1200 and 2200 ms, and 1.5 s falls to
    // the first.
    QCOMPARE(timeline.CaptionTick(1.5), std::optional<int>(1));
    QCOMPARE(timeline.table().text(1), QByteArrayView("t1000"));

    // A new file starts with what is in effect at its start, blank here, replacing the old text.
    timeline.load(tableOf({300}));
    QCOMPARE(timeline.syncOffset(), 200.0);
    QCOMPARE(timeline.table().count(), 1);
    // Slot 0 is answered although it is blank, because loading forgets that slot 1 was shown. With
    // the kept offset the new entry is due at 300 + 200 = 500 ms, which the next two checks
    // bracket.
    QCOMPARE(timeline.CaptionTick(0), std::optional<int>(0));
    QCOMPARE(timeline.CaptionTick(0.49), std::nullopt);
    QCOMPARE(timeline.CaptionTick(0.5), std::optional<int>(1));
}

void CaptionTimelineTest::syncTexts_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "자막 싱크 0초";
    QTest::newRow("later") << 300.0 << "자막 싱크 +0.3초";
    QTest::newRow("earlier") << -1200.0 << "자막 싱크 -1.2초";
    QTest::newRow("whole seconds") << 2000.0 << "자막 싱크 +2초";
    // The text rounds to two decimals and drops trailing zeros: 12.345 becomes 12.35, while 300 ms
    // gives just 0.3.
    QTest::newRow("found by the automatic sync") << 12345.0 << "자막 싱크 +12.35초";
    QTest::newRow("small negative") << -40.0 << "자막 싱크 -0.04초";
}

void CaptionTimelineTest::syncTexts()
{
    QFETCH(double, offset);
    QFETCH(QString, text);
    QCOMPARE(captionSyncText(offset), text);
    // These labels do not depend on the row; they are compared literally so that a change of
    // wording shows up here.
    QCOMPARE(kCaptionSyncEarlierText, QStringView(u"자막 조금 빠르게 나오기"));
    QCOMPARE(kCaptionSyncLaterText, QStringView(u"자막 조금 느리게 나오기"));
    QCOMPARE(kCaptionSyncResetText, QStringView(u"자막 싱크 시간 원래대로"));
}

// Needs no display: the timeline and its texts work without a GUI application object.
QTEST_GUILESS_MAIN(CaptionTimelineTest)
#include "tst_caption_timeline.moc"
