// SPDX-License-Identifier: GPL-3.0-or-later
// Caption files on disk: the caption path of a media path, finding the file, and how its
// encoding is read and decoded for display.

#include "CaptionEncoding.h"
#include "CaptionPath.h"
#include "CaptionTestSupport.h"
#include "SamiReader.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Appends the name to the source folder fixed at compile time, so the tests find their fixtures
// whatever the current folder is. A missing fixture ends the whole program through qFatal: QVERIFY
// returns without a value and so can't be used in a function that returns bytes.
QByteArray readFixture(const char *name)
{
    QFile file(QStringLiteral(ORB_TEST_SOURCE_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Writes a byte-order mark, then two bytes per UTF-16 code unit. Since the loop goes by unit and
// not by character, an unpaired surrogate goes out unchanged, which textMode_data needs for one of
// its rows.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        // For U+D55C the high byte is D5 and the low byte 5C: big-endian writes D5 5C,
        // little-endian 5C D5.
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

// The CP949 fixture's captions, as UTF-8.
const Entries kKoreanUtf8{
    {1000, "\n안녕하세요 \n반갑습니다\n"}, {3500, " \n"}, {4000, "똠방각하\n끝\n\n\n"}};

} // namespace

// Qt Test runs a slot once, or once per row where a slot of the same name ending in _data adds
// rows. Tests that need files make their own temporary folder, so none depends on what another
// left on disk.
class CaptionFilesTest : public QObject {
    Q_OBJECT

private slots:
    void captionPath_data();
    void captionPath();
    void lookup_data();
    void lookup();
    void lookupInTheCurrentFolder();
    void readFromMediaPath();
    void missingOrUnreadable();
    void startErrorNamesFileAndLine();
    void cp949File();
    void unicodeForms_data();
    void unicodeForms();
    void textMode_data();
    void textMode();
    void decodeForDisplay_data();
    void decodeForDisplay();
    void utf8Validity_data();
    void utf8Validity();
};

// The expected path is the media path cut at the first dot after the last slash, plus ".smi". So
// "movie.cd1.avi" and "movie.cd2.avi" would share "movie.smi", while the dot in the folder "/a.b/"
// plays no part.
void CaptionFilesTest::captionPath_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "/v/movie.avi" << "/v/movie.smi";
    QTest::newRow("first dot of the name") << "/v/movie.cd1.avi" << "/v/movie.smi";
    QTest::newRow("dot in a folder name") << "/a.b/clip.avi" << "/a.b/clip.smi";
    QTest::newRow("no dot in the name") << "/a.b/clip" << "/a.b/clip.smi";
    QTest::newRow("relative, no folder") << "clip.part1.avi" << "clip.smi";
    // The first dot is also the first character here, so nothing of the name is left before
    // ".smi".
    QTest::newRow("name starting with a dot") << "/v/.hidden.avi" << "/v/.smi";
    // The extension is written in lower case whatever the input had; finding "Movie.SMI" on disk
    // is left to findCaptionFile.
    QTest::newRow("caption file itself") << "/v/Movie.SMI" << "/v/Movie.smi";
    QTest::newRow("Korean name") << "/영상/드라마.1회.mkv" << "/영상/드라마.smi";
    // A folder name of 600 characters is longer than common Linux file systems allow (255 bytes),
    // so this path can exist only as a string: the function is tested without touching the disk.
    QTest::newRow("long path, no limit") << "/" + QString(600, u'd') + "/x.avi"
                                         << "/" + QString(600, u'd') + "/x.smi";
}

void CaptionFilesTest::captionPath()
{
    QFETCH(QString, media);
    QFETCH(QString, caption);
    QCOMPARE(captionPathOf(media), caption);
}

void CaptionFilesTest::lookup_data()
{
    // Made in the folder: "name" a caption file, "name/" a folder, "name|" a pipe, "name@target"
    // a symbolic link to target.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("lookedFor");
    QTest::addColumn<QString>("found");         // empty: none
    QTest::newRow("exact") << QStringList{"movie.smi"} << "movie.smi" << "movie.smi";
    QTest::newRow("exact wins over case variants")
        << QStringList{"Movie.SMI", "movie.smi"} << "movie.smi" << "movie.smi";
    QTest::newRow("case variant") << QStringList{"Movie.SMI"} << "movie.smi" << "Movie.SMI";
    // Code points put capitals first: "MO" sorts before "Mo" (4F before 6F), and both before "mo"
    // (4D before 6D). The files are made in the opposite order, so taking the first one created
    // would fail.
    QTest::newRow("several variants: first by code point")
        << QStringList{"movie.Smi", "Movie.SMI", "MOVIE.smi"} << "movie.smi" << "MOVIE.smi";
    // Hangul has no case, so only the ASCII extension differs between the two names.
    QTest::newRow("non-ASCII name, case of the extension")
        << QStringList{"드라마.SMI"} << "드라마.smi" << "드라마.SMI";
    QTest::newRow("a folder of that name is no caption file")
        << QStringList{"movie.smi/", "Movie.SMI/"} << "movie.smi" << "";
    QTest::newRow("other names do not match")
        << QStringList{"movie.smi.bak", "movie2.smi", "movie.sami"} << "movie.smi" << "";
    // Reading these would never end or would block.
    QTest::newRow("a link to /dev/zero is no caption file")
        << QStringList{"Movie.SMI@/dev/zero"} << "movie.smi" << "";
    // An exact name that is no regular file must not end the search: the variants still get their
    // turn.
    QTest::newRow("exact name links to /dev/urandom, a variant is a file")
        << QStringList{"movie.smi@/dev/urandom", "MOVIE.smi"} << "movie.smi" << "MOVIE.smi";
    QTest::newRow("a pipe is no caption file") << QStringList{"Movie.SMI|"} << "movie.smi" << "";
    // The pipe comes first in the list, then two links to it, one under the exact name and one
    // under a variant. Judging the links by themselves and not by their target would let them
    // through.
    QTest::newRow("nor a link to a pipe")
        << QStringList{"fifo|", "movie.smi@fifo", "Movie.SMI@fifo"} << "movie.smi" << "";
    // The path returned is that of the link, not of the file it leads to.
    QTest::newRow("a link to a file is a caption file")
        << QStringList{"real.txt", "Movie.SMI@real.txt"} << "movie.smi" << "Movie.SMI";
}

// Makes the row's files in the listed order, reading the kind from the mark in each name. A link
// target without a folder, such as "real.txt", is stored as written and so resolved from the
// link's own folder.
void CaptionFilesTest::lookup()
{
    QFETCH(QStringList, files);
    QFETCH(QString, lookedFor);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString &name : files) {
        if (name.endsWith(u'/'))
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
        else if (name.endsWith(u'|'))
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(name.chopped(1))).constData(), 0600), 0);
        else if (const qsizetype at = name.indexOf(u'@'); at > 0)
            QVERIFY(QFile::link(name.mid(at + 1), dir.filePath(name.left(at))));
        else
            QVERIFY(writeAll(dir.filePath(name), "<SYNC Start=1>x\n"));
    }
    // An empty expectation is mapped to an empty string by hand, as dir.filePath("") would give
    // the folder's path.
    QCOMPARE(findCaptionFile(dir.filePath(lookedFor)), found.isEmpty() ? QString() : dir.filePath(found));
}

void CaptionFilesTest::lookupInTheCurrentFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("Clip.SMI"), "<SYNC Start=1>x\n"));
    // The current folder belongs to the whole process, so it is put back before the results are
    // compared: a failing QVERIFY or QCOMPARE returns at once and would leave later tests in a
    // deleted folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString found = findCaptionFile("clip.smi");
    const CaptionReadResult result = readCaptions("clip.avi");
    QDir::setCurrent(previous);
    // A name given without a folder comes back without one, with no "./" or absolute path added.
    QCOMPARE(found, QStringLiteral("Clip.SMI"));
    QVERIFY(result.read);
    QCOMPARE(result.path, QStringLiteral("Clip.SMI"));
}

// Covers both steps in one call: "drama.ep1.avi" gives "drama.smi" by the first-dot rule, and the
// case-blind search then finds "Drama.SMI". The media file itself is never created, as only its
// name is used.
void CaptionFilesTest::readFromMediaPath()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("Drama.SMI"), readFixture("korean_cp949.smi")));
    const CaptionReadResult result = readCaptions(dir.filePath("drama.ep1.avi"));
    QVERIFY(result.read);
    QCOMPARE(result.path, dir.filePath("Drama.SMI"));
    QCOMPARE(result.table.count(), 3);
    QVERIFY(result.errors.empty());

    // A file without any caption line is still read: the caption window is shown, empty.
    QVERIFY(writeAll(dir.filePath("empty.smi"), "<SAMI><BODY></BODY></SAMI>\n"));
    const CaptionReadResult empty = readCaptions(dir.filePath("empty.mp3"));
    QVERIFY(empty.read);
    QCOMPARE(empty.table.count(), 0);
}

void CaptionFilesTest::missingOrUnreadable()
{
    QTemporaryDir dir;
    const CaptionReadResult missing = readCaptions(dir.filePath("none.avi"));
    QVERIFY(!missing.read);
    // With nothing found, the path is the one that was looked for, in its plain lower-case form.
    QCOMPARE(missing.path, dir.filePath("none.smi"));
    QCOMPARE(missing.table.count(), 0);

    QVERIFY(missing.failure.isEmpty());  // no caption file is no failure

    // Named directly, what is no caption file is reported, never opened for reading.
    QVERIFY(QDir(dir.path()).mkdir("folder.smi"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.smi")).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.smi")));
    // readCaptionFile takes the caption path itself, so no search passes over these three first;
    // the refusal has to come from the reader.
    for (const char *name : {"folder.smi", "pipe.smi", "zero.smi"}) {
        const CaptionReadResult result = readCaptionFile(dir.filePath(name));
        QVERIFY(!result.read);
        QCOMPARE(result.table.count(), 0);
        QCOMPARE(result.failure, "Cannot read the caption file \"" + dir.filePath(name)
                                     + "\": it is not a regular file");
    }

    // A sparse file above the limit is refused, not read.
    QVERIFY(writeAll(dir.filePath("huge.smi"), "<SYNC Start=1>x\n"));
    // Growing the file by resize leaves a hole, so the test needs no 64 MB of disk. The extra byte
    // makes it the smallest size that is refused.
    QVERIFY(QFile::resize(dir.filePath("huge.smi"), kMaxCaptionFileBytes + 1));
    const CaptionReadResult huge = readCaptions(dir.filePath("huge.avi"));
    QVERIFY(!huge.read);
    QCOMPARE(huge.failure, "Cannot read the caption file \"" + dir.filePath("huge.smi")
                               + "\": it is larger than 64 MB");
}

void CaptionFilesTest::startErrorNamesFileAndLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.smi");
    QVERIFY(writeAll(path, "<SAMI>\r\n<BODY>\r\n<SYNC Start=1000><P>A\r\n\r\n"
                           "<SYNC Start=1,5><P>B\r\n<SYNC Start=3000><P>C\r\n"));
    const CaptionReadResult result = readCaptions(dir.filePath("bad.avi"));
    QVERIFY(result.read);
    QCOMPARE(entriesOf(result.table), (Entries{{1000, "A\n\n"}, {3000, "C\n"}}));
    QCOMPARE(result.errors.size(), size_t(1));
    QCOMPARE(result.errors[0].message(), path + ":5: '1,5' is not a valid integer value");
}

// The table's text is raw CP949, so the entries are built from displayText and turned into UTF-8
// to compare with kKoreanUtf8.
void CaptionFilesTest::cp949File()
{
    const CaptionTable table = parseCaptions(readFixture("korean_cp949.smi")).table;
    QCOMPARE(table.encoding(), CaptionEncoding::Cp949);
    Entries decoded;
    for (int slot = 1; slot <= table.count(); ++slot)
        decoded.append({table.start(slot), table.displayText(slot).toUtf8()});
    QCOMPARE(decoded, kKoreanUtf8);
    // The table keeps the file's own bytes: "안녕" in CP949.
    QVERIFY(table.text(1).contains(QByteArrayView("\xBE\xC8\xB3\xE7")));
    // The three captions are in slots 1 to 3, so 0 and 4 are the nearest slots outside and must
    // read as empty.
    QVERIFY(table.displayText(0).isEmpty());
    QVERIFY(table.displayText(4).isEmpty());
}

void CaptionFilesTest::unicodeForms_data()
{
    // The same captions written as UTF-8 with and without a byte-order mark, and as UTF-16 in
    // both byte orders, read alike.
    const QString text = decodeCaptionText(readFixture("korean_cp949.smi"), CaptionEncoding::Cp949);
    const QByteArray utf8 = text.toUtf8();
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("UTF-8") << utf8;
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + utf8;
    QTest::newRow("UTF-16LE") << utf16(text, false);
    QTest::newRow("UTF-16BE") << utf16(text, true);
}

void CaptionFilesTest::unicodeForms()
{
    QFETCH(QByteArray, file);
    const CaptionTable table = parseCaptions(file).table;
    QCOMPARE(table.encoding(), CaptionEncoding::Utf8);
    // entriesOf compares stored bytes, not displayed text, so this also shows that UTF-16 input is
    // kept in the table as UTF-8.
    QCOMPARE(entriesOf(table), kKoreanUtf8);
    QCOMPARE(table.displayText(3), QString::fromUtf8("똠방각하\n끝\n\n\n"));
}

void CaptionFilesTest::textMode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("expected");
    // The carriage return inside the number matters most: "10\r00" has to read as 1000, so it must
    // be gone before the start time is parsed.
    QTest::newRow("carriage returns dropped everywhere")
        << QByteArray("<SYNC Start=10\r00>\rA\r\r\n") << Entries{{1000, "A\n"}};
    QTest::newRow("byte 26 ends the file")
        << QByteArray("<SYNC Start=1000>A\r\n\x1A<SYNC Start=2000>B\r\n") << Entries{{1000, "A\n"}};
    // A caption line with no ">" keeps its whole piece as text: a byte-order mark left in place
    // would show there.
    QTest::newRow("UTF-8 BOM does not glue to the first line")
        << QByteArray("\xEF\xBB\xBF<SYNC Start=1") << Entries{{1, "<SYNC Start=1"}};
    QTest::newRow("UTF-16 BOM does not glue to the first line")
        << utf16(u"<SYNC Start=1"_qs, false) << Entries{{1, "<SYNC Start=1"}};
    // The last unit is D5 5C in big-endian order; dropping one byte leaves D5 alone, which becomes
    // one U+FFFD (EF BF BD in UTF-8).
    QTest::newRow("UTF-16 cut in the middle of a unit")
        << utf16(u"<SYNC Start=1>\uD55C"_qs, true).chopped(1) << Entries{{1, "\xEF\xBF\xBD"}};
    // The lone D800 becomes U+FFFD, while the emoji's proper pair becomes one four-byte character.
    // The expected literal is split before "b" because "b" is a hex digit and would be read as
    // part of the escape.
    QTest::newRow("UTF-16 unpaired surrogate")
        << utf16(u"<SYNC Start=1>a"_qs + QChar(0xD800) + u"b😀"_qs, false)
        << Entries{{1, "a\xEF\xBF\xBD" "b\xF0\x9F\x98\x80"}};
}

void CaptionFilesTest::textMode()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, expected);
    QCOMPARE(entriesOf(parseCaptions(file).table), expected);
}

void CaptionFilesTest::decodeForDisplay_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const int cp949 = int(CaptionEncoding::Cp949), utf8 = int(CaptionEncoding::Utf8);
    QTest::newRow("CP949 Hangul and ASCII") << QByteArray("\xC7\xD1\xB1\xDB A\n") << cp949 << u"한글 A\n"_qs;
    // The second byte, 63, is also ASCII "c": it has to be taken with its lead byte and not shown
    // as a letter.
    QTest::newRow("CP949 extension (UHC)") << QByteArray("\x8C\x63") << cp949 << u"똠"_qs;
    // 80 and FF each become one U+FFFD, and the "Z" after 80 is not swallowed with it.
    QTest::newRow("CP949 invalid bytes") << QByteArray("A\x80Z\xFF") << cp949 << u"A\uFFFDZ\uFFFD"_qs;
    QTest::newRow("CP949 cut after a lead byte") << QByteArray("A\xC7") << cp949 << u"A\uFFFD"_qs;
    // The length is given because a literal would otherwise end at its NUL.
    QTest::newRow("CP949 NUL kept") << QByteArray("a\0b", 3) << cp949 << QStringView(u"a\0b", 3).toString();
    QTest::newRow("UTF-8") << QByteArray("\xED\x95\x9C") << utf8 << u"한"_qs;
    // Each of the two leftover bytes gives its own U+FFFD.
    QTest::newRow("UTF-8 cut") << QByteArray("a\xED\x95") << utf8 << u"a\uFFFD\uFFFD"_qs;
}

void CaptionFilesTest::decodeForDisplay()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QCOMPARE(decodeCaptionText(bytes, CaptionEncoding(encoding)), text);
}

void CaptionFilesTest::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ASCII with NUL") << QByteArray("a\0b", 3) << true;
    QTest::newRow("2, 3, 4 bytes") << QByteArray("\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80") << true;
    // C7 opens a two-byte sequence, but D1 is no continuation byte (80 to BF).
    QTest::newRow("CP949 Hangul") << QByteArray("\xC7\xD1\xB1\xDB") << false;
    // C0 AF would be "/" (2F) spread over two bytes; the next row spreads it over three.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong 3 bytes") << QByteArray("\xE0\x80\xAF") << false;
    // These bytes work out to U+D800, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    // F4 90 80 80 works out to U+110000, the first value past the end of Unicode.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("cut at the end") << QByteArray("a\xE2\x82") << false;
    QTest::newRow("stray continuation byte") << QByteArray("\x80") << false;
}

void CaptionFilesTest::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes), valid);
}

// The guiless main needs no display. The .moc file is included after it because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CaptionFilesTest)
#include "tst_caption_files.moc"
