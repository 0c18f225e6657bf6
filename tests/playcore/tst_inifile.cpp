// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works on bytes in memory, so the parsing and writing tests need no file.
IniFile parsed(const QByteArray &bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

// "/m/한.wav" with "한" in CP949, as such a name reads from the command line or a settings file.
const QString kCp949Name = QStringLiteral("/m/") + QChar(0xDCC7) + QChar(0xDCD1) + QStringLiteral(".wav");

// A file name so long that no temporary file name can be made from it: saving over it fails,
// also for root.
QString overlongName() { return QString(250, u'n') + QStringLiteral(".INI"); }

// Gives the permission bits without the file type, following links. If stat fails the result has
// all bits set, which no masked mode can equal, so a comparison with an expected mode fails.
mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

} // namespace

// The tests go from parsing and lookup, through writing and toBytes(), to load() and save() in
// temporary folders. Qt Test runs a function once for each row of the function of the same name
// ending in _data. Each test builds its own IniFile, so none depends on what another left behind.
class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<default>" when not found

        QTest::newRow("plain") << QByteArray("[Form]\nTop=5\n") << "Form" << "Top" << "5";
        QTest::newRow("section and key in other case")
            << QByteArray("[FORM]\ntOP=5\n") << "form" << "Top" << "5";
        // Blanks and tabs are cut around the section name, the key and the value; the blank inside
        // "5 six" stays.
        QTest::newRow("blanks around key and value")
            << QByteArray("  [ Form ]  \n \t Top \t=  5 six  \t\n") << "Form" << "Top" << "5 six";
        // The first equals sign divides key from value, later ones belong to the value.
        QTest::newRow("equals sign in the value")
            << QByteArray("[List]\nList0=/m/a=b/c.avi\n") << "List" << "List0" << "/m/a=b/c.avi";
        QTest::newRow("empty value") << QByteArray("[List]\nList0=\n") << "List" << "List0" << "";
        // One surrounding pair of quotes is taken off after trimming, which is how a value can
        // keep blanks at its ends.
        QTest::newRow("quotes removed")
            << QByteArray("[S]\nK=\" padded \"\n") << "S" << "K" << " padded ";
        QTest::newRow("a lone quote stays") << QByteArray("[S]\nK=\"a\n") << "S" << "K" << "\"a";
        QTest::newRow("first of equal keys")
            << QByteArray("[S]\nk=1\nK=2\n") << "S" << "K" << "1";
        QTest::newRow("first of equal sections")
            << QByteArray("[S]\nA=1\n[s]\nA=2\nB=3\n") << "S" << "A" << "1";
        // Equal sections are not merged. The search ends with the first [S], so B is not found
        // although the file has it under [s].
        QTest::newRow("keys of a later equal section are not found")
            << QByteArray("[S]\nA=1\n[s]\nB=3\n") << "S" << "B" << "<default>";
        QTest::newRow("key before any section")
            << QByteArray("Top=1\n[Form]\n") << "Form" << "Top" << "<default>";
        QTest::newRow("comment is no key")
            << QByteArray("[Form]\n;Top=1\n# Top=2\n") << "Form" << "Top" << "<default>";
        QTest::newRow("key of another section")
            << QByteArray("[Form]\n[List]\nTop=1\n") << "Form" << "Top" << "<default>";
        // The header lacks its closing bracket and still opens the section. The line "=7" has an
        // empty key and is passed over, and so are the lines without an equals sign.
        QTest::newRow("garbage lines around")
            << QByteArray("\x01\x02garbage\n[Form\nno equals here\n=7\nTop=8\n\xff\xfe\n")
            << "Form" << "Top" << "8";
        QTest::newRow("CR LF lines") << QByteArray("[Form]\r\nTop=9\r\n") << "Form" << "Top" << "9";
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF[Form]\nTop=3\n") << "Form" << "Top" << "3";
        QTest::newRow("no line end at the end")
            << QByteArray("[Form]\nTop=4") << "Form" << "Top" << "4";
        QTest::newRow("Korean value")
            << QByteArray("[Caption]\nFontName=굴림체\n") << "Caption" << "FontName"
            << "굴림체";
        // A byte that is no UTF-8 becomes the lone surrogate 0xDC00 plus the byte, here FF as
        // U+DCFF, so that writing can restore it.
        QTest::newRow("bytes that are no UTF-8 are kept")
            << QByteArray("[S]\nK=a\xffz\n") << "S" << "K" << QStringLiteral("a") + QChar(0xDCFF) + QStringLiteral("z");
        // The mark is dropped at the start of the file alone; inside a value it is an ordinary
        // character.
        QTest::newRow("byte order mark starting a value")
            << QByteArray("[S]\nK=\xEF\xBB\xBFv\n") << "S" << "K" << QChar(0xFEFF) + QStringLiteral("v");
        // The length 10 is given because a QByteArray made from the bare literal would end at the
        // NUL.
        QTest::newRow("NUL in a line")
            << QByteArray("[S]\nK=a\0b\n", 10) << "S" << "K" << QString::fromUtf8("a\0b", 3);
    }

    void lookup()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const IniFile ini = parsed(file);
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), value);
        // An empty value still counts as present: it reads as "" and not as the default.
        QCOMPARE(ini.contains(section, key), value != QStringLiteral("<default>"));
    }

    void numbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer"); // read with default -1
        QTest::addColumn<bool>("boolean"); // read with default true
        QTest::newRow("decimal") << QByteArray("12") << 12 << true;
        QTest::newRow("negative") << QByteArray("-7") << -7 << true;
        QTest::newRow("plus sign") << QByteArray("+3") << 3 << true;
        // Zero is the number that reads as false; 12, -7 and 3 read as true.
        QTest::newRow("zero") << QByteArray("0") << 0 << false;
        QTest::newRow("blanks around") << QByteArray("  42 ") << 42 << true;
        // The whole value must be a number. "12abc" is not read as 12 but gives the default, and
        // readBool falls back in the same way, hence true.
        QTest::newRow("trailing letters") << QByteArray("12abc") << -1 << true;
        QTest::newRow("word") << QByteArray("yes") << -1 << true;
        QTest::newRow("empty") << QByteArray("") << -1 << true;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << -1 << true;
        QTest::newRow("fraction") << QByteArray("1.5") << -1 << true;
        // A number too large is neither cut nor wrapped but gives the default -1, while 2147483647
        // still fits.
        QTest::newRow("beyond int") << QByteArray("99999999999") << -1 << true;
        QTest::newRow("largest int") << QByteArray("2147483647") << 2147483647 << true;
        QTest::newRow("two numbers") << QByteArray("1 2") << -1 << true;
        // Words have no meaning as booleans: "false" is no number, so the default true comes back.
        QTest::newRow("false as text") << QByteArray("false") << -1 << true;
    }

    void numbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        const IniFile ini = parsed("[S]\nK=" + value + "\n");
        QCOMPARE(ini.readInteger("S", "K", -1), integer);
        QCOMPARE(ini.readBool("S", "K", true), boolean);
        // A default of false, unlike the one above, shows that a missing key gives the caller's
        // value and not a fixed one.
        QCOMPARE(ini.readBool("S", "missing", false), false);
    }

    void writingKeepsEveryOtherLine()
    {
        const QByteArray before = "; settings written by hand\n"
                                  "\n"
                                  "[form]\n"
                                  "TOP = 5\n"
                                  "Unknown=keep me\n"
                                  "left=6\n"
                                  "\n"
                                  "; the list comes next\n"
                                  "[Other]\n"
                                  "Top=other section\n"
                                  "garbage without equals\n";
        IniFile ini = parsed(before);
        // The key is found in any case, then its line is written anew in the caller's spelling:
        // "TOP = 5" becomes "Top=7". The Top in [Other] must stay.
        QVERIFY(ini.writeInteger("Form", "Top", 7));
        QVERIFY(ini.writeInteger("Form", "Left", 6)); // unchanged: the line stays as it is
        // A new key goes below the last key of its section. InitMax lands after "left=6", so the
        // blank line and the comment stay in front of [Other].
        QVERIFY(ini.writeBool("Form", "InitMax", true));
        // A section that is not there is added at the end of the file, and the next write finds it
        // and adds its key below this one.
        QVERIFY(ini.writeString("List", "List0", "/m/a.avi"));
        QVERIFY(ini.writeInteger("List", "ListCount", 1));
        QCOMPARE(ini.toBytes(), QByteArray("; settings written by hand\n"
                                           "\n"
                                           "[form]\n"
                                           "Top=7\n"
                                           "Unknown=keep me\n"
                                           "left=6\n"
                                           "InitMax=1\n"
                                           "\n"
                                           "; the list comes next\n"
                                           "[Other]\n"
                                           "Top=other section\n"
                                           "garbage without equals\n"
                                           "[List]\n"
                                           "List0=/m/a.avi\n"
                                           "ListCount=1\n"));
    }

    void lineEndingAndByteOrderMarkAreKept()
    {
        // The new key goes after Top, the last key, and not after "no end", which is no key. That
        // last line gains the line end it lacked, CR LF like the others.
        IniFile ini = parsed("\xEF\xBB\xBF[Form]\r\nTop=1\r\nno end");
        QVERIFY(ini.writeInteger("Form", "Left", 2));
        QCOMPARE(ini.toBytes(), QByteArray("\xEF\xBB\xBF[Form]\r\nTop=1\r\nLeft=2\r\nno end\r\n"));
    }

    // Lines that are no keys are written back as the file has them, each with the file's line
    // end: a CR LF file gets CR LF after a line that had LF alone; in an LF file a CR is part of
    // its line.
    void lineEndsOfOtherLinesAreTheFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        // Left must come directly after Top, ahead of the two empty lines, and those must not be
        // lost. Both the line "; b" and the unfinished last line are written with CR LF.
        QTest::newRow("CR LF, one line with LF alone")
            << QByteArray("[Form]\r\n; a\r\n; b\n; c\r\nTop=1\r\n\r\n\r\nend")
            << QByteArray("[Form]\r\n; a\r\n; b\r\n; c\r\nTop=1\r\nLeft=2\r\n\r\n\r\nend\r\n");
        // Here the CR after "; a" and the one alone on its line are content, so they come back as
        // they were, while Left gets a plain LF.
        QTest::newRow("LF, a CR inside") << QByteArray("[Form]\n; a\r\n\r\n; b\nTop=1\n\n")
                                         << QByteArray("[Form]\n; a\r\n\r\n; b\nTop=1\nLeft=2\n\n");
        // Lines ahead of the first header belong to no section and still follow the same rule.
        QTest::newRow("before the first section")
            << QByteArray("; x\r\n; y\n; z\r\n[Form]\r\nTop=1\r\n")
            << QByteArray("; x\r\n; y\r\n; z\r\n[Form]\r\nTop=1\r\nLeft=2\r\n");
    }

    void lineEndsOfOtherLinesAreTheFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        IniFile ini = parsed(file);
        QVERIFY(ini.writeInteger("Form", "Left", 2));
        QCOMPARE(ini.toBytes(), written);
        QCOMPARE(ini.readInteger("Form", "Top", 0), 1);
    }

    // Sections are read when first looked at: a copy taken before, or kept after the original
    // has read another file, still reads and writes the first file's sections.
    void copiesReadTheirOwnSections()
    {
        QByteArray bytes("[Form]\r\nTop=1\r\n[List]\r\nList0=/m/a.avi\r\nListCount=1\r\n");
        IniFile original;
        original.parse(bytes);
        // The caller's array is overwritten once parse() has returned. Sections read later must
        // come from what the IniFile holds itself, or they would show x characters.
        bytes.fill('x');
        // Copied before any section has been looked at, so the copy has to read its sections by
        // itself after the original has moved on to other bytes.
        const IniFile copy = original;
        original.parse("[List]\nList0=/other.avi\n");
        QCOMPARE(copy.readString("List", "List0"), QString("/m/a.avi"));
        QCOMPARE(copy.readInteger("Form", "Top", 0), 1);
        QCOMPARE(copy.toBytes(), QByteArray("[Form]\r\nTop=1\r\n[List]\r\nList0=/m/a.avi\r\nListCount=1\r\n"));
        QCOMPARE(original.readString("List", "List0"), QString("/other.avi"));
    }

    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "/m/a.avi" << QByteArray("K=/m/a.avi");
        QTest::newRow("equals sign") << "/m/x=1.avi" << QByteArray("K=/m/x=1.avi");
        QTest::newRow("empty") << "" << QByteArray("K=");
        // Quotes are added where reading would otherwise change the value: blanks at either end
        // would be trimmed.
        QTest::newRow("leading blank") << " /m/a.avi" << QByteArray("K=\" /m/a.avi\"");
        QTest::newRow("trailing blank") << "/m/a.avi " << QByteArray("K=\"/m/a.avi \"");
        // A value that has its own pair of quotes gets a second one, because reading takes one
        // pair off: ""q"" gives "q" again.
        QTest::newRow("quoted") << "\"q\"" << QByteArray("K=\"\"q\"\"");
        // A single quote is no pair, so reading leaves it alone and it needs no quoting.
        QTest::newRow("one quote") << "\"" << QByteArray("K=\"");
        // These characters have a meaning at the start of a line, and here the line starts with
        // the key.
        QTest::newRow("semicolon and brackets") << ";[x]#" << QByteArray("K=;[x]#");
        QTest::newRow("Korean") << "/영화/가.avi" << QByteArray("K=/영화/가.avi");
        // (Qt's own UTF-8 decoder would drop it, so it is not written in a literal.)
        QTest::newRow("byte order mark first")
            << QChar(0xFEFF) + QStringLiteral("v") << QByteArray("K=\xEF\xBB\xBFv");
        // "한" in CP949, as the name of a file from an old archive reads (FileNames.h).
        QTest::newRow("name that is no UTF-8") << kCp949Name << QByteArray("K=/m/\xC7\xD1.wav");
    }

    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        IniFile ini;
        QVERIFY(ini.writeString("S", "K", value));
        QCOMPARE(ini.toBytes(), "[S]\n" + line + "\n");
        // The written bytes are parsed afresh, so the value must survive the text itself and not
        // just stay in memory.
        QCOMPARE(parsed(ini.toBytes()).readString("S", "K", "<default>"), value);
    }

    void textsThatCannotBeWrittenChangeNothing_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A line break would split the entry, and the rest of the value would be read as a line of
        // its own.
        QTest::newRow("line feed in value") << "S" << "K" << "/m/a\nb.avi";
        QTest::newRow("carriage return in value") << "S" << "K" << "/m/a\rb.avi";
        QTest::newRow("NUL in value") << "S" << "K" << QString::fromUtf8("a\0b", 3);
        // Written out this would be "K=1=v", which reads back as key K with the value "1=v".
        QTest::newRow("equals sign in key") << "S" << "K=1" << "v";
        QTest::newRow("empty key") << "S" << "" << "v";
        // Reading trims blanks around keys, so this one could not be found again under its own
        // name.
        QTest::newRow("key with blanks around") << "S" << " K" << "v";
        // The line would start with a semicolon and be read as a comment.
        QTest::newRow("comment key") << "S" << ";K" << "v";
        QTest::newRow("bracket in section") << "S]" << "K" << "v";
        QTest::newRow("line feed in section") << "S\nT" << "K" << "v";
        // A high surrogate without its partner has no UTF-8 form, and it stands for no kept byte
        // either.
        QTest::newRow("unpaired high surrogate") << "S" << "K" << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
        // U+DC41 would stand for the byte 41, but that is the letter A in UTF-8 and would read
        // back as such.
        QTest::newRow("low surrogate no byte stands for") << "S" << "K" << QStringLiteral("a") + QChar(0xDC41);
        // Bytes C3 A9 would read back as "é".
        QTest::newRow("bytes that read back as a character")
            << "S" << "K" << QString(QChar(0xDCC3)) + QChar(0xDCA9);
        QTest::newRow("unpaired surrogate in key") << "S" << QStringLiteral("K") + QChar(0xDBFF) << "v";
    }

    void textsThatCannotBeWrittenChangeNothing()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniFile ini = parsed("[S]\nK=old\n");
        QVERIFY(!ini.writeString(section, key, value));
        // The old value must still be there: a refused write may neither remove the entry nor add
        // a section or a line.
        QCOMPARE(ini.toBytes(), QByteArray("[S]\nK=old\n"));
    }

    void keysReadBackAsWritten()
    {
        IniFile ini;
        const QString bomKey = QChar(0xFEFF) + QStringLiteral("Key");
        QVERIFY(ini.writeString("S", bomKey, "1"));
        // The rule for bytes that are no UTF-8 holds for names too: the section ends in byte C7,
        // and the key is the single byte D1.
        const QString section = QStringLiteral("S") + QChar(0xDCC7), key = QChar(0xDCD1);
        QVERIFY(ini.writeString(section, key, "2"));
        const IniFile back = parsed(ini.toBytes());
        QCOMPARE(back.readString("S", bomKey), QStringLiteral("1"));
        // The mark is part of the key, so the same name without it is another key.
        QVERIFY(!back.contains("S", "Key"));
        QCOMPARE(back.readString(section, key), QStringLiteral("2"));
    }

    void linesOfNamesThatAreNoUtf8StayByteForByte()
    {
        const QByteArray file = "[List]\nListCount=1\nList0=/m/\xC7\xD1.wav\n";
        IniFile ini = parsed(file);
        const QString name = ini.readString("List", "List0");
        // Writing the value just read must not alter the line, although its bytes are no UTF-8.
        QVERIFY(ini.writeString("List", "List0", name));
        QVERIFY(ini.writeInteger("List", "ListCount", 1));
        QCOMPARE(ini.toBytes(), file);
        // An empty IniFile has no line to leave alone, so here the name really has to be turned
        // back into its bytes.
        IniFile fresh;
        QVERIFY(fresh.writeString("List", "List0", name));
        QVERIFY(fresh.toBytes().contains("List0=/m/\xC7\xD1.wav\n"));
    }

    void readSectionListsTheFirstOfEachKeyInOrder()
    {
        const IniFile ini = parsed("[List]\nList1=b\nListCount=2\n;x=y\nLIST1=dup\nList0 = a\n");
        using Pairs = QList<std::pair<QString, QString>>;
        // Keys keep the spelling and place of their first appearance: LIST1 counts as List1 again
        // and its value "dup" is dropped. The comment ";x=y" is no pair, and "list" finds [List].
        QCOMPARE(ini.readSection("list"),
                 Pairs({{"List1", "b"}, {"ListCount", "2"}, {"List0", "a"}}));
        QVERIFY(ini.readSection("Missing").isEmpty());
    }

    void garbageParsesAndStaysUsable()
    {
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int round = 0; round < 50; ++round) {
            QByteArray bytes(4000, Qt::Uninitialized);
            for (char &c : bytes) {
                const quint32 r = random.bounded(40);
                // Of the 40 equally likely draws, 0 to 2 give a line feed, 3 and 4 an equals sign,
                // 5 and 6 a bracket. That makes short lines, keys and headers common; the other 33
                // draws give any byte.
                c = r < 3   ? '\n'
                    : r < 5 ? '='
                    : r < 6 ? '['
                    : r < 7 ? ']'
                            : char(random.bounded(256));
            }
            // toBytes() ends the last line if the file did not, which would spoil the comparison
            // below. It also means that indexOf() always finds a line feed.
            bytes.back() = '\n';
            IniFile ini = parsed(bytes);
            const qsizetype firstBreak = bytes.indexOf('\n');
            // With a CR before the first line feed the file may count as a CR LF one, and its
            // lines with LF alone would gain a CR; such rounds skip the comparison.
            if (firstBreak == 0 || bytes[firstBreak - 1] != '\r')
                QCOMPARE(ini.toBytes(), bytes); // a file of LF lines comes back byte for byte
            QVERIFY(ini.writeInteger("Form", "Top", round));
            const QByteArray written = ini.toBytes();
            const IniFile again = parsed(written);
            QCOMPARE(again.readInteger("Form", "Top", -1), round);
            // Parsing and writing a second time must change nothing more, whatever the first pass
            // made of the garbage.
            QCOMPARE(again.toBytes(), written);
        }
    }

    void loadTellsMissingFromUnreadable()
    {
        QTemporaryDir dir;
        IniFile ini;
        QString error;
        // A missing file is no failure: load() succeeds without an error text and leaves the
        // IniFile empty.
        QVERIFY(ini.load(dir.filePath("missing.INI"), &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(ini.toBytes(), QByteArray());

        // A path that exists but is no regular file is a failure, and the message names it.
        QVERIFY(!ini.load(dir.path(), &error));
        QVERIFY2(error.contains(dir.path()), qPrintable(error));
        const QString pipe = dir.filePath("pipe.INI"); // opening it would wait for a writer
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!ini.load(pipe, &error));

        QVERIFY(writeAll(dir.filePath("a.INI"), "[S]\nK=v\n"));
        QVERIFY(ini.load(dir.filePath("a.INI"), &error));
        QCOMPARE(ini.readString("S", "K"), QStringLiteral("v"));

        // A sparse file above the limit is refused without being read.
        const QString huge = dir.filePath("huge.INI");
        QVERIFY(writeAll(huge, "[S]\nK=v\n"));
        // Growing the file by resize leaves a hole that takes up hardly any disk space. One byte
        // above kMaxFileBytes tests the limit at its edge.
        QVERIFY(QFile::resize(huge, IniFile::kMaxFileBytes + 1));
        QVERIFY(!ini.load(huge, &error));
        QVERIFY2(error.contains(huge) && error.contains("larger than 256 MB"), qPrintable(error));
        // A refused load also drops what was held before: the key K from a.INI is gone.
        QCOMPARE(ini.toBytes(), QByteArray());
    }

    void saveReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new/folder/a.INI"); // folders made on the way
        IniFile ini;
        QVERIFY(ini.writeString("S", "K", "v"));
        QString error;
        QVERIFY2(ini.save(path, &error), qPrintable(error));
        QCOMPARE(readAll(path), QByteArray("[S]\nK=v\n"));
        // The first save made the file and its folders, this one has to replace a file that
        // exists.
        QVERIFY(ini.writeString("S", "K", "w"));
        QVERIFY(ini.save(path, &error));
        QCOMPARE(readAll(path), QByteArray("[S]\nK=w\n"));
        QCOMPARE(QDir(dir.filePath("new/folder")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"a.INI"}); // no temporary file left behind

        // Through a link, the file it leads to is replaced and the link stays.
        const QString link = dir.filePath("link.INI");
        QVERIFY(QFile::link(path, link));
        QVERIFY(ini.writeString("S", "K", "x"));
        QVERIFY(ini.save(link, &error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(path), QByteArray("[S]\nK=x\n"));
    }

    // What the user watches is theirs alone: a new file and folder are private, whatever the
    // umask; an existing file keeps its permissions.
    void saveKeepsNewFilesPrivateAndOldPermissions()
    {
        QTemporaryDir dir;
        // With a umask of 0 the system takes no permission bits away, so the private modes checked
        // below must come from save() itself.
        const mode_t umaskBefore = ::umask(0);
        IniFile ini = parsed("[S]\nK=v\n");
        const QString path = dir.filePath("new/orba.INI");
        // The result is checked after the umask is restored, since a failing QVERIFY returns at
        // once and would leave umask 0 to the tests that follow.
        const bool saved = ini.save(path);
        ::umask(umaskBefore);
        QVERIFY(saved);
        QCOMPARE(modeOf(dir.filePath("new")), mode_t(0700));
        QCOMPARE(modeOf(path), mode_t(0600));

        // 0640 differs from the 0600 of a new file, so the last check shows that the mode is taken
        // from the file being replaced.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QVERIFY(ini.save(path));
        QCOMPARE(modeOf(path), mode_t(0640));
    }

    // Root saving through a link to another user's file gives the file back to that user.
    void saveKeepsTheOwnerOfTheFileALinkLeadsTo()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        const QString theirs = dir.filePath("theirs.INI");
        QVERIFY(writeAll(theirs, "[S]\nK=old\n"));
        const QByteArray theirsName = QFile::encodeName(theirs);
        // The ids need no accounts, as chown takes plain numbers from root. Owner and group differ
        // so that a mix-up of the two would show.
        QVERIFY(::chown(theirsName.constData(), 4242, 4343) == 0 && ::chmod(theirsName.constData(), 0600) == 0);
        const QString link = dir.filePath("orba.INI");
        QVERIFY(QFile::link(theirs, link));
        // A file newly made by root belongs to root, so owner, group and mode all have to be
        // carried over from the file the link leads to.
        QVERIFY(parsed("[S]\nK=new\n").save(link));
        QCOMPARE(readAll(theirs), QByteArray("[S]\nK=new\n"));
        struct stat info;
        QVERIFY(::stat(theirsName.constData(), &info) == 0);
        QCOMPARE(info.st_uid, uid_t(4242));
        QCOMPARE(info.st_gid, gid_t(4343));
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
    }

    void saveRemovesWhatKilledSavesLeftBehind()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.INI");
        QVERIFY(writeAll(path, "[S]\nK=old\n"));
        // Leftovers are known by their name: that of the saved file, a dot and six letters or
        // digits.
        const QStringList leftOvers{"a.INI.Xk3Q9z", "a.INI.000000"};
        // Near misses that must stay: three characters, five characters, the name of another file,
        // and six characters with more behind them.
        const QStringList others{"a.INI.bak", "a.INI.Xk3Q9", "b.INI.Xk3Q9z", "a.INI.Xk3Q9z.x"};
        for (const QString &name : leftOvers + others)
            QVERIFY(writeAll(dir.filePath(name), "[S]\nK=half"));
        // A save in progress in another program holds its new file locked.
        QVERIFY(writeAll(dir.filePath("a.INI.Busy01"), "[S]\nK=half"));
        // Must stay open until save() has run, because closing the file gives up the lock.
        QFile busy(dir.filePath("a.INI.Busy01"));
        QVERIFY(busy.open(QIODevice::ReadOnly));
        // LOCK_NB makes the test fail instead of wait. A flock lock belongs to the open file, so a
        // second open in this same process is refused too, as it would be in another program.
        QCOMPARE(::flock(busy.handle(), LOCK_EX | LOCK_NB), 0);

        IniFile ini = parsed("[S]\nK=new\n");
        QString error;
        QVERIFY2(ini.save(path, &error), qPrintable(error));
        QStringList expected = others + QStringList{"a.INI", "a.INI.Busy01"};
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QCOMPARE(readAll(path), QByteArray("[S]\nK=new\n"));
    }

    void saveOnAFullDiskKeepsTheOldFileAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): needs root")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        // Made after dir, so it runs before dir removes its folder, also when a check fails early.
        // MNT_DETACH lets the unmount succeed even if something on the disk is still open.
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });

        const QString path = disk + "/orba.INI";
        const QByteArray old = "[Other]\nKeep=me\n[List]\nListCount=1\nList0=/m/a.avi\n";
        QVERIFY(writeAll(path, old));
        IniFile ini = parsed(old);
        QVERIFY(ini.writeInteger("List", "ListCount", 2000));
        // Each line takes at least 56 bytes, so 2000 of them make over 112000 bytes, well above
        // the 65536 of the disk. List0 replaces the old entry, the others are new.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(ini.writeString("List", QStringLiteral("List%1").arg(i),
                                    QStringLiteral("/media/films/a rather long folder name/clip %1.avi").arg(i)));
        QVERIFY(ini.toBytes().size() > 64 * 1024);

        QString error;
        QVERIFY(!ini.save(path, &error));
        // The message must give both the path and the system's own words for a full disk, in the
        // language of the locale.
        QVERIFY2(error.contains(path) && error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(error));
        QCOMPARE(readAll(path), old);
        // The unfinished new file must be gone as well, or it would go on filling the disk.
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"orba.INI"});
    }

    void failedSaveNamesTheFileAndKeepsTheOldOne()
    {
        QTemporaryDir dir;
        IniFile ini;
        QVERIFY(ini.writeString("S", "K", "new"));
        QString error;

        // The folder cannot be made: a regular file is in its place.
        QVERIFY(writeAll(dir.filePath("plain"), "x"));
        const QString underFile = dir.filePath("plain/a.INI");
        QVERIFY(!ini.save(underFile, &error));
        QVERIFY2(error.contains(underFile), qPrintable(error));

        // The old file exists, but no new one can be made beside it.
        const QString old = dir.filePath(overlongName());
        QVERIFY(writeAll(old, "[S]\nK=old\n"));
        // Cleared so that the text checked next can come from this save alone.
        error.clear();
        QVERIFY(!ini.save(old, &error));
        QVERIFY2(error.contains(old), qPrintable(error));
        QCOMPARE(readAll(old), QByteArray("[S]\nK=old\n"));

        // A folder in the file's place.
        QVERIFY(QDir().mkpath(dir.filePath("folder.INI")));
        // A file cannot take the place of a folder, so save() must fail and leave the folder
        // standing.
        QVERIFY(!ini.save(dir.filePath("folder.INI"), &error));
        QVERIFY(QFileInfo(dir.filePath("folder.INI")).isDir());
    }
};

// Nothing here needs a window, so the tests run without a display.
QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_inifile.moc"
