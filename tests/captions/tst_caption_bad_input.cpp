// SPDX-License-Identifier: GPL-3.0-or-later
// Caption files that are not what they claim to be: the reader keeps going, loses nothing it
// can keep, and never reads or writes out of bounds (this test also runs under ASan and UBSan).

#include "CaptionTestSupport.h"
#include "SamiReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Deterministic bytes: xorshift, so every run reads the same "random" file.
class Bytes {
public:
    explicit Bytes(quint64 seed) : m_state(seed) {}
    quint8 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return quint8(m_state >> 24);
    }

private:
    quint64 m_state;
};

// Random bytes, without byte 26: it would end the file after a few hundred bytes.
QByteArray randomBytes(qsizetype size, quint64 seed)
{
    Bytes bytes(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out) {
        c = char(bytes.next());
        if (c == '\x1A')
            c = '\x1B';
    }
    return out;
}

// Random fragments of caption markup, control bytes and CP949 lead bytes, in random order.
QByteArray markupSoup(qsizetype size, quint64 seed)
{
    static const QByteArray fragments[] = {
        "<SYNC Start=", "1000", ">", "<", "<P Class=KRCC>", "&nbsp;", "&NBSP", "<br>", "</BR>", "ms",
        "\"", "=", " ", "\n", "\r\n", QByteArray(1, '\0'), "\x81", "\xC7\xD1", "\xFF", "start=", "\x1B",
        "\xEF\xBB\xBF", "-", "9999999999"};
    Bytes bytes(seed);
    QByteArray out;
    out.reserve(size + 16);
    while (out.size() < size)
        out += fragments[bytes.next() % std::size(fragments)];
    return out;
}

} // namespace

class CaptionBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void survives_data();
    void survives();
    void exactResults_data();
    void exactResults();
    void multiMegabyteLineIsKeptWhole();
    void largeFile();
};

void CaptionBadInputTest::survives_data()
{
    QTest::addColumn<QByteArray>("file");
    const qsizetype mb = 1 << 20;
    QTest::newRow("random bytes") << randomBytes(mb, 1);
    QTest::newRow("random bytes after a caption line") << "<SYNC Start=1>" + randomBytes(mb, 5);
    QTest::newRow("random bytes after a UTF-16 BOM") << "\xFF\xFE" + randomBytes(mb + 1, 2);
    QTest::newRow("markup soup") << markupSoup(mb, 3);
    QTest::newRow("markup soup after a caption line") << "<SYNC Start=1>" + markupSoup(mb, 4);
    QTest::newRow("only '<'") << "<SYNC Start=1>\n" + QByteArray(mb, '<');
    QTest::newRow("only '>'") << "<SYNC Start=1>\n" + QByteArray(mb, '>');
    QTest::newRow("START= over and over on one line") << QByteArray("<SYNC START=").repeated(mb / 12);
    QTest::newRow("NUL bytes") << "<SYNC Start=1>\n" + QByteArray(mb, '\0');
    QTest::newRow("lead bytes without trail bytes") << "<SYNC Start=1>\n" + QByteArray(mb, '\xC7');
}

// Whatever the bytes, the table is consistent: every slot reads, no text is longer than its
// piece allows, and cleaning never adds bytes.
void CaptionBadInputTest::survives()
{
    QFETCH(QByteArray, file);
    const CaptionReadResult result = parseCaptions(file);
    QVERIFY(result.read);
    const CaptionTable &table = result.table;
    qsizetype total = 0;
    for (int slot = 0; slot <= table.count() + 1; ++slot) {
        total += table.text(slot).size();
        (void)table.displayText(slot);
    }
    QVERIFY(total <= file.size() * 3 / 2);  // UTF-16 grows by at most half as UTF-8
    for (const CaptionStartError &error : result.errors) {
        QVERIFY(error.line >= 1);
        QVERIFY(error.span.size() < 78);
        QVERIFY(!error.message().isEmpty());
    }
}

void CaptionBadInputTest::exactResults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("expected");
    QTest::newRow("NUL bytes are kept")
        << QByteArray("<SYNC Start=1000><P>A\0B\n\0\n", 26) << Entries{{1000, QByteArray("A\0B\n\0\n", 6)}};
    QTest::newRow("ends inside a tag of the text")
        << QByteArray("<SYNC Start=1000><P>A<fo") << Entries{{1000, "A<fo"}};
    QTest::newRow("ends inside the P tag") << QByteArray("<SYNC Start=1000><P") << Entries{{1000, "<P"}};
    QTest::newRow("ends inside the SYNC tag before the '='") << QByteArray("<SYNC Sta") << Entries{};
    QTest::newRow("ends right after the '='") << QByteArray("<SYNC Start=") << Entries{};
    QTest::newRow("invalid CP949 is kept as it is")
        << QByteArray("<SYNC Start=1><P>\x80\xFF\xC7\n") << Entries{{1, "\x80\xFF\xC7\n"}};
}

void CaptionBadInputTest::exactResults()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, expected);
    QCOMPARE(entriesOf(parseCaptions(file).table), expected);
}

void CaptionBadInputTest::multiMegabyteLineIsKeptWhole()
{
    // 7 MB on one line: tens of thousands of pieces, all appended to one entry, nothing lost.
    const QByteArray line = QByteArray("\xC7\xD1\xB1\xDB abc ").repeated(6 << 17);
    const CaptionReadResult result = parseCaptions("<SYNC Start=1><P>" + line + "\n<SYNC Start=2><P>end\n");
    QCOMPARE(result.table.count(), 2);
    QCOMPARE(result.table.text(1).size(), line.size() + 1);
    QVERIFY(result.table.text(1) == QByteArrayView(line + "\n"));
    QCOMPARE(result.table.encoding(), CaptionEncoding::Cp949);
    QCOMPARE(result.table.displayText(1).size(), (line.size() / 9) * 7 + 1);
    QCOMPARE(result.table.text(2), QByteArrayView("end\n"));
}

void CaptionBadInputTest::largeFile()
{
    // About 6 MB of usual captions, read from disk; the table holds every one of them.
    QByteArray file = "<SAMI>\r\n<BODY>\r\n";
    const int count = 100000;
    for (int i = 1; i <= count; ++i) {
        file += "<SYNC Start=" + QByteArray::number(i * 1000) + "><P Class=KRCC>\r\n"
                "\xC7\xD1\xB1\xDB <font color=red>" + QByteArray::number(i) + "</font><br>\r\ntext\r\n";
    }
    file += "</BODY>\r\n</SAMI>\r\n";
    QTemporaryDir dir;
    QFile out(dir.filePath("large.smi"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    out.close();
    const CaptionReadResult result = readCaptionFile(out.fileName());
    QVERIFY(result.read);
    QCOMPARE(result.table.count(), count);
    QCOMPARE(result.table.start(count), count * 1000);
    QCOMPARE(result.table.text(count), QByteArrayView("\n\xC7\xD1\xB1\xDB 100000 \ntext\n\n\n"));
    QCOMPARE(result.table.text(1), QByteArrayView("\n\xC7\xD1\xB1\xDB 1 \ntext\n"));
}

QTEST_GUILESS_MAIN(CaptionBadInputTest)
#include "tst_caption_bad_input.moc"
