// SPDX-License-Identifier: GPL-3.0-or-later
// Reading ASX playlists: which local media they name, and what real playlists get wrong.

#include "AsxPlaylist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Writes playlists into a temporary folder of small media files and compares the paths the reader
// returns with those expected, in order and with repeats. The table in reads_data() supplies the
// playlist bytes, and reads() stores each one under the same name, list.asx, before reading it.
// The fixture from initTestCase() is shared by these rows, and its nested playlists and pipes are
// part of what they test. The last two tests build folders of their own, with enough references to
// show up work that grows out of hand.
class TestAsxPlaylist : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates the parent folders first, so "sub/b.wav" needs no separate step. Opening with
    // WriteOnly empties an existing file, so a short list.asx keeps no tail of a longer one from
    // the row before.
    bool write(const QString &relative, const QByteArray &data)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The content is a mere placeholder; these tests compare names and never look inside a
        // media file.
        for (const char *media : {"a.mp3", "sub/b.wav", "Song.MP3", "x&y.mp3", "with space.wmv", "abs/c.avi",
                                  "노래.mp3"})
            QVERIFY(write(QString::fromUtf8(media), "media"));
        QVERIFY(write("sub/inner.asx", "<asx><entry><ref href=\"b.wav\"/></entry></asx>"));
        // Points back to list.asx, which reads() rewrites for each row. A row that refers to this
        // file therefore closes a circle over two playlists.
        QVERIFY(write("sub/loop.asx", "<asx><entryref href=\"../list.asx\"/><entry><ref href=\"b.wav\"/></entry></asx>"));
        // Reading these would block or never end.
        for (const char *pipe : {"pipe.asx", "pipe.mp3"})
            QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(pipe)).constData(), 0600), 0);
        // The link gives the pipe a second name with another playlist ending, so a check of the
        // name alone would let it through.
        QVERIFY(QFile::link(m_dir.filePath("pipe.asx"), m_dir.filePath("fifo.wax")));
        QVERIFY(QFile::link("/dev/zero", m_dir.filePath("zero.asx")));
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("playlist");   // %DIR% stands for the test folder
        QTest::addColumn<QStringList>("media");      // relative to the test folder

        QTest::newRow("entries in order")
            << QByteArray("<ASX version=\"3.0\">\n<ENTRY><REF HREF=\"a.mp3\"/></ENTRY>\n"
                          "<ENTRY><TITLE>b</TITLE><REF HREF=\"sub/b.wav\"/></ENTRY>\n</ASX>\n")
            << QStringList{"a.mp3", "sub/b.wav"};
        QTest::newRow("names in any letter case")
            << QByteArray("<asx version='3.0'><Entry><ref href='a.mp3'></ref></Entry>"
                          "<eNtRy><Ref Href = \"sub/b.wav\" /></eNtRy></Asx>")
            << QStringList{"a.mp3", "sub/b.wav"};
        // The separators have to become slashes before ".." is worked out; otherwise the whole
        // text would be one odd file name.
        QTest::newRow("backslashes") << QByteArray("<ASX><ENTRY><REF HREF=\"sub\\..\\sub\\b.wav\"/></ENTRY></ASX>")
                                     << QStringList{"sub/b.wav"};
        QTest::newRow("absolute path") << QByteArray("<ASX><ENTRY><REF HREF=\"%DIR%/abs/c.avi\"/></ENTRY></ASX>")
                                       << QStringList{"abs/c.avi"};
        // Three spellings: an empty host, the host "localhost" after a scheme in capitals, and no
        // slashes at all, which makes the path relative to the playlist's folder.
        QTest::newRow("file URLs")
            << QByteArray("<ASX><ENTRY><REF HREF=\"file://%DIR%/with%20space.wmv\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"FILE://localhost%DIR%/a.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"file:sub/b.wav\"/></ENTRY></ASX>")
            << QStringList{"with space.wmv", "a.mp3", "sub/b.wav"};
        QTest::newRow("percent-encoded relative URL") << QByteArray("<ASX><ENTRY><REF HREF=\"with%20space.wmv\"/></ENTRY></ASX>")
                                                      << QStringList{"with space.wmv"};
        // A NUL would cut the name short, to another file: such a reference names nothing.
        QTest::newRow("percent-encoded NUL") << QByteArray("<ASX><ENTRY><REF HREF=\"a.mp3%00.avi\"/></ENTRY>"
                                                       "<ENTRY><REF HREF=\"file://%DIR%/a.mp3%00.avi\"/></ENTRY>"
                                                       "<ENTRY><REF HREF=\"sub/b.wav%00\"/><REF HREF=\"Song.mp3\"/>"
                                                       "</ENTRY></ASX>")
                                             << QStringList{"Song.MP3"};
        // A bare "&" that starts no entity stays as it is. In the last entry &#120; is "x" in
        // decimal and &#x26; is "&" in hexadecimal, so all three name the same file.
        QTest::newRow("bare and escaped ampersands")
            << QByteArray("<ASX><ENTRY><REF HREF=\"x&y.mp3\"/></ENTRY><ENTRY><REF HREF=\"x&amp;y.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"&#120;&#x26;y.mp3\"/></ENTRY></ASX>")
            << QStringList{"x&y.mp3", "x&y.mp3", "x&y.mp3"};
        // The quote before sub/b.wav is never closed, so the value has to end at ">" or it would
        // swallow the next entry. In the last tag the "/" closes the tag and is not part of the
        // name.
        QTest::newRow("end tags and quotes left out")
            << QByteArray("<ASX version=3.0>\n<ENTRY><REF HREF=a.mp3>\n<ENTRY><REF HREF=\"sub/b.wav>\n<ENTRY><REF HREF=Song.MP3/>")
            << QStringList{"a.mp3", "sub/b.wav", "Song.MP3"};
        // The result carries the spelling found on disk, not the one in the playlist.
        QTest::newRow("file name in another letter case") << QByteArray("<ASX><ENTRY><REF HREF=\"SONG.mp3\"/></ENTRY></ASX>")
                                                          << QStringList{"Song.MP3"};
        // The first reference that exists wins: missing.mp3 is passed over, a.mp3 is taken, and
        // sub/b.wav is left out although it exists.
        QTest::newRow("later refs of an entry are fall-backs")
            << QByteArray("<ASX><ENTRY><REF HREF=\"missing.mp3\"/><REF HREF=\"a.mp3\"/><REF HREF=\"sub/b.wav\"/></ENTRY></ASX>")
            << QStringList{"a.mp3"};
        QTest::newRow("network and Windows drive references dropped")
            << QByteArray("<ASX><ENTRY><REF HREF=\"http://example.com/a.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"mms://example.com/live\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"\\\\server\\share\\a.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"file://server/a.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"C:\\Music\\a.mp3\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"a.mp3\"/></ENTRY></ASX>")
            << QStringList{"a.mp3"};
        QTest::newRow("comments count for nothing")
            << QByteArray("<ASX><!-- <ENTRY><REF HREF=\"sub/b.wav\"/></ENTRY> --><ENTRY><REF HREF=\"a.mp3\"/></ENTRY></ASX>")
            << QStringList{"a.mp3"};
        QTest::newRow("ref outside an entry") << QByteArray("<ASX><REF HREF=\"a.mp3\"/></ASX>") << QStringList{"a.mp3"};
        QTest::newRow("nothing counts outside the ASX element")
            << QByteArray("<ENTRY><REF HREF=\"a.mp3\"/></ENTRY><ASX><ENTRY><REF HREF=\"sub/b.wav\"/></ENTRY></ASX>"
                          "<ENTRY><REF HREF=\"a.mp3\"/></ENTRY>")
            << QStringList{"sub/b.wav"};
        // The "b.wav" in inner.asx must become sub/b.wav, not a file beside list.asx. A plain REF
        // opens a playlist just as ENTRYREF does, and naming the same one twice is no circle, so
        // its media appear twice.
        QTest::newRow("nested playlists, resolved against their own folder")
            << QByteArray("<ASX><ENTRYREF HREF=\"sub/inner.asx\"/><ENTRY><REF HREF=\"sub/inner.asx\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"a.mp3\"/></ENTRY></ASX>")
            << QStringList{"sub/b.wav", "sub/b.wav", "a.mp3"};
        // The reference to list.asx itself adds nothing, and neither does the one in loop.asx that
        // leads back to it. The b.wav in loop.asx still counts, and reading goes on to a.mp3.
        QTest::newRow("a playlist that names itself")
            << QByteArray("<ASX><ENTRYREF HREF=\"list.asx\"/><ENTRYREF HREF=\"sub/loop.asx\"/>"
                          "<ENTRY><REF HREF=\"a.mp3\"/></ENTRY></ASX>")
            << QStringList{"sub/b.wav", "a.mp3"};
        // These bytes are not valid UTF-8, so the reader has to fall back to the Korean code page
        // to reach the file.
        QTest::newRow("Korean file name in the Korean code page")
            << QByteArray("<ASX><ENTRY><REF HREF=\"\xB3\xEB\xB7\xA1.mp3\"/></ENTRY></ASX>") << QStringList{"노래.mp3"};
        const QString utf16 = QStringLiteral("<ASX><ENTRY><REF HREF=\"노래.mp3\"/></ENTRY></ASX>");
        // The size is given in bytes, two for each unit. The units are in the machine's own order,
        // which matches the mark FF FE on a little-endian machine.
        QTest::newRow("UTF-16 with byte-order mark")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
            << QStringList{"노래.mp3"};
        // An empty HREF must not resolve to the playlist's own folder.
        QTest::newRow("only missing files") << QByteArray("<ASX><ENTRY><REF HREF=\"gone.mp3\"/></ENTRY><ENTRY><REF HREF=\"\"/></ENTRY></ASX>")
                                            << QStringList{};
        // Within the last entry the device and the pipe are passed over like missing files, so
        // a.mp3 is still reached as a fall-back.
        QTest::newRow("pipes and devices name nothing")
            << QByteArray("<ASX><ENTRYREF HREF=\"pipe.asx\"/><ENTRY><REF HREF=\"fifo.wax\"/></ENTRY>"
                          "<ENTRY><REF HREF=\"zero.asx\"/><REF HREF=\"pipe.mp3\"/><REF HREF=\"a.mp3\"/></ENTRY></ASX>")
            << QStringList{"a.mp3"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QByteArray garbage;
        // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run, so a
        // failure can be repeated.
        quint32 seed = 12345;
        for (int i = 0; i < 4096; ++i) {
            seed = seed * 1103515245 + 12345;
            // Every 61st byte is "<", which makes sure that the tag reader is entered many times.
            // The others come from the higher bits, since the low bits of such a generator repeat
            // after a short period.
            garbage += (i % 61 == 0) ? '<' : char(seed >> 16);
        }
        QTest::newRow("binary garbage") << garbage << QStringList{};
    }

    void reads()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QStringList, media);
        // Replaced as bytes in the file system's encoding, because the playlist is raw bytes and
        // may be in any encoding.
        playlist.replace("%DIR%", QFile::encodeName(m_dir.path()));
        QVERIFY(write("list.asx", playlist));

        QStringList expected;
        // Cleaned because the reader's paths are expected without "." or ".." parts.
        for (const QString &m : media)
            expected << QDir::cleanPath(m_dir.filePath(m));
        QCOMPARE(readAsxPlaylist(m_dir.filePath("list.asx")), expected);
    }

    void missingOrUnreadablePlaylistGivesNothing()
    {
        QVERIFY(readAsxPlaylist(m_dir.filePath("nothing-here.asx")).isEmpty());
        // A folder exists and can be named, but it is no playlist.
        QVERIFY(readAsxPlaylist(m_dir.filePath("sub")).isEmpty());
        QVERIFY(readAsxPlaylist(QString()).isEmpty());
        QVERIFY(readAsxPlaylist(m_dir.filePath("pipe.asx")).isEmpty());
        QVERIFY(readAsxPlaylist(m_dir.filePath("fifo.wax")).isEmpty());
    }

    // A thousand references to a list of a thousand references to … : each level multiplies the
    // work by a thousand, unless the references looked at are counted over all levels.
    void fanOutIsBoundedByTheReferencesInAll()
    {
        QTemporaryDir dir;
        const auto writeIn = [&](const QString &name, const QByteArray &text) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // The end of the chain: it names nothing, so no media can come from any level.
        QVERIFY(writeIn("k4.asx", "<ASX></ASX>"));
        // Without a common count, k1 leads to a thousand readings of k2, a million of k3 and a
        // thousand million of k4.
        for (int level = 3; level >= 1; --level) {
            QByteArray list = "<ASX>";
            for (int i = 0; i < 1000; ++i)
                list += "<ENTRYREF HREF=\"k" + QByteArray::number(level + 1) + ".asx\"/>";
            QVERIFY(writeIn(QStringLiteral("k%1.asx").arg(level), list + "</ASX>"));
        }
        // The result is empty with or without a bound; what counts is that the call returns in
        // reasonable time.
        QCOMPARE(readAsxPlaylist(dir.filePath("k1.asx")), QStringList{});
    }

    // Each reference to a missing file looks for a name in another letter case; the folder is
    // listed once for all of them.
    void manyMissingReferencesBesideManyFiles()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 2000; ++i) {
            QFile f(dir.filePath(QStringLiteral("clip%1.mp3").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QByteArray list = "<ASX>";
        // Listing the folder anew for each of these would mean 9999 times 2000 names, about 20
        // million.
        for (int i = 0; i < 9999; ++i)
            list += "<ENTRY><REF HREF=\"gone" + QByteArray::number(i) + ".mp3\"/></ENTRY>";
        // The 10,000th reference is the only one that resolves, so a bound on the number of
        // references must still let this many through.
        list += "<ENTRY><REF HREF=\"CLIP1999.MP3\"/></ENTRY></ASX>";
        QFile f(dir.filePath("list.asx"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(list) == list.size());
        // Closed now because f lives on to the end of the function, and text still in its buffer
        // would be missing from what the reader sees.
        f.close();
        QCOMPARE(readAsxPlaylist(dir.filePath("list.asx")), QStringList{dir.filePath("clip1999.mp3")});
    }
};

QTEST_GUILESS_MAIN(TestAsxPlaylist)
#include "tst_asx_playlist.moc"
