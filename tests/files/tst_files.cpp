// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileNames.h"
#include "LosslessUtf8.h"
#include "RegularFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

#include <sys/stat.h>

namespace {

// "한.wav" with "한" in CP949, as the name of a file from an old Korean archive.
const QByteArray kCp949Bytes("\xC7\xD1.wav");
// Each byte that is not part of valid UTF-8 is expected back as one unit, 0xDC00 plus the byte: C7
// gives U+DCC7, D1 gives U+DCD1. The ASCII rest stays plain.
const QString kCp949Name = QString(QChar(0xDCC7)) + QChar(0xDCD1) + QStringLiteral(".wav");

// Takes bare UTF-16 units, so an expected text can hold lone surrogates, a pair in the wrong order
// or a NUL in the middle.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t c : codes)
        text += QChar(c);
    return text;
}

} // namespace

// Tests the byte-exact name conversion first, then the file functions that depend on it, then what
// may be read and how much. Each test that needs files makes its own temporary folder, so no test
// relies on another having run.
class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void everyByteStringComesBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("/m/a.avi") << QStringLiteral("/m/a.avi");
        QTest::newRow("Korean UTF-8") << QByteArray("가.avi") << QStringLiteral("가.avi");
        QTest::newRow("byte order mark is kept")
            << QByteArray("\xEF\xBB\xBFx") << units({0xFEFF, u'x'});
        // U+1F3AC lies above U+FFFF, so valid UTF-8 can also give surrogates: D83C DFAC is a real
        // pair, not two escaped bytes.
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x8E\xAC") << units({0xD83C, 0xDFAC});
        QTest::newRow("CP949") << kCp949Bytes << kCp949Name;
        // A lenient decoder would turn these two bytes into U+0000, and encoding that would give
        // one byte instead of two.
        QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << units({0xDCC0, 0xDC80});
        // These bytes would spell U+D800. Each one is escaped by itself, so the text never holds
        // that surrogate.
        QTest::newRow("encoded surrogate")
            << QByteArray("\xED\xA0\x80") << units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("cut-off character at the end") << QByteArray("a\xE2\x82") << units({u'a', 0xDCE2, 0xDC82});
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                         << units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        // The length is passed because the array would otherwise end at the NUL and hold only "a".
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << units({u'a', 0, u'b'});
    }

    void everyByteStringComesBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeLossless(bytes), text);
        // Comparing with a filled optional makes a refusal fail here, and keeps it apart from an
        // empty result.
        QCOMPARE(encodeLossless(text), std::optional<QByteArray>(bytes));
        QVERIFY(roundTrips(text));
    }

    void textsNoBytesStandFor()
    {
        QVERIFY(!encodeLossless(units({u'a', 0xD800, u'b'})));  // unpaired high surrogate
        QVERIFY(!encodeLossless(units({0xDC41})));              // would be a byte below 0x80
        QVERIFY(!encodeLossless(units({0xDFAC, 0xD83C})));      // a pair in the wrong order
        const QString readsAsAnother = units({0xDCC3, 0xDCA9});  // bytes C3 A9: "é"
        QVERIFY(encodeLossless(readsAsAnother));
        // Encoding gives C3 A9, which decodes to the single unit U+00E9 and not to the two units
        // at the start. Only the check through both directions notices this.
        QVERIFY(!roundTrips(readsAsAnother));
    }

    void aNameThatIsNoUtf8IsFoundAndRead()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(writeAll(QFile::decodeName(folder + "/plain.txt"), "p"));
        // The C library gets the raw bytes, so the file exists under exactly this name whatever
        // the conversion under test does.
        std::FILE *file = std::fopen((folder + '/' + kCp949Bytes).constData(), "w");
        QVERIFY(file);
        // Buffered text may reach the disk only in fclose, so its result counts as well.
        QCOMPARE(std::fputs("wav", file) >= 0 && std::fclose(file) == 0, true);
        QStringList names = folderEntries(dir.path());
        // The listing is compared as a set of names; sorting removes any dependence on the order
        // of the entries.
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("plain.txt"), kCp949Name}));
        const QString path = dir.path() + u'/' + kCp949Name;
        QCOMPARE(fileKind(path), FileKind::Regular);
        QCOMPARE(readRegularFile(path, 100).bytes, QByteArray("wav"));
        // The temporary folder may itself be reached through a link, so the expected side resolves
        // it too.
        QCOMPARE(canonicalFileName(path), canonicalFileName(dir.path()) + u'/' + kCp949Name);

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // No "sub" folder exists, so "sub/.." has to be removed from the text of the name without
        // asking the disk.
        const QString absolute = absoluteFileName(QStringLiteral("./sub/../") + kCp949Name);
        // Restored before the comparison, since a failing QCOMPARE leaves the function at once and
        // the folder is deleted with dir.
        QDir::setCurrent(previous);
        QCOMPARE(absolute, QDir::current().absoluteFilePath(dir.path()) + u'/' + kCp949Name);

        QCOMPARE(localFileOfUrl(QUrl::fromEncoded("file:///m/%C7%D1.wav")), QStringLiteral("/m/") + kCp949Name);
        QCOMPARE(localFileOfUrl(QUrl::fromEncoded("file:///m/%EA%B0%80%20b.avi")), QStringLiteral("/m/가 b.avi"));
        QCOMPARE(localFileOfUrl(QUrl("https://example.com/a.avi")), QString());
        // A NUL would cut the name short at "/m/b.avi".
        QCOMPARE(localFileOfUrl(QUrl::fromEncoded("file:///m/b.avi%00-x.mkv")), QString());
        // Decoding happens once: %25 becomes "%", and the "00" after it stays text, so no NUL
        // arises.
        QCOMPARE(percentDecodedFileName("a%2500.avi"), QStringLiteral("a%00.avi"));
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("regular") << "file" << int(FileRead::Status::Read);
        QTest::newRow("link to a regular file") << "link-to-file" << int(FileRead::Status::Read);
        QTest::newRow("missing") << "missing" << int(FileRead::Status::Missing);
        QTest::newRow("dangling link") << "dangling" << int(FileRead::Status::Missing);
        QTest::newRow("folder") << "folder" << int(FileRead::Status::NotRegular);
        QTest::newRow("pipe (would block)") << "pipe" << int(FileRead::Status::NotRegular);
        QTest::newRow("link to a pipe") << "link-to-pipe" << int(FileRead::Status::NotRegular);
        QTest::newRow("link to /dev/zero (never ends)") << "zero" << int(FileRead::Status::NotRegular);
        // The path runs through a file as if it were a folder. The system reports that differently
        // from a missing name, yet it counts as Missing.
        QTest::newRow("under a regular file") << "file/x" << int(FileRead::Status::Missing);
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("file"), "abc"));
        QVERIFY(QFile::link(dir.filePath("file"), dir.filePath("link-to-file")));
        // Nothing creates "nothing", so the link has no target.
        QVERIFY(QFile::link(dir.filePath("nothing"), dir.filePath("dangling")));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // No one ever opens the pipe for writing, so a plain blocking open for reading would hang
        // the test.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath("pipe"), dir.filePath("link-to-pipe")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero")));

        const FileRead read = readRegularFile(dir.filePath(name), 100);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.bytes, read.ok() ? QByteArray("abc") : QByteArray());
        // A reason is present exactly when the read failed.
        QCOMPARE(read.reason.isEmpty(), read.ok());
    }

    void theLimitRefusesOrCuts()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("f"), "0123456789"));
        // The limit is inclusive: ten bytes pass a limit of 10 and are refused at 9.
        QCOMPARE(readRegularFile(dir.filePath("f"), 10).bytes, QByteArray("0123456789"));
        const FileRead refused = readRegularFile(dir.filePath("f"), 9);
        QCOMPARE(refused.status, FileRead::Status::TooLarge);
        QCOMPARE(refused.reason, QStringLiteral("it is larger than 9 bytes"));
        QCOMPARE(readRegularFile(dir.filePath("f"), 4, OverLimit::ReadStart).bytes, QByteArray("0123"));
        QCOMPARE(sizeText(qint64(64) << 20), QStringLiteral("64 MB"));
    }
};

QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"
