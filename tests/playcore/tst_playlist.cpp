// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayList.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

bool lessNoCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Paths from a small alphabet in mixed case, so that many compare equal without regard to case.
QStringList mixedCasePaths(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    const QString letters = QStringLiteral("aAbBcC");
    QStringList paths;
    for (int i = 0; i < n; ++i) {
        QString name = QStringLiteral("/m/");
        for (int k = 0; k < 3; ++k)
            name += letters[random.bounded(int(letters.size()))];
        paths.append(name + QStringLiteral(".avi"));
    }
    return paths;
}

} // namespace

class PlayListTest : public QObject {
    Q_OBJECT

private slots:
    void sortedInsertion_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("case-insensitive order")
            << QStringList{"b.avi", "A.avi"} << QStringList{"A.avi", "b.avi"};
        QTest::newRow("same path twice")
            << QStringList{"/m/x.avi", "/m/a.avi", "/m/x.avi"}
            << QStringList{"/m/a.avi", "/m/x.avi", "/m/x.avi"};
        QTest::newRow("equal but for case: added order")
            << QStringList{"/m/a.avi", "/m/A.avi", "/M/a.avi"}
            << QStringList{"/m/a.avi", "/m/A.avi", "/M/a.avi"};
        QTest::newRow("whole path decides")
            << QStringList{"/b/a.avi", "/A/z.avi", "/a/y.avi"}
            << QStringList{"/a/y.avi", "/A/z.avi", "/b/a.avi"};
        QTest::newRow("empty path never added")
            << QStringList{"", "c.mp3", ""} << QStringList{"c.mp3"};
        QTest::newRow("Korean after Latin")
            << QStringList{"/영화/가.avi", "/movies/a.avi"}
            << QStringList{"/movies/a.avi", "/영화/가.avi"};
    }

    // One by one and all at once give the same list.
    void sortedInsertion()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        PlayList oneByOne;
        for (const QString &path : added)
            oneByOne.addEntry(path);
        QCOMPARE(oneByOne.entries(), listed);
        PlayList atOnce;
        atOnce.addEntries(added);
        QCOMPARE(atOnce.entries(), listed);
        QCOMPARE(atOnce.rowCount(), listed.size());
        QCOMPARE(atOnce.data(atOnce.index(0)).toString(), listed.first());
    }

    // A large addition takes another path through the code than a few entries do; it must put
    // every entry where one-by-one insertion puts it, and the current entry must follow.
    void manyEntriesAtOnceMatchOneByOne()
    {
        const QStringList first = mixedCasePaths(40, 1);
        const QStringList more = mixedCasePaths(700, 2);

        PlayList reference;
        for (const QString &path : first + more)
            reference.addEntry(path);
        QStringList expected = first + more;
        std::stable_sort(expected.begin(), expected.end(), lessNoCase);
        QCOMPARE(reference.entries(), expected);

        PlayList list;
        list.addEntries(first);
        list.setCurrentIndex(17);
        const QString current = list.entry(17);
        list.addEntries(more);
        QCOMPARE(list.entries(), expected);
        QCOMPARE(list.entry(list.currentIndex()), current);

        // The current entry is that very entry, not just an equal one: it moved past the new
        // entries that sort before it, and those equal to it went after it.
        const int movedBy = int(std::count_if(more.begin(), more.end(), [&](const QString &p) {
            return lessNoCase(p, current);
        }));
        QCOMPARE(list.currentIndex(), 17 + movedBy);
    }

    // The order is Qt's case-insensitive comparison also where paths leave ASCII: letters
    // that fold to others (ß, final sigma, dotted I), Latin-1 and Korean, a character outside
    // the BMP, behind shared beginnings of every length.
    void orderIsQtsCaseInsensitiveOrder()
    {
        const QStringList letters = {"a", "A", "z", "_", "ä", "Ä", "ß", "ss", "σ", "Σ", "ς",
                                     "İ", "i", "가", "\U0001F600", "É", "e"};
        const QString prefix = QStringLiteral("/Movies/Series");
        QRandomGenerator random(7);
        QStringList paths;
        for (int i = 0; i < 1500; ++i) {
            QString path = prefix.left(random.bounded(int(prefix.size()) + 1));
            for (int k = random.bounded(4); k >= 0; --k)
                path += letters[random.bounded(int(letters.size()))];
            paths.append(path);
        }
        QStringList expected = paths;
        std::stable_sort(expected.begin(), expected.end(), lessNoCase);
        PlayList list;
        list.addEntries(paths);
        QCOMPARE(list.entries(), expected);
    }

    // Entries added for later are read once, when the list is first used, and land as if
    // added then; the view sees none of them until then.
    void laterEntriesAreReadWhenFirstNeeded()
    {
        const std::vector<std::pair<const char *, std::function<void(PlayList &)>>> uses = {
            {"count", [](PlayList &l) { l.count(); }},
            {"entries", [](PlayList &l) { l.entries(); }},
            {"entry", [](PlayList &l) { l.entry(0); }},
            {"currentIndex", [](PlayList &l) { l.currentIndex(); }},
            {"setCurrentIndex", [](PlayList &l) { l.setCurrentIndex(0); }},
            {"addEntry", [](PlayList &l) { l.addEntry("/m/A.avi"); }},
            {"RemoveSelected", [](PlayList &l) { l.RemoveSelected(); }},
            {"ClearList", [](PlayList &l) { l.ClearList(); }},
            {"ToggleSort", [](PlayList &l) { l.ToggleSort(); }},
            {"SelectEntry", [](PlayList &l) { l.SelectEntry(1); }},
            {"settle", [](PlayList &l) { l.settle(); }},
        };
        for (const auto &[name, use] : uses) {
            PlayList list;
            int reads = 0;
            list.addEntriesLater([&reads] { ++reads; return QStringList{"/m/b.avi", "/m/a.avi"}; });
            QVERIFY(list.isSorted());
            QVERIFY(!list.playCommandEnabled());
            QCOMPARE(list.rowCount(), 0);
            QCOMPARE(reads, 0);
            use(list);
            QVERIFY2(reads == 1, name);
            list.settle();
            QCOMPARE(reads, 1);
            QCOMPARE(list.rowCount(), list.count());
        }

        // Added after the stored ones: an equal path goes after them, as when added one by
        // one after reading. A second later addition comes after the first.
        PlayList list;
        list.addEntriesLater([] { return QStringList{"/m/b.avi", "/m/a.avi"}; });
        list.addEntriesLater([] { return QStringList{"/m/A.avi"}; });
        list.addEntry("/m/B.avi");
        QCOMPARE(list.entries(), QStringList({"/m/a.avi", "/m/A.avi", "/m/b.avi", "/m/B.avi"}));
    }

    void currentEntryFollowsItsEntry()
    {
        PlayList list;
        list.addEntries({"/m/b.avi", "/m/d.avi"});
        list.setCurrentIndex(1);
        QSignalSpy changed(&list, &PlayList::currentIndexChanged);
        list.addEntry("/m/a.avi");
        QCOMPARE(list.currentIndex(), 2);
        list.addEntry("/m/e.avi");
        list.addEntry("/m/D.avi"); // equal to the current entry: goes after it
        QCOMPARE(list.currentIndex(), 2);
        QCOMPARE(list.entry(2), QStringLiteral("/m/d.avi"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

        list.setCurrentIndex(list.count());
        QCOMPARE(list.currentIndex(), -1);
        list.setCurrentIndex(-7);
        QCOMPARE(list.currentIndex(), -1);
    }

    void removeAndClearLeaveNoCurrentEntry()
    {
        PlayList list;
        list.addEntries({"/m/a.avi", "/m/b.avi", "/m/c.avi"});
        list.RemoveSelected(); // no current entry: nothing happens
        QCOMPARE(list.count(), 3);

        list.SelectEntry(1);
        QSignalSpy changed(&list, &PlayList::currentIndexChanged);
        list.RemoveSelected();
        QCOMPARE(list.entries(), QStringList({"/m/a.avi", "/m/c.avi"}));
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(changed.count(), 1);

        list.SelectEntry(0);
        list.ClearList();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.currentIndex(), -1);
        list.RemoveSelected();
        list.ClearList();
        QCOMPARE(list.count(), 0);
    }

    void playCommandIsEnabledByTheFirstSelectionForGood()
    {
        PlayList list;
        list.addEntries({"/m/a.avi", "/m/b.avi"});
        QSignalSpy enabled(&list, &PlayList::playCommandEnabledChanged);
        QVERIFY(!list.playCommandEnabled());
        list.setCurrentIndex(1); // playback moving the entry is no selection
        QVERIFY(!list.playCommandEnabled());
        list.SelectEntry(0);
        QVERIFY(list.playCommandEnabled());
        QCOMPARE(list.currentIndex(), 0);
        list.SelectEntry(1);
        list.RemoveSelected();
        list.ClearList();
        QVERIFY(list.playCommandEnabled());
        QCOMPARE(enabled.count(), 1);
    }

    void unsortedAppendsAndSortingAgainKeepsTheCurrentEntry()
    {
        PlayList list;
        list.addEntries({"/m/c.avi", "/m/X.avi"});
        QSignalSpy sorted(&list, &PlayList::sortedChanged);
        list.ToggleSort();
        QVERIFY(!list.isSorted());
        list.addEntry("/m/b.avi");
        list.addEntries({"/m/x.avi", "/m/A.avi"});
        QCOMPARE(list.entries(),
                 QStringList({"/m/c.avi", "/m/X.avi", "/m/b.avi", "/m/x.avi", "/m/A.avi"}));

        list.SelectEntry(3); // "/m/x.avi", equal but for case to "/m/X.avi"
        list.ToggleSort();
        QVERIFY(list.isSorted());
        QCOMPARE(list.entries(),
                 QStringList({"/m/A.avi", "/m/b.avi", "/m/c.avi", "/m/X.avi", "/m/x.avi"}));
        QCOMPARE(list.currentIndex(), 4);
        QCOMPARE(sorted.count(), 2);
        QCOMPARE(sorted.at(1).at(0).toBool(), true);

        list.addEntry("/m/B.avi"); // sorted again: goes to its place
        QCOMPARE(list.entry(2), QStringLiteral("/m/B.avi"));
    }

    void mediaFileTest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("media");
        QTest::newRow("extension in other case") << "/home/u/movie.Avi" << true;
        QTest::newRow("no media") << "/home/u/notes.txt" << false;
        QTest::newRow("folder with an extension") << "/mnt/Old.Dat.Files/readme.txt" << false;
        QTest::newRow("Windows-style path") << "C:\\Old.Dat.Files\\readme.txt" << false;
        QTest::newRow("folder named My.Data") << "/x/My.Data/clip" << false;
        QTest::newRow("extension inside the name") << "/x/song.mp3.part" << false;
        QTest::newRow("no extension") << "/x/video" << false;
        QTest::newRow("extension not in the table") << "/x/video.srt" << false;
        QTest::newRow("prefix of an extension") << "/x/video.mpe" << false;
        QTest::newRow("MPEG") << "/x/clip.mpeg" << true;
        QTest::newRow("DAT") << "/x/AVSEQ01.DAT" << true;
        QTest::newRow("WAV") << "/x/a.wav" << true;
        QTest::newRow("MIDI") << "/x/song.MID" << true;
        QTest::newRow("ASX") << "/x/list.asx" << true;
        QTest::newRow("Korean name") << "/x/영화.wmv" << true;
        for (const char *name : {"a.mp4", "a.M4V", "a.mkv", "a.webm", "a.mov", "a.ts", "a.flv",
                                 "a.3gp", "a.ogv", "a.ogg", "a.oga", "a.opus", "a.flac", "a.m4a", "a.aac"})
            QTest::newRow(name) << QString("/x/") + name << true;
    }

    void mediaFileTest()
    {
        QFETCH(QString, path);
        QFETCH(bool, media);
        QCOMPARE(PlayList::isMediaFile(path), media);

        PlayList list;
        list.WmDropFiles({path});
        QCOMPARE(list.entries(), media ? QStringList{path} : QStringList());
    }

    void droppedFolderAddsTheMediaDirectlyInside()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath("drop");
        QVERIFY(QDir().mkpath(folder + "/inner.avi"));
        touch(folder + "/b.AVI");
        touch(folder + "/a.mp3");
        touch(folder + "/C.wav");
        touch(folder + "/notes.txt");
        touch(folder + "/inner.avi/deep.avi");
        touch(dir.filePath("single.wmv"));

        PlayList list;
        list.ToggleSort(); // unsorted, so that the order of the drop shows
        list.WmDropFiles({dir.filePath("single.wmv"), folder, "/gone/away.mpg", "",
                          dir.filePath("none.txt")});
        QCOMPARE(list.entries(),
                 QStringList({dir.filePath("single.wmv"), folder + "/a.mp3", folder + "/b.AVI",
                              folder + "/C.wav", "/gone/away.mpg"}));
        QCOMPARE(list.currentIndex(), -1);
        QVERIFY(!list.playCommandEnabled());
    }

    // "한글.wav" with its name in CP949, as old Korean archives hold it: the entry keeps the
    // name's bytes (to open and to store), the list shows it in Hangul.
    void namesThatAreNoUtf8AreKeptAndShownInHangul()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        std::FILE *file = std::fopen((folder + "/\xC7\xD1\xB1\xDB.wav").constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        // (D1 B1 happens to be a UTF-8 character, "ѱ".)
        const QString name = QString(QChar(0xDCC7)) + QStringLiteral("ѱ") + QChar(0xDCDB)
            + QStringLiteral(".wav");

        PlayList list;
        list.WmDropFiles({dir.path()});
        QCOMPARE(list.entries(), QStringList{dir.path() + u'/' + name});
        QCOMPARE(list.data(list.index(0)).toString(), dir.path() + QStringLiteral("/한글.wav"));
        std::remove((folder + "/\xC7\xD1\xB1\xDB.wav").constData());
    }
};

QTEST_GUILESS_MAIN(PlayListTest)
#include "tst_playlist.moc"
