// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassicSettings.h"
#include "IniFile.h"
#include "PlayList.h"
#include "SettingsLocation.h"
#include "SkinnedSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes and reads the settings of two players as INI files in a temporary folder and checks
// values as well as exact bytes. someSkinnedSettings() and kSkinnedFile are the same settings as a
// struct and as file text, so a change to one needs the same change to the other. Most tests put a
// file in place with writeAll() or INISave(), load it with LoadSettings() and compare; the last
// ones check colour conversion and the choice of settings and skin folders. The folder is shared
// by the tests and keeps its files between them.
SkinnedSettings someSkinnedSettings()
{
    SkinnedSettings s;
    // The order here is Top, Left, InitMax, Width, Height, while the file has InitMax last, after
    // Height.
    s.Form = {12, -30, true, 800, 600};
    s.ListVisible = false;
    s.List = {"/m/A.avi", "/m/b.avi"};
    // Each caption value differs from its default (170 against 160, 123 against 120, 21 against
    // 20), so a key lost in saving or loading shows as a difference.
    s.Caption.CaptionVisible = false;
    s.Caption.CaptionHeight = 170;
    s.Caption.CaptionBottom = 123;
    s.Caption.FontName = QStringLiteral("나눔고딕");
    s.Caption.FontSize = 21;
    s.Caption.CaptionColor = 255;
    s.Caption.CaptionOutline = false;
    s.SkinPath = "/skins/blue";
    return s;
}

// Compared byte for byte with a fresh save, so the order of sections and keys counts, as do the
// count before its entries, flags as 0 or 1, and the Korean font name in plain UTF-8.
const QByteArray kSkinnedFile = "[Form]\n"
                                "Top=12\n"
                                "Left=-30\n"
                                "Width=800\n"
                                "Height=600\n"
                                "InitMax=1\n"
                                "[List]\n"
                                "ListVisible=0\n"
                                "ListCount=2\n"
                                "List0=/m/A.avi\n"
                                "List1=/m/b.avi\n"
                                "[Caption]\n"
                                "CaptionVisible=0\n"
                                "CaptionHeight=170\n"
                                "CaptionBottom=123\n"
                                "FontName=나눔고딕\n"
                                "FontSize=21\n"
                                "CaptionColor=255\n"
                                "CaptionOutline=0\n"
                                "[Skin]\n"
                                "SkinPath=/skins/blue\n";

// A failed QCOMPARE returns from this function alone: the test is marked as failed, but its caller
// runs on. A new field of the settings goes unchecked until it is added here.
void compare(const SkinnedSettings &a, const SkinnedSettings &b)
{
    QCOMPARE(a.Form.Top, b.Form.Top);
    QCOMPARE(a.Form.Width, b.Form.Width);
    QCOMPARE(a.Form.Height, b.Form.Height);
    QCOMPARE(a.Form.Left, b.Form.Left);
    QCOMPARE(a.Form.InitMax, b.Form.InitMax);
    QCOMPARE(a.ListVisible, b.ListVisible);
    QCOMPARE(a.List, b.List);
    QCOMPARE(a.Caption.CaptionVisible, b.Caption.CaptionVisible);
    QCOMPARE(a.Caption.CaptionBottom, b.Caption.CaptionBottom);
    QCOMPARE(a.Caption.CaptionHeight, b.Caption.CaptionHeight);
    QCOMPARE(a.Caption.FontSize, b.Caption.FontSize);
    QCOMPARE(a.Caption.FontName, b.Caption.FontName);
    QCOMPARE(a.Caption.CaptionColor, b.Caption.CaptionColor);
    QCOMPARE(a.Caption.CaptionOutline, b.Caption.CaptionOutline);
    QCOMPARE(a.SkinPath, b.SkinPath);
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object. Files of earlier tests and data
    // rows are still there, so a test writes its file first or uses a name that no other test
    // creates.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void missingFileGivesTheDefaults()
    {
        // No test may create the folder "none", or this would no longer be a first start.
        const ClassicSettings classic = ClassicSettings::LoadSettings(path("none/orba.INI"));
        QCOMPARE(classic.Form.Top, 100);
        QCOMPARE(classic.Form.Left, 100);
        QCOMPARE(classic.Form.InitMax, false);
        QVERIFY(classic.List.isEmpty()); // no empty entry on a first start
        QVERIFY(classic.CaptionOutline);

        // Only SkinPath is set by hand, because its default is not fixed: it is the second
        // argument of LoadSettings().
        SkinnedSettings defaults;
        defaults.SkinPath = "/opt/orbik_skins";
        compare(SkinnedSettings::LoadSettings(path("none/orbik.INI"), "/opt/orbik_skins"),
                defaults);
        // The comparison above would still pass if a default changed, since both sides would
        // change together; these checks pin the values themselves.
        QCOMPARE(defaults.Caption.CaptionHeight, 160);
        QCOMPARE(defaults.Caption.CaptionBottom, 120);
        QCOMPARE(defaults.Caption.FontSize, 20);
        QCOMPARE(defaults.Caption.FontName, QStringLiteral("굴림체"));
        QCOMPARE(defaults.Caption.CaptionColor, 16777215);
        QVERIFY(defaults.ListVisible && defaults.Caption.CaptionVisible && defaults.Caption.CaptionOutline);
    }

    void freshFileHasEveryKeyInOrder()
    {
        QString error;
        // The folder "fresh" does not exist yet, so this also shows that INISave() creates it.
        QVERIFY2(someSkinnedSettings().INISave(path("fresh/orbik.INI"), &error), qPrintable(error));
        QCOMPARE(readAll(path("fresh/orbik.INI")), kSkinnedFile);
        // The file holds a SkinPath, so the fallback "/unused" must not appear in the result.
        compare(SkinnedSettings::LoadSettings(path("fresh/orbik.INI"), "/unused"),
                someSkinnedSettings());

        ClassicSettings classic;
        classic.Form = {-5, 7, false, 700, 500};
        classic.List = {"/m/x.mp3"};
        QVERIFY(classic.INISave(path("fresh/orba.INI"), &error));
        // The classic file is the shorter one: it has no ListVisible and no Skin section, and
        // CaptionOutline is its one caption key.
        QCOMPARE(readAll(path("fresh/orba.INI")),
                 QByteArray("[Form]\nTop=-5\nLeft=7\nWidth=700\nHeight=500\nInitMax=0\n[List]\nListCount=1\n"
                            "List0=/m/x.mp3\n[Caption]\nCaptionOutline=1\n"));
        const ClassicSettings back = ClassicSettings::LoadSettings(path("fresh/orba.INI"));
        QCOMPARE(back.Form.Top, -5);
        QCOMPARE(back.Form.Left, 7);
        QCOMPARE(QSize(back.Form.Width, back.Form.Height), QSize(700, 500));
        QCOMPARE(back.List, classic.List);
    }

    // Each row gives the lines under [List] and the entries that both loaders must make of them.
    void storedEntries_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("count 0") << QByteArray("ListCount=0\nList0=a\n") << QStringList();
        QTest::newRow("negative count") << QByteArray("ListCount=-5\nList0=a\n") << QStringList();
        // Counting up to ListCount would take two billion steps. The loader has to go by the keys
        // in the file, and it finds List900000 behind the gap.
        QTest::newRow("huge count stops at the keys there are")
            << QByteArray("ListCount=2147483647\nList0=a\nList1=b\nList900000=c\n")
            << QStringList{"a", "b", "c"};
        QTest::newRow("missing count reads one")
            << QByteArray("List0=a\nList1=b\n") << QStringList{"a"};
        QTest::newRow("count not a number reads one")
            << QByteArray("ListCount=many\nList0=a\nList1=b\n") << QStringList{"a"};
        // ListCount limits the index, not the number of entries found: 3 allows indexes 0 to 2,
        // and the gap at 1 does not bring List3 in.
        QTest::newRow("a missing key is skipped")
            << QByteArray("ListCount=3\nList0=a\nList2=c\n") << QStringList{"a", "c"};
        // A value of blanks alone counts as empty too.
        QTest::newRow("empty entries are skipped")
            << QByteArray("ListCount=3\nList0=\nList1=  \nList2=c\n") << QStringList{"c"};
        // Such a file is what saving a shorter list over a longer one leaves behind; the keys past
        // the count must stay hidden.
        QTest::newRow("three over five")
            << QByteArray("ListCount=3\nList0=a\nList1=b\nList2=c\nList3=d\nList4=e\n")
            << QStringList{"a", "b", "c"};
        QTest::newRow("index order, not file order")
            << QByteArray("List1=b\nListCount=2\nList0=a\n") << QStringList{"a", "b"};
        // The count of 4 would allow indexes 2 and 3, so List02, "List 3" and List+3 are left out
        // for their spelling alone.
        QTest::newRow("keys in other case, but not other spellings")
            << QByteArray("LISTCOUNT=4\nlist0=a\nLIST1=b\nList02=x\nList 3=y\nList+3=z\n")
            << QStringList{"a", "b"};
        QTest::newRow("first of equal keys")
            << QByteArray("ListCount=1\nList0=a\nlist0=b\n") << QStringList{"a"};
        // Names with line breaks are stored as file: URLs; a plain path is as written.
        QTest::newRow("file URLs and paths with percent signs")
            << QByteArray("ListCount=4\nList0=file:///m/line%0Abreak%25.avi\nList1=/m/a%0Ab.avi\n"
                          "List2=file:///m/cut%00.avi\nList3=FILE:///m/%C7%D1.avi\n")
            << QStringList{"/m/line\nbreak%.avi", "/m/a%0Ab.avi",
                           QStringLiteral("/m/") + QChar(0xDCC7) + QChar(0xDCD1) + QStringLiteral(".avi")};
    }

    void storedEntries()
    {
        QFETCH(QByteArray, list);
        // In the row with file URLs four keys give three entries, because the name with %00 is
        // dropped. The bytes C7 and D1 are no UTF-8 and come back as 0xDC00 plus the byte, 0xDCC7
        // and 0xDCD1, so that the file can still be opened by its real name. List1 is no URL and
        // keeps its %0A as three characters.
        QFETCH(QStringList, entries);
        QVERIFY(writeAll(path("list.INI"), "[Form]\nTop=1\n[List]\n" + list));
        QCOMPARE(ClassicSettings::LoadSettings(path("list.INI")).List, entries);
        QCOMPARE(SkinnedSettings::LoadSettings(path("list.INI"), "").List, entries);
    }

    void valuesThatAreNoNumbersReadAsDefaults()
    {
        // A value has to be a number as a whole: Left=12abc gives 100 and not 12,
        // CaptionBottom=1e3 gives 120 and not 1000. Words such as yes or maybe are no flags. The
        // first line belongs to no section and must not stop the reading.
        QVERIFY(writeAll(path("bad.INI"), "\x01\x02 garbage\n[Form]\nTop=abc\nLeft=12abc\n"
                                          "InitMax=yes\n[Caption]\nCaptionHeight=\n"
                                          "CaptionBottom=1e3\nFontSize=0x14\nCaptionColor=white\n"
                                          "CaptionVisible=maybe\n[List]\nListVisible=0\n"));
        const SkinnedSettings s = SkinnedSettings::LoadSettings(path("bad.INI"), "/skins");
        QCOMPARE(s.Form.Top, 100);
        QCOMPARE(s.Form.Left, 100);
        QCOMPARE(s.Form.InitMax, false);
        QCOMPARE(s.Caption.CaptionHeight, 160);
        QCOMPARE(s.Caption.CaptionBottom, 120);
        QCOMPARE(s.Caption.FontSize, 20);
        QCOMPARE(s.Caption.CaptionColor, 16777215);
        QCOMPARE(s.Caption.CaptionVisible, true);
        // Shows that bad values are replaced one by one and the rest of the file still counts.
        QCOMPARE(s.ListVisible, false); // the one good value
    }

    // A shorter list saved over a longer one, into a file written by hand: the old keys past the
    // new count and every foreign line stay; the next start shows the shorter list.
    void savingKeepsTheFilesOtherLines()
    {
        // Height, InitMax and the Caption section are left out on purpose, to show where a save
        // puts keys that the file does not have yet.
        const QByteArray before = "; my player\n"
                                  "[Form]\n"
                                  "Top=1\n"
                                  "Left=2\n"
                                  "Width=640\n"
                                  "[List]\n"
                                  "ListCount=5\n"
                                  "List0=/old/0.avi\nList1=/old/1.avi\nList2=/old/2.avi\n"
                                  "List3=/old/3.avi\nList4=/old/4.avi\n"
                                  "\n"
                                  "[Plugins]\n"
                                  "Foo=bar\n";
        QVERIFY(writeAll(path("orba.INI"), before));
        ClassicSettings settings = ClassicSettings::LoadSettings(path("orba.INI"));
        QCOMPARE(settings.List.size(), 5);
        settings.Form.Top = 50;
        settings.List = {"/new/a.avi", "/new/b.avi", "/new/c.avi"};
        QVERIFY(settings.INISave(path("orba.INI")));
        // Known keys change in place, as Top does from 1 to 50. Missing keys go to the end of
        // their section, before [List] here, and a missing section goes to the end of the file.
        // Height is written as 0, the value loaded when the key was absent.
        QCOMPARE(readAll(path("orba.INI")),
                 QByteArray("; my player\n"
                            "[Form]\n"
                            "Top=50\n"
                            "Left=2\n"
                            "Width=640\n"
                            "Height=0\n"
                            "InitMax=0\n"
                            "[List]\n"
                            "ListCount=3\n"
                            "List0=/new/a.avi\nList1=/new/b.avi\nList2=/new/c.avi\n"
                            "List3=/old/3.avi\nList4=/old/4.avi\n"
                            "\n"
                            "[Plugins]\n"
                            "Foo=bar\n"
                            "[Caption]\n"
                            "CaptionOutline=1\n"));
        // List3 and List4 are still in the file, but ListCount=3 keeps them out.
        QCOMPARE(ClassicSettings::LoadSettings(path("orba.INI")).List, settings.List);
    }

    void captionOutlineKey_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("off") << QByteArray("CaptionOutline=0\n") << false;
        QTest::newRow("on") << QByteArray("captionoutline=1\n") << true;
        // The flag is read as a number, and anything but 0 is on.
        QTest::newRow("any other number is on") << QByteArray("CaptionOutline=7\n") << true;
        QTest::newRow("not a number") << QByteArray("CaptionOutline=no\n") << true;
    }

    // Both programs read the key alike; the classic player's file gets a Caption section for it,
    // and the lines already there (keys it does not know) stay where they are.
    void captionOutlineKey()
    {
        QFETCH(QByteArray, caption);
        QFETCH(bool, outlined);
        // The key stands between a key and a comment line, with another section behind, so a save
        // that moves lines or writes to the wrong section is noticed. In the "missing" row there
        // is no key here and the save has to insert one.
        const QByteArray file = "[Caption]\nFontSize=30\n" + caption + "; mine\n[Form]\nTop=3\n";
        QVERIFY(QDir().mkpath(path("outline")));
        QVERIFY(writeAll(path("outline/orba.INI"), file));
        QVERIFY(writeAll(path("outline/orbik.INI"), file));
        QCOMPARE(ClassicSettings::LoadSettings(path("outline/orba.INI")).CaptionOutline, outlined);
        SkinnedSettings skinned = SkinnedSettings::LoadSettings(path("outline/orbik.INI"), "");
        QCOMPARE(skinned.Caption.CaptionOutline, outlined);
        QCOMPARE(skinned.Caption.FontSize, 30);

        ClassicSettings classic = ClassicSettings::LoadSettings(path("outline/orba.INI"));
        // Saving the opposite value makes sure that the file has to change.
        classic.CaptionOutline = !outlined;
        QVERIFY(classic.INISave(path("outline/orba.INI")));
        const QByteArray written = readAll(path("outline/orba.INI"));
        // The digit is the opposite of the value read: a file read as outlined must now say
        // CaptionOutline=0.
        const QByteArray key = "CaptionOutline=" + QByteArray(outlined ? "0" : "1") + "\n";
        // The key has to be there once, after the start of the Caption section and before [Form].
        // The value of Top is left open, since only the place of the lines matters.
        QVERIFY2(written.startsWith("[Caption]\nFontSize=30\n") && written.contains("; mine\n[Form]\nTop=")
                     && written.count("CaptionOutline") == 1 && written.indexOf(key) > 0
                     && written.indexOf(key) < written.indexOf("[Form]"),
                 written.constData());
        QCOMPARE(ClassicSettings::LoadSettings(path("outline/orba.INI")).CaptionOutline, !outlined);

        // Loaded from its own file before the classic save, so the two programs are checked apart
        // from each other.
        skinned.Caption.CaptionOutline = !outlined;
        QVERIFY(skinned.INISave(path("outline/orbik.INI")));
        QCOMPARE(SkinnedSettings::LoadSettings(path("outline/orbik.INI"), "").Caption.CaptionOutline,
                 !outlined);
    }

    void pathsWithLineBreaksRoundTripAndNoPathBreaksTheFile()
    {
        // The old font name has to be in the file beforehand: it shows what becomes of a key whose
        // new value cannot be written.
        QVERIFY(writeAll(path("orbik.INI"), "[Caption]\nFontName=Old Font\n"));
        SkinnedSettings s = someSkinnedSettings();
        // A lone surrogate cannot be written; a name of bytes that are no UTF-8 can.
        const QString cp949Name = QStringLiteral("/m/") + QChar(0xDCC7) + QChar(0xDCD1) + QStringLiteral(".avi");
        // Six entries go in and five come back, in the same order and with no empty place where
        // the lone surrogate was.
        s.List = {"/m/a=b.avi", "/m/line\nbreak.avi", "/m/cr\rx.avi",
                  QStringLiteral("/m/lone") + QChar(0xD800) + QStringLiteral(".avi"), cp949Name, "/m/c.avi"};
        s.Caption.FontName = "Bad\nFont";
        QVERIFY(s.INISave(path("orbik.INI")));
        const SkinnedSettings back = SkinnedSettings::LoadSettings(path("orbik.INI"), "");
        // Names with line breaks come back exactly; the lone surrogate names no file.
        QCOMPARE(back.List, QStringList({"/m/a=b.avi", "/m/line\nbreak.avi", "/m/cr\rx.avi", cp949Name, "/m/c.avi"}));
        // Only the line break characters make these two paths into URLs: \n becomes %0A and \r
        // becomes %0D.
        QVERIFY(readAll(path("orbik.INI")).contains("List1=file:///m/line%0Abreak.avi\nList2=file:///m/cr%0Dx.avi\n"));
        // A font name has no URL form to hold a line break, so its key is skipped and the old line
        // stays.
        QCOMPARE(back.Caption.FontName, QStringLiteral("Old Font"));
        QCOMPARE(back.Caption.FontSize, 21); // the keys after them were written
        QCOMPARE(back.SkinPath, QStringLiteral("/skins/blue"));
    }

    void failedSaveKeepsTheOldFileAndNamesIt()
    {
        // No temporary file can be made beside a name this long, so the save fails, also for root.
        const QString old = path(QString(250, u'o') + ".INI");
        // The name has 254 characters, which fits the usual limit of 255, so the file itself can
        // be written; a temporary name with a few characters more cannot.
        QVERIFY(writeAll(old, kSkinnedFile));
        SkinnedSettings changed = someSkinnedSettings();
        // Makes the settings differ from the file, so that unchanged bytes prove that nothing was
        // written.
        changed.List.clear();
        QString error;
        QVERIFY(!changed.INISave(old, &error));
        QVERIFY2(error.contains(old), qPrintable(error));
        QCOMPARE(readAll(old), kSkinnedFile);

        // "regular" is a file, so it cannot serve as the folder of the settings file.
        QVERIFY(writeAll(path("regular"), "x"));
        // Cleared so that a message of the failed save before cannot be taken for this one.
        error.clear();
        QVERIFY(!ClassicSettings().INISave(path("regular/orba.INI"), &error));
        QVERIFY2(error.contains(path("regular/orba.INI")), qPrintable(error));

        // A settings file that cannot be read is not overwritten: its other lines would be lost.
        QVERIFY(QDir().mkpath(path("folder.INI")));
        // Loading something unreadable gives the defaults without an error; it is the save that
        // has to refuse.
        QCOMPARE(ClassicSettings::LoadSettings(path("folder.INI")).Form.Top, 100);
        QVERIFY(!ClassicSettings().INISave(path("folder.INI"), &error));
        QVERIFY2(error.contains(path("folder.INI")), qPrintable(error));

        // Nor is one too large to be read.
        QVERIFY(writeAll(path("huge.INI"), kSkinnedFile));
        // One byte more than the largest size that is read, to meet the limit exactly.
        QVERIFY(QFile::resize(path("huge.INI"), IniFile::kMaxFileBytes + 1));
        QVERIFY(!ClassicSettings().INISave(path("huge.INI"), &error));
        QVERIFY2(error.contains("larger than"), qPrintable(error));
        // A save would have replaced the file with a much smaller one.
        QCOMPARE(QFileInfo(path("huge.INI")).size(), IniFile::kMaxFileBytes + 1);
    }

    void hundredThousandEntriesRoundTrip()
    {
        ClassicSettings settings;
        // 7919 shares no factor with 100000, so each folder number occurs once and in scattered
        // order: 0, 7919, 15838 and so on. The list is therefore far from sorted when it reaches
        // PlayList. The largest product, about 792 million, still fits an int.
        for (int i = 0; i < 100000; ++i)
            settings.List.append(
                QStringLiteral("/media/%1/clip %2.avi").arg((i * 7919) % 100000).arg(i));
        QVERIFY(settings.INISave(path("big.INI")));
        const ClassicSettings loaded = ClassicSettings::LoadSettings(path("big.INI"));
        QCOMPARE(loaded.List, settings.List);

        PlayList list;
        list.addEntries(loaded.List);
        QCOMPARE(list.count(), 100000);
        QVERIFY(std::is_sorted(list.entries().begin(), list.entries().end(),
                               [](const QString &a, const QString &b) {
                                   return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                               }));
        // The sorted list is saved over the unsorted one of equal length, so the stored entries
        // are rewritten under the same keys.
        settings.List = list.entries();
        QVERIFY(settings.INISave(path("big.INI")));
        QCOMPARE(ClassicSettings::LoadSettings(path("big.INI")).List, list.entries());
    }

    void captionColourIsBlueGreenRed()
    {
        // White has three equal bytes and says nothing about their order; the next values do.
        QCOMPARE(CaptionSettings::toColor(16777215), QColor(Qt::white));
        QCOMPARE(CaptionSettings::toColor(0x0000FF), QColor(255, 0, 0));
        // The lowest byte is red: 0x123456 has red 0x56, green 0x34 and blue 0x12, the reverse of
        // the usual RGB notation.
        QCOMPARE(CaptionSettings::toColor(0x123456), QColor(0x56, 0x34, 0x12));
        QCOMPARE(CaptionSettings::fromColor(QColor(0x56, 0x34, 0x12)), 0x123456);
        QCOMPARE(CaptionSettings::fromColor(QColor(Qt::white)), 16777215);
    }

    void settingsFileLivesBesideTheProgramOrInTheUsersFolder()
    {
        const QString program = path("bin");
        const QString config = path("config");
        QVERIFY(QDir().mkpath(program));
        // The folder exists and can be written, so the file goes beside the program, without a
        // subfolder. The config folder is not created anywhere in this test: the paths are
        // compared as text.
        QCOMPARE(settingsFilePath("orbik", program, config), program + "/orbik.INI");
        // A folder that is not there cannot be written (a read-only folder does not stop root).
        const QString gone = path("gone/bin");
        QCOMPARE(settingsFilePath("orba", gone, config), config + "/orba/orba.INI");

        // An installed program (its desktop entry in ../share/applications) never writes beside
        // itself, though its folder is writable (as /usr/bin is for root) and holds a file;
        // another program's entry does not make it installed.
        const QString installed = path("prefix/bin");
        QVERIFY(QDir().mkpath(installed));
        QVERIFY(QDir().mkpath(path("prefix/share/applications")));
        // Only orba gets a desktop entry. Both programs have a settings file in the same folder,
        // so the entry alone decides between the two results below.
        QVERIFY(writeAll(path("prefix/share/applications/orba.desktop"), "[Desktop Entry]\n"));
        QVERIFY(writeAll(installed + "/orba.INI", "[Form]\n"));
        QVERIFY(writeAll(installed + "/orbik.INI", "[Form]\n"));
        QCOMPARE(settingsFilePath("orba", installed, config), config + "/orba/orba.INI");
        QCOMPARE(settingsFilePath("orbik", installed, config), installed + "/orbik.INI");

        // The variable belongs to the whole process, so its value is put back at the end. A null
        // result means it was not set, and then it is left unset.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/tmp/xdg-config");
        QCOMPARE(userConfigFolder(), QStringLiteral("/tmp/xdg-config"));
        qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
        QCOMPARE(userConfigFolder(), QDir::homePath() + "/.config");
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(userConfigFolder(), QDir::homePath() + "/.config");
        if (!saved.isNull())
            qputenv("XDG_CONFIG_HOME", saved);
    }

    void defaultSkinFolderBesideTheProgramOrInstalled()
    {
        const QString program = path("prefix/bin");
        QVERIFY(QDir().mkpath(program));
        // Has to be asked before the folder beside the program is made. The installed path is
        // returned although it does not exist, with the step up from bin already resolved.
        QCOMPARE(defaultSkinFolder(program), path("prefix/share/orbik/orbik_skins"));
        QVERIFY(QDir().mkpath(program + "/orbik_skins"));
        // Once it is there, the folder beside the program goes before the installed one.
        QCOMPARE(defaultSkinFolder(program), program + "/orbik_skins");
    }
};

// Nothing here opens a window, so the tests need no display.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
