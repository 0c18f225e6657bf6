// SPDX-License-Identifier: GPL-3.0-or-later
// smidump as its users see it: its output, exit statuses and the --play protocol.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built smidump program as a child process and compares its output, error text and exit
// status as bytes. The dump and usage tests are table-driven: each row's arguments go through
// smidump(), which returns the finished run. The play test also sends a script of commands on
// standard input and expects the listing first, then the answers. Expected listings and the error
// line are constants shared by these tests, while odd file names and sizes are made in a temporary
// folder.
struct Run {
    QByteArray out;
    QByteArray err;
    // Stays -1 when the program cannot be started and is set to -1 when it crashes, so it equals
    // none of the statuses expected below.
    int status = -1;
};

Run smidump(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(ORB_BIN_DIR "/smidump"), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Marks the end of input once the queued bytes are written; a program reading its input to the
    // end would otherwise wait until the time limit below.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    Run run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

const QString kFixtures = QStringLiteral(ORB_TEST_SOURCE_DIR);
// File names are compared in their on-disk encoding. The order of these constants matters:
// kDramaError is built from this one, and this one from kFixtures.
const QByteArray kFixturesBytes = QFile::encodeName(kFixtures);

// drama.smi is CP949. "안녕" BE C8 B3 E7, "하세요" C7 CF BC BC BF E4.
const QByteArray kDramaEntriesRaw =
    "entries: 3\n"
    "1\t1000\t\\n\xBE\xC8\xB3\xE7 \\n\xC7\xCF\xBC\xBC\xBF\xE4\\n\n"
    "2\t2500\ttab\\there back\\\\slash \\x01\\x7F\\n\n"
    "3\t5000\t \\n\\n\\n\n";
// Differs from the raw listing only in the Korean text of entry 1. A line holds number, tab, start
// in milliseconds, tab, text; control characters and backslashes in the text stay escaped in both
// forms.
const QByteArray kDramaEntriesUtf8 =
    "entries: 3\n"
    "1\t1000\t\\n안녕 \\n하세요\\n\n"
    "2\t2500\ttab\\there back\\\\slash \\x01\\x7F\\n\n"
    "3\t5000\t \\n\\n\\n\n";
// The bad start value costs just its own caption: the listing still has the entries at 2500 and
// 5000, and the exit status becomes 1.
const QByteArray kDramaError = kFixturesBytes + "/drama.smi:7: '3000 END=4000' is not a valid integer value\n";

} // namespace

class SmidumpTest : public QObject {
    Q_OBJECT

private slots:
    void dump_data();
    void dump();
    void findsCaptionFileAsThePlayerDoes();
    void wrongUsage_data();
    void wrongUsage();
    void play();
};

void SmidumpTest::dump_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");
    const QByteArray found = "caption: " + kFixturesBytes + "/drama.smi\n";
    QTest::newRow("media path, bytes as in the file")
        << QStringList{kFixtures + "/drama.cd1.avi"} << found + kDramaEntriesRaw << kDramaError << 1;
    QTest::newRow("caption file's own path, decoded")
        << QStringList{"--utf8", kFixtures + "/drama.smi"} << found + kDramaEntriesUtf8 << kDramaError << 1;
    QTest::newRow("options after the path")
        << QStringList{kFixtures + "/drama.smi", "--utf8"} << found + kDramaEntriesUtf8 << kDramaError << 1;
    // A missing caption file gives status 2 but nothing on stderr; the name in brackets is the one
    // looked for.
    QTest::newRow("no caption file")
        << QStringList{kFixtures + "/absent.mp4"}
        << "caption: none (" + kFixturesBytes + "/absent.smi)\nentries: 0\n" << QByteArray() << 2;
}

void SmidumpTest::dump()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const Run run = smidump(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
}

void SmidumpTest::findsCaptionFileAsThePlayerDoes()
{
    // A case variant of the name, a file read cleanly (status 0), a file with no captions, and
    // a path that starts with a dash after "--".
    QTemporaryDir dir;
    // QVERIFY returns from this lambda, not from the test: a failed open is recorded as a failure,
    // yet the test goes on.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Show.SMI", "<SYNC Start=10><P>a\x1B\n");
    write("empty.smi", "<SAMI></SAMI>\n");
    write("-dash.smi", "<SYNC Start=20>b\n");

    Run run = smidump({dir.filePath("show.ep1.mkv")});
    QCOMPARE(run.out, "caption: " + QFile::encodeName(dir.filePath("Show.SMI")) + "\nentries: 1\n1\t10\ta\\x1B\\n\n");
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());

    // A file that is read but holds no captions gives status 0, unlike a missing one.
    run = smidump({dir.filePath("empty.wav")});
    QCOMPARE(run.out, "caption: " + QFile::encodeName(dir.filePath("empty.smi")) + "\nentries: 0\n");
    QCOMPARE(run.status, 0);

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    run = smidump({"--", "-dash.avi"});
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // later tests in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QCOMPARE(run.out, QByteArray("caption: -dash.smi\nentries: 1\n1\t20\tb\\n\n"));
    QCOMPARE(run.status, 0);

    // A sparse 8 GB file is refused with the reason (reading it would end in an abort).
    write("huge.smi", "<SYNC Start=30>c\n");
    // 8 << 30 is 8589934592 bytes, too large for an int, hence the cast. The file still begins
    // with a valid caption, so its size is the reason for the refusal.
    QVERIFY(QFile::resize(dir.filePath("huge.smi"), qint64(8) << 30));
    run = smidump({dir.filePath("huge.smi")});
    QCOMPARE(run.out, "caption: none (" + QFile::encodeName(dir.filePath("huge.smi")) + ")\nentries: 0\n");
    QCOMPARE(run.err, "Cannot read the caption file \"" + QFile::encodeName(dir.filePath("huge.smi"))
                          + "\": it is larger than 64 MB\n");
    QCOMPARE(run.status, 2);
}

void SmidumpTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("options only") << QStringList{"--utf8", "--play"};
    QTest::newRow("unknown option") << QStringList{"--verbose", kFixtures + "/drama.smi"};
    QTest::newRow("two paths") << QStringList{kFixtures + "/drama.smi", kFixtures + "/drama.smi"};
    // One argument that is empty, as opposed to no argument in the first row.
    QTest::newRow("empty path") << QStringList{""};
    QTest::newRow("two paths without --sync") << QStringList{"a.avi", "a.smi"};
    QTest::newRow("--sync without a film") << QStringList{"--sync"};
    QTest::newRow("--sync with --play") << QStringList{"--sync", "--play", "a.avi"};
    QTest::newRow("--sync with three paths") << QStringList{"--sync", "a.avi", "a.smi", "b.smi"};
}

void SmidumpTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    const Run run = smidump(arguments);
    QCOMPARE(run.status, 64);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("usage: smidump [--utf8] [--play] PATH\n"), run.err.constData());
}

void SmidumpTest::play()
{
    // Entries start at 1000, 2500 and 5000 ms, and each "later" or "earlier" moves them by 100 ms.
    // After "later", entry 2 is due at 2600, so "tick 2.6" already shows it. Two "earlier" lines
    // bring the offset to 0 and then -100, so entry 3 is due at 4900 and "tick 4.95" shows it.
    // After "reset", 0.9990 s is 999 ms, just before entry 1. The blank line gets no answer, the
    // carriage return is dropped, and positions are echoed as typed.
    const QByteArray script =
        "tick 0.5\n"
        "tick 1\n"
        "tick 1.01\n"
        "later\n"
        "tick 2.6\n"
        "tick 2.61\n"
        "jump 5\n"       // not a command: told on stderr, no answer
        "tick 100\n"
        "tick 200\n"
        "seek 2\n"
        "earlier\n"
        "\n"
        "earlier\n"
        "seek 3\n"
        "tick 4.95\n"
        "reset\n"
        "seek 1\n"
        "tick 0.9990\r\n";
    // The caption in effect at each position: blank before the first entry, each entry from its
    // due time on, the last to the end.
    const QByteArray answers =
        "tick 0.5: -\n"
        "tick 1: 1 \\n안녕 \\n하세요\\n\n"
        "tick 1.01: 1 \\n안녕 \\n하세요\\n\n"
        "offset: 100\n"
        "tick 2.6: 2 tab\\there back\\\\slash \\x01\\x7F\\n\n"
        "tick 2.61: 2 tab\\there back\\\\slash \\x01\\x7F\\n\n"
        "tick 100: 3  \\n\\n\\n\n"
        "tick 200: 3  \\n\\n\\n\n"
        "seek 2: 1 \\n안녕 \\n하세요\\n\n"
        "offset: 0\n"
        "offset: -100\n"
        "seek 3: 2 tab\\there back\\\\slash \\x01\\x7F\\n\n"
        "tick 4.95: 3  \\n\\n\\n\n"
        "offset: 0\n"
        "seek 1: 1 \\n안녕 \\n하세요\\n\n"
        "tick 0.9990: -\n";
    const Run run = smidump({"--play", "--utf8", kFixtures + "/drama.avi"}, script);
    QCOMPARE(run.out, "caption: " + kFixturesBytes + "/drama.smi\n" + kDramaEntriesUtf8 + answers);
    QCOMPARE(run.status, 1);
    // Just the start is compared, as the complaint about "jump 5" follows the read error.
    QVERIFY(run.err.startsWith(kDramaError));
    QVERIFY(run.err.contains("jump 5"));

    // Without a caption file the timeline still runs, on an empty table.
    const Run none = smidump({"--play", kFixtures + "/absent.avi"}, "tick 0\ntick 0.1\ntick 9\nseek 4\n");
    QCOMPARE(none.out, "caption: none (" + kFixturesBytes + "/absent.smi)\nentries: 0\n"
                       "tick 0: -\ntick 0.1: -\ntick 9: -\nseek 4: -\n");
    QCOMPARE(none.status, 2);
}

// Makes a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(SmidumpTest)
#include "tst_smidump.moc"
