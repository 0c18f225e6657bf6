// SPDX-License-Identifier: GPL-3.0-or-later
// The offset search: speech and captions made up in 10 ms frames.

#include "SyncOffset.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

struct Film {
    std::vector<uint8_t> speech;
    QList<std::pair<int, int>> sentences;  // start and end, ms
};

// Sentences of 0.8-4 s with pauses of 0.3-3 s over `seconds`.
Film madeUp(int seconds, quint32 seed)
{
    QRandomGenerator random(seed);
    Film film;
    film.speech.assign(size_t(seconds) * 100, 0);
    for (int at = 1000; at < seconds * 1000 - 5000;) {
        const int length = 800 + int(random.bounded(3200));
        film.sentences.append({at, at + length});
        for (int f = at / 10; f < (at + length) / 10; ++f)
            film.speech[size_t(f)] = 1;
        at += length + 300 + int(random.bounded(2700));
    }
    return film;
}

CaptionTable captionsOf(const Film &film, int shiftMs)
{
    CaptionTable table;
    for (const auto &[start, end] : film.sentences) {
        table.addEntry(start + shiftMs, "말\n");
        table.addEntry(end + shiftMs, " \n");
    }
    return table;
}

} // namespace

class SyncOffsetTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheShift_data()
    {
        QTest::addColumn<int>("shiftMs");
        QTest::newRow("a minute late") << 60000;
        QTest::newRow("a minute early") << -60000;
        QTest::newRow("a little late, between frames") << 1234;
        QTest::newRow("a little early") << -455;
        QTest::newRow("on time") << 0;
    }
    // Captions shifted by some time want that time undone; the speech detector misses and adds
    // a little (noise here), as a real one does.
    void findsTheShift()
    {
        QFETCH(int, shiftMs);
        Film film = madeUp(600, 7);
        QRandomGenerator random(11);
        for (uint8_t &v : film.speech)
            if (random.bounded(100) < 10)
                v = !v;
        const SyncEstimate estimate = estimateSyncOffset(film.speech, captionsOf(film, shiftMs));
        QVERIFY(estimate.speech && estimate.captions);
        QVERIFY2(std::abs(estimate.offsetMs + shiftMs) <= 10,
                 qPrintable(QString::number(estimate.offsetMs)));
        QVERIFY2(estimate.confidence > kConfidentAbove, qPrintable(QString::number(estimate.confidence)));
    }

    void unrelatedCaptionsAreNotTrusted()
    {
        const Film film = madeUp(600, 7), other = madeUp(600, 99);
        const SyncEstimate estimate = estimateSyncOffset(film.speech, captionsOf(other, 0));
        QVERIFY2(estimate.confidence < kConfidentAbove, qPrintable(QString::number(estimate.confidence)));
    }

    void nothingToLineUp()
    {
        const Film film = madeUp(120, 3);
        const SyncEstimate silent = estimateSyncOffset(std::vector<uint8_t>(12000, 0), captionsOf(film, 0));
        QVERIFY(!silent.speech);
        CaptionTable blanks;
        blanks.addEntry(1000, " \n");
        blanks.addEntry(2000, "\n");
        const SyncEstimate noCaptions = estimateSyncOffset(film.speech, blanks);
        QVERIFY(noCaptions.speech && !noCaptions.captions);
        QCOMPARE(estimateSyncOffset({}, captionsOf(film, 0)).speech, false);
    }

    // Captions with text last to the next entry, at most kLongestCaptionMs; blanks count nothing;
    // the order of the file does not matter.
    void captionSignal()
    {
        CaptionTable table;
        table.addEntry(500, "b\n");
        table.addEntry(100, "a\n");
        table.addEntry(300, " \n");
        table.addEntry(1000, "c\n");
        const std::vector<uint8_t> signal = ::captionSignal(table, 1000);
        const auto on = [&](int ms) { return signal[size_t(ms / 10)] != 0; };
        QVERIFY(!on(90) && on(100) && on(290) && !on(300) && !on(490) && on(500) && on(990));
        QVERIFY(on(1000) && on(1000 + kLongestCaptionMs - 10) && !on(1000 + kLongestCaptionMs));
    }
};

QTEST_GUILESS_MAIN(SyncOffsetTest)
#include "tst_syncoffset.moc"
