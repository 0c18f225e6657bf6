// SPDX-License-Identifier: GPL-3.0-or-later
// The SAMI reader on caption file contents held in memory: what a file's lines become.

#include "CaptionTestSupport.h"
#include "SamiReader.h"
#include "TextModeReader.h"

#include <QTest>

// Rows give the file as bytes and the table expected from it, so parseCaptions is tested without
// the disk. File names passed to it only label the errors.
class CaptionReaderTest : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void startTimeFailures_data();
    void startTimeFailures();
    void captionLineSearchFollowsTheEncoding_data();
    void captionLineSearchFollowsTheEncoding();
    void longLinesArriveAsPieces();
    void manyEntriesHaveNoLimit();
};

// Two rules explain most rows: text on the caption line itself turns line breaks into line feeds,
// while text on the lines after it turns them into spaces. The file's own line feeds are kept in
// both.
void CaptionReaderTest::entries_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("expected");

    // "A<br>" is on a continuation, so it gives "A " and its line feed; "A<br>B" is on the caption
    // line and gives two lines. The closing BODY and SAMI lines lose their tags but keep their
    // line feeds, which is why the last entry ends in three.
    QTest::newRow("typical file, header skipped")
        << QByteArray("<SAMI>\r\n<HEAD><TITLE>x=y</TITLE></HEAD>\r\n<BODY>\r\n"
                      "<SYNC Start=1000><P Class=KRCC>\r\nA<br>\r\nB\r\n"
                      "<SYNC Start=3500><P Class=KRCC>&nbsp;\r\n"
                      "<SYNC Start=4000><P Class=KRCC>A<br>B\r\n"
                      "</BODY>\r\n</SAMI>\r\n")
        << Entries{{1000, "\nA \nB\n"}, {3500, " \n"}, {4000, "A\nB\n\n\n"}};
    QTest::newRow("lower-case caption line")
        << QByteArray("<sync start=2000><p class=krcc>text\n") << Entries{{2000, "text\n"}};
    QTest::newRow("one '>' only: text after it")
        << QByteArray("<SYNC Start=2000>A\n") << Entries{{2000, "A\n"}};
    QTest::newRow("caption line alone, filled by the next lines")
        << QByteArray("<SYNC Start=2000>\nB\nC\n") << Entries{{2000, "\nB\nC\n"}};
    QTest::newRow("start in ms")
        << QByteArray("<SYNC Start=2000ms><P>A\n") << Entries{{2000, "A\n"}};
    QTest::newRow("blanks and sign before the number")
        << QByteArray("<SYNC Start=  -250><P>A\n<SYNC Start=+7><P>B\n")
        << Entries{{-250, "A\n"}, {7, "B\n"}};
    // The second start has a blank before the quote and "ms" after it; both are dropped along with
    // the quotes.
    QTest::newRow("quoted start")
        << QByteArray("<SYNC Start=\"1000\"><P>A\n<SYNC Start= \"-20\"ms><P>B\n")
        << Entries{{1000, "A\n"}, {-20, "B\n"}};
    // The lowest value is written as a subtraction because 2147483648 alone does not fit an int
    // before the minus is applied.
    QTest::newRow("32-bit range")
        << QByteArray("<SYNC Start=2147483647>A\n<SYNC Start=-2147483648>B\n")
        << Entries{{2147483647, "A\n"}, {-2147483647 - 1, "B\n"}};
    // The search is for "START=" without a blank, so the second line is a continuation; its tags
    // are cleaned away and only "B" joins the first entry.
    QTest::newRow("'START = ' is no caption line: appended")
        << QByteArray("<SYNC Start=1000><P>A\n<SYNC Start = 2000><P>B\n")
        << Entries{{1000, "A\nB\n"}};
    QTest::newRow("start times kept as written, unsorted")
        << QByteArray("<SYNC Start=5000>A\n<SYNC Start=1000>B\n<SYNC Start=5000>C\n")
        << Entries{{5000, "A\n"}, {1000, "B\n"}, {5000, "C\n"}};
    QTest::newRow("no caption line: empty table")
        << QByteArray("<SAMI>\n<BODY>\nhello\n</BODY>\n") << Entries{};
    QTest::newRow("empty file") << QByteArray() << Entries{};
    // Only the first start on the line counts. The second SYNC is cleaned away like another tag,
    // so B joins A and the time 2000 is lost.
    QTest::newRow("several SYNC on a line: first start, rest text")
        << QByteArray("<SYNC Start=1000><P>A<SYNC Start=2000><P>B\n") << Entries{{1000, "AB\n"}};
    QTest::newRow("last line without line feed")
        << QByteArray("<SYNC Start=1000><P>A") << Entries{{1000, "A"}};
    // With no ">" to mark where the text begins, the whole piece becomes the text. The number is
    // valid only because the file ends right after it; with a line feed there it fails, as
    // startTimeFailures_data shows.
    QTest::newRow("file ends inside the caption line's tag")
        << QByteArray("<SYNC Start=1000") << Entries{{1000, "<SYNC Start=1000"}};

    // Cleaning.
    QTest::newRow("</br> and <BR> in a caption line: line feeds")
        << QByteArray("<SYNC Start=1><P>a</br>b<Br>c\n") << Entries{{1, "a\nb\nc\n"}};
    QTest::newRow("line breaks and &nbsp; in a continuation: spaces")
        << QByteArray("<SYNC Start=1><P>\na</BR>b<br>c&NbSp;d\n") << Entries{{1, "\na b c d\n"}};
    // Five breaks and one other tag make six, yet nothing is left over: line breaks don't use up
    // the five passes that remove tags.
    QTest::newRow("every line break of a caption line, however many")
        << QByteArray("<SYNC Start=1><P>1<br>2<BR>3</br>4<br>5<bR>6<i>\n")
        << Entries{{1, "1\n2\n3\n4\n5\n6\n"}};
    QTest::newRow("every line break of a continuation: a space each, no words glued")
        << QByteArray("<SYNC Start=1><P>\n둘째 줄<br>셋째 줄<br>넷째 줄\n")
        << Entries{{1, "\n둘째 줄 셋째 줄 넷째 줄\n"}};
    QTest::newRow("<br/> and <BR /> are line breaks too")
        << QByteArray("<SYNC Start=1><P>a<br/>b<BR />c<font>d\n") << Entries{{1, "a\nb\ncd\n"}};
    // The three breaks are turned into line feeds, the passes take the tags a to e, and f is the
    // sixth and stays.
    QTest::newRow("line breaks among more than five other tags")
        << QByteArray("<SYNC Start=1><P><a>1<br><b>2<br><c>3<br><d>4<e>5<f>6\n")
        << Entries{{1, "1\n2\n3\n45<f>6\n"}};
    // Pairing the first "<" with the nearest ">" would remove " b<br" and glue the words; the
    // break has to be recognised on its own.
    QTest::newRow("a lone '<' does not take a line break with it")
        << QByteArray("<SYNC Start=1><P>a < b<br>c > d\n") << Entries{{1, "a < b\nc > d\n"}};
    // The SYNC and P tags in front don't count as markup in the text. Lower-case "&nbsp;" needs no
    // such help, as the typical file above shows.
    QTest::newRow("&NBSP; without markup stays")
        << QByteArray("<SYNC Start=1><P>a&NBSP;b\n") << Entries{{1, "a&NBSP;b\n"}};
    QTest::newRow("&nbsp without semicolon stays")
        << QByteArray("<SYNC Start=1><P>a&nbsp b\n") << Entries{{1, "a&nbsp b\n"}};
    // The "<i>" is what starts a pass, and that pass replaces the entity whatever its case.
    QTest::newRow("&NBSP; replaced once markup makes a pass run")
        << QByteArray("<SYNC Start=1><P>a&NBSP;b<i>\n") << Entries{{1, "a b\n"}};
    // A pass removes one tag, so the opening and the closing tag take one each.
    QTest::newRow("font tag pair removed in two passes")
        << QByteArray("<SYNC Start=1><P><font color=red>A</font>\n") << Entries{{1, "A\n"}};
    QTest::newRow("sixth tag stays after five passes")
        << QByteArray("<SYNC Start=1><P><a>1<b>2<c>3<d>4<e>5<f>6\n") << Entries{{1, "12345<f>6\n"}};
    QTest::newRow("other entities stay")
        << QByteArray("<SYNC Start=1><P>a&amp;b<i>\n") << Entries{{1, "a&amp;b\n"}};
    QTest::newRow("a lone '<' or '>' stays")
        << QByteArray("<SYNC Start=1><P>a < b\nc > d\n") << Entries{{1, "a < b\nc > d\n"}};
    // A ">" with no "<" before it is plain text, and the search for a tag goes on behind it.
    QTest::newRow("'>' before the first '<': the tag after it goes")
        << QByteArray("<SYNC Start=1><P>\nass=KRCC>x<i>y\n") << Entries{{1, "\nass=KRCC>xy\n"}};
}

void CaptionReaderTest::entries()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, expected);
    const CaptionReadResult result = parseCaptions(file, "t.smi");
    QVERIFY(result.read);
    QCOMPARE(entriesOf(result.table), expected);
    // Each row's starts must also parse without a complaint; rows that expect errors belong to
    // startTimeFailures_data.
    QVERIFY(result.errors.empty());
}

// The span reported runs from the line's first "=" to the next ">", in upper case. A start that
// fails drops its caption and the lines up to the next caption line, so they don't end up in the
// caption before.
void CaptionReaderTest::startTimeFailures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("expected");
    QTest::addColumn<StartErrors>("errors");

    QTest::newRow("end attribute in the span: that caption and its lines are left out")
        << QByteArray("<SYNC Start=1000><P>A\n<SYNC Start=2000 End=3000><P>B\nB2\n"
                      "<SYNC Start=4000><P>C\n")
        << Entries{{1000, "A\n"}, {4000, "C\n"}} << StartErrors{{2, "2000 END=3000"}};
    QTest::newRow("first caption line fails: nothing is attached before the next")
        << QByteArray("<BODY>\n<SYNC Start=x1><P>lost\nlost\n<SYNC Start=10><P>kept\n")
        << Entries{{10, "kept\n"}} << StartErrors{{2, "X1"}};
    // Blanks before a number are accepted in entries_data, but one after it is not.
    QTest::newRow("trailing blank, empty span, letters")
        << QByteArray("<SYNC Start=1 >a\n<SYNC Start=>b\n<SYNC Start=12a>c\n")
        << Entries{} << StartErrors{{1, "1 "}, {2, ""}, {3, "12A"}};
    // The line feed becomes part of the span and makes the number invalid, so "A" has no caption
    // to join.
    QTest::newRow("no '>': the span runs to the line feed")
        << QByteArray("<SYNC Start=1000\nA\n") << Entries{} << StartErrors{{1, "1000\n"}};
    // "ms" is dropped only at the very end of the span; here the line feed comes after it.
    QTest::newRow("'MS' after the '>' does not count")
        << QByteArray("<SYNC Start=5ms\n") << Entries{} << StartErrors{{1, "5MS\n"}};
    // The span starts at Class, so "KRCC" is read as the time although a good start follows on the
    // same line.
    QTest::newRow("first '=' of the line is an attribute's")
        << QByteArray("<P Class=KRCC><SYNC Start=1000>A\n") << Entries{} << StartErrors{{1, "KRCC"}};
    // Each value is one past its end of the range; the last values that fit are in entries_data.
    QTest::newRow("out of 32-bit range")
        << QByteArray("<SYNC Start=2147483648>A\n<SYNC Start=-2147483649>B\n")
        << Entries{} << StartErrors{{1, "2147483648"}, {2, "-2147483649"}};
    QTest::newRow("quotes not closed, or more behind them")
        << QByteArray("<SYNC Start=\"1000><P>A\n<SYNC Start=\"1\" End=\"2\"><P>B\n")
        << Entries{} << StartErrors{{1, "\"1000"}, {2, "\"1\" END=\"2\""}};
    QTest::newRow("lines counted in the file, CRLF and long lines")
        << (QByteArray("<SYNC Start=1><P>A\r\n") + QByteArray(200, 'x') + "\r\n\r\n<SYNC Start=?>B\r\n")
        << Entries{{1, "A\n" + QByteArray(200, 'x') + "\n\n"}} << StartErrors{{4, "?"}};
}

void CaptionReaderTest::startTimeFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, expected);
    QFETCH(StartErrors, errors);
    const CaptionReadResult result = parseCaptions(file, "/c/t.smi");
    QVERIFY(result.read);
    QCOMPARE(entriesOf(result.table), expected);
    QCOMPARE(errorsOf(result), errors);
    for (const CaptionStartError &e : result.errors)
        QCOMPARE(e.file, QStringLiteral("/c/t.smi"));
}

// No row names an encoding: the reader picks it from the bytes, and the choice decides where
// "START=" may match.
void CaptionReaderTest::captionLineSearchFollowsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("expected");

    // CP949: 0x81 0x53 is one character whose second byte is 'S'; "START=" cannot begin there.
    QTest::newRow("CP949: no match on a second byte")
        << QByteArray("<SYNC Start=1><P>A\n\x81START=2>B\n") << Entries{{1, "A\n\x81START=2>B\n"}};
    // The first "S" (53) belongs to the character begun by 81, and the second one starts the
    // match. What stands before the match is not kept as text.
    QTest::newRow("CP949: match after a whole character")
        << QByteArray("<SYNC Start=1><P>A\n\x81\x53START=2>B\n")
        << Entries{{1, "A\n"}, {2, "B\n"}};
    // UTF-8: U+D55C is ED 95 9C; byte 9C would be a CP949 lead byte, swallowing the 'S'.
    QTest::newRow("UTF-8: plain byte search")
        << QByteArray("<SYNC Start=1><P>A\n\xED\x95\x9CSTART=2>B\n") << Entries{{1, "A\n"}, {2, "B\n"}};
}

void CaptionReaderTest::captionLineSearchFollowsTheEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, expected);
    QCOMPARE(entriesOf(parseCaptions(file).table), expected);
}

void CaptionReaderTest::longLinesArriveAsPieces()
{
    // A 100-byte line is a 78-byte piece and a 22-byte one, appended with no break. The rest of
    // a long line is cleaned as its line: a caption line's line breaks stay line feeds, also one
    // that the 78-byte cut splits; a continuation's become spaces. Another tag cut by the limit
    // is not removed.
    const QByteArray head = "<SYNC Start=1><P>";
    // The head is 17 bytes, so the first piece holds 61 of the 66 letters and the break falls in
    // the second piece, which must still be cleaned as part of a caption line.
    const QByteArray line = head + QByteArray(66, 'a') + "<br>" + "bbbbbbbbbbbbb";
    // Guards the arithmetic: if the head changes length, the cuts described above move.
    QCOMPARE(line.size(), 100);
    const QByteArray cut = QByteArray(76, 'c') + "<i>x";  // "<i" ends the first piece
    const QByteArray splitBreak = head + QByteArray(59, 'd') + "<br>e<br>f";  // "<b" ends the first
    const QByteArray continuation = QByteArray(75, 'g') + "<br>h<br>i";        // "<br" ends it
    // The third line starts at 1 again, which opens a second entry; equal start times are not
    // merged.
    const Entries entries =
        entriesOf(parseCaptions(line + "\n" + cut + "\n" + splitBreak + "\n" + continuation + "\n").table);
    QCOMPARE(entries,
             (Entries{{1, QByteArray(66, 'a') + "\nbbbbbbbbbbbbb\n" + QByteArray(76, 'c') + "<i>x\n"},
                      {1, QByteArray(59, 'd') + "\ne\nf\n" + QByteArray(75, 'g') + " h i\n"}}));

    // Six lines on one caption line, longer than a piece: six lines on screen.
    const QByteArray six = "<SYNC Start=2><P Class=KRCC>첫째 줄<br>둘째 줄<br>셋째 줄<br>넷째 줄<br>"
                           "다섯째 줄<br>여섯째 줄\n";
    // Without this check a shorter text would pass in one piece and no longer test the cut.
    QVERIFY(six.size() > kPieceBytes);
    QCOMPARE(entriesOf(parseCaptions(six).table),
             (Entries{{2, "첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄\n여섯째 줄\n"}}));
}

// Start times are ten times the slot number and the texts carry it too, so the last slot's values
// show that no entry before it was dropped or doubled.
void CaptionReaderTest::manyEntriesHaveNoLimit()
{
    QByteArray file = "<SAMI><BODY>\n";
    const int count = 25000;
    for (int i = 1; i <= count; ++i)
        file += "<SYNC Start=" + QByteArray::number(i * 10) + "><P Class=KRCC>t" + QByteArray::number(i) + "\n";
    const CaptionTable table = parseCaptions(file).table;
    QCOMPARE(table.count(), count);
    QCOMPARE(table.start(count), count * 10);
    QCOMPARE(table.text(count), QByteArrayView("t25000\n"));
    // One slot past the end reads as start 0 and empty text.
    QCOMPARE(table.start(count + 1), 0);
    QVERIFY(table.text(count + 1).isEmpty());
}

QTEST_GUILESS_MAIN(CaptionReaderTest)
#include "tst_caption_reader.moc"
