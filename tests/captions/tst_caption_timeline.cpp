// The caption timeline: which slot each tick shows, with the sync offset and seeks.

#include "CaptionTimeline.h"

#include <QTest>

namespace {

// Entries keep the order given, sorted or not, and each text names its start, such as "t1000", so
// a test can tell which entry sits in a slot.
CaptionTable tableOf(const QList<qint32> &starts)
{
    CaptionTable table;
    for (qint32 start : starts)
        table.addEntry(start, "t" + QByteArray::number(start));
    return table;
}

} // namespace

// Drives a CaptionTimeline through loads, ticks, seeks and offset changes and checks which slot
// comes out. Slot 0 is the lead-in, the entries follow from slot 1, and the cursor names the slot
// waited for next. A tick gives that slot once the position lies strictly after its start plus the
// sync offset, then moves the cursor on by one; otherwise it gives nothing. Most cases are short
// scripts of steps in script_data, which script splits and plays in order on one timeline, so a
// step depends on those before it.
class CaptionTimelineTest : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void loadResetsCursorKeepsOffset();
    void syncStatusTexts();
};

// Each step is one of
//   "tick P: S"   a tick at position P seconds shows slot S ("-": shows nothing)
//   "seek V: S"   CaptionSeek(V), then the tick the caller runs at V
//   "earlier", "later", "reset"
//   "cursor C"    the cursor is at slot C
void CaptionTimelineTest::script_data()
{
    QTest::addColumn<QList<qint32>>("starts");
    QTest::addColumn<QStringList>("steps");

    // Position 0 is not after the lead-in's 0, and 5.0 is not after 5000 ms; 5.001 is.
    QTest::newRow("due strictly after the start")
        << QList<qint32>{5000}
        << QStringList{"tick 0: -", "tick 0.1: 0", "tick 5: -", "tick 5.0: -", "tick 5.001: 1"};
    QTest::newRow("entries due together come one per tick")
        << QList<qint32>{1000, 1050, 1100}
        << QStringList{"tick 0.1: 0", "tick 3: 1", "tick 3: 2", "tick 3: 3", "tick 4: -"};
    // At 1.1 s both entries are due, but a tick gives only one, so the second comes at 1.2 s.
    QTest::newRow("100 ms ticks: entries 50 ms apart on consecutive ticks")
        << QList<qint32>{1020, 1070}
        << QStringList{"tick 0.1: 0", "tick 1.0: -", "tick 1.1: 1", "tick 1.2: 2", "tick 1.3: -"};
    // The cursor rests at the entry count plus one and goes no further, however late the tick.
    QTest::newRow("after the last entry nothing more is due")
        << QList<qint32>{1000, 2000}
        << QStringList{"tick 1: 0", "tick 1.5: 1", "tick 2.5: 2", "cursor 3", "tick 3: -", "tick 1e9: -",
                       "cursor 3"};
    QTest::newRow("empty table: the lead-in only")
        << QList<qint32>{} << QStringList{"tick 0.1: 0", "tick 10: -", "seek 5: -", "cursor 1"};
    // Each step adds 100 ms, so the first entry is due after 1000 + 700 ms: not at 1.7 s, but at
    // 1.71 s. After the reset the second is due after its plain 3000 ms.
    QTest::newRow("seven times later: 0.7 s later; reset at once")
        << QList<qint32>{1000, 3000}
        << QStringList{"later", "later", "later", "later", "later", "later", "later", "tick 0.7: -",
                       "tick 0.8: 0", "tick 1.7: -", "tick 1.71: 1", "reset", "tick 3.01: 2"};
    // With the offset at -100 ms the lead-in is due after -0.1 s and the entry after -0.05 s, so
    // two ticks at 0 give both.
    QTest::newRow("earlier makes the lead-in due at once")
        << QList<qint32>{50} << QStringList{"earlier", "tick 0: 0", "tick 0: 1"};
    QTest::newRow("a large earlier change: one per tick")
        << QList<qint32>{500, 600, 700}
        << QStringList{"tick 0.1: 0", "earlier", "earlier", "earlier", "earlier", "earlier",
                       "earlier", "earlier", "tick 0.1: 1", "tick 0.1: 2", "tick 0.1: 3"};
    // The seek picks the first entry starting at 120 s or later, slot 3. The caption begun at 115
    // s is not brought back.
    QTest::newRow("seek between entries: the next one is waited for")
        << QList<qint32>{10000, 115000, 125000}
        << QStringList{"tick 11: 0", "tick 11: 1", "seek 120: -", "cursor 3", "tick 125: -", "tick 125.1: 3"};
    // An entry starting exactly at the target is chosen, not skipped, but is shown only by a later
    // tick because due means strictly after.
    QTest::newRow("seek onto an entry's start")
        << QList<qint32>{1000, 4000} << QStringList{"seek 4: -", "tick 4.1: 2"};
    QTest::newRow("seek back replays from there")
        << QList<qint32>{1000, 2000, 3000}
        << QStringList{"tick 5: 0", "tick 5: 1", "tick 5: 2", "tick 5: 3", "seek 2: -", "tick 2.1: 2"};
    // The cursor has to leave slot 2 for the end; otherwise the ticks from 60 s on would show the
    // skipped entries one by one.
    QTest::newRow("seek past the last entry: nothing is replayed")
        << QList<qint32>{1000, 2000, 3000}
        << QStringList{"tick 1.5: 0", "tick 1.5: 1", "seek 60: -", "cursor 4", "tick 61: -"};
    // 119500 + 600 = 120100 ms still lies ahead of the target, so slot 1 is waited for. Compared
    // without the offset it would be passed over.
    QTest::newRow("seek applies a later offset")
        << QList<qint32>{119500, 125000}
        << QStringList{"later", "later", "later", "later", "later", "later", "seek 120: -", "cursor 1",
                       "tick 120.2: 1"};
    // 120300 - 600 = 119700 ms is already past, so the seek goes on to slot 3, due after 129.4 s.
    QTest::newRow("seek applies an earlier offset")
        << QList<qint32>{115000, 120300, 130000}
        << QStringList{"earlier", "earlier", "earlier", "earlier", "earlier", "earlier", "seek 120: -",
                       "cursor 3", "tick 129.4: -", "tick 129.5: 3"};
    // Slot 1 at 9000 ms is the first with a start of 5000 ms or later, although slot 3 would be
    // due sooner.
    QTest::newRow("seek in an unsorted table takes the first in table order")
        << QList<qint32>{9000, 3000, 8000} << QStringList{"seek 5: -", "cursor 1", "tick 9.1: 1"};
    // The entry at -500 ms has to wait behind the lead-in, which is itself not due at position 0.
    QTest::newRow("negative start times are due at once")
        << QList<qint32>{-500, 1000} << QStringList{"tick 0: -", "tick 0.01: 0", "tick 0.01: 1", "tick 0.01: -"};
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
        QString shown;
        if (verb == "tick" || verb == "seek") {
            // The position carries the step's colon, as in "5.001:", which is cut off before the
            // conversion.
            const double at = QStringView(words[1]).chopped(1).toDouble();
            // A seek only moves the cursor; the tick below at the same position shows what the
            // caller would get.
            if (verb == "seek")
                timeline.CaptionSeek(at);
            const std::optional<int> slot = timeline.CaptionTick(at);
            // Tests whether there is a value, not what it is, since slot 0 is a real result.
            shown = slot ? QString::number(*slot) : QStringLiteral("-");
            QVERIFY2(shown == words[2], qPrintable(step + " showed " + shown));
        } else if (verb == "earlier") {
            timeline.CaptionSyncEarlier();
        } else if (verb == "later") {
            timeline.CaptionSyncLater();
        } else if (verb == "reset") {
            timeline.CaptionSyncReset();
        } else if (verb == "cursor") {
            QVERIFY2(timeline.cursor() == words[1].toInt(),
                     qPrintable(step + ": cursor at " + QString::number(timeline.cursor())));
        } else {
            // A misspelt verb must fail the row; ignored, it would leave a step untested.
            QFAIL(qPrintable("bad step " + step));
        }
    }
}

void CaptionTimelineTest::loadResetsCursorKeepsOffset()
{
    CaptionTimeline timeline;
    timeline.load(tableOf({1000, 2000}));
    timeline.CaptionSyncLater();
    timeline.CaptionSyncLater();
    QCOMPARE(timeline.CaptionTick(1.0), std::optional<int>(0));
    QCOMPARE(timeline.CaptionTick(1.5), std::optional<int>(1));
    QCOMPARE(timeline.table().text(1), QByteArrayView("t1000"));

    timeline.load(tableOf({300}));
    QCOMPARE(timeline.cursor(), 0);
    // Two steps of 100 ms made before the second load still count. The new entry at 300 ms is
    // therefore due after 0.5 s, as the last tick shows.
    QCOMPARE(timeline.syncOffset(), 200.0);
    QCOMPARE(timeline.table().count(), 1);
    QCOMPARE(timeline.CaptionTick(0.2), std::nullopt);  // lead-in due after 0.2 s
    QCOMPARE(timeline.CaptionTick(0.21), std::optional<int>(0));
    QCOMPARE(timeline.CaptionTick(0.51), std::optional<int>(1));
}

void CaptionTimelineTest::syncStatusTexts()
{
    QCOMPARE(kCaptionSyncEarlierText, QStringView(u"자막 조금 빠르게 나오기"));
    QCOMPARE(kCaptionSyncLaterText, QStringView(u"자막 조금 느리게 나오기"));
    QCOMPARE(kCaptionSyncResetText, QStringView(u"자막 싱크 시간 원래대로"));
    // Thirteen characters, so the view does not take in a terminating null.
    QCOMPARE(kCaptionSyncResetText.size(), 13);
}

QTEST_GUILESS_MAIN(CaptionTimelineTest)
#include "tst_caption_timeline.moc"
