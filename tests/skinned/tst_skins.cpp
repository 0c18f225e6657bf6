// SPDX-License-Identifier: GPL-3.0-or-later
// orbik's skins: reading the four pictures at start-up and by the choose-skin command, all or
// nothing, with one report for what failed; and the default skin and logo that ship with it.
#include "Application.h"
#include "ColourKeyWindow.h"
#include "RecordingReport.h"
#include "ScriptedDialogs.h"
#include "SkinnedLogo.h"
#include "SkinnedSettings.h"
#include "Skins.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The order here matters: nullPictures(), sizes() and fixtureSizes() walk it, so expected lists
// must name the pictures as control, title, top list, bottom list.
const SkinPicture kAll[] = {SkinPicture::Control, SkinPicture::Title, SkinPicture::ListTop,
                            SkinPicture::ListBottom};

// Each fixture skin has its own picture sizes, so the size tells which skin a picture came from.
QSize fixtureSize(int skin, SkinPicture picture)
{
    // The height alone tells the skins apart, 10 for skin 1 and 20 for skin 2; the enumerator's
    // number added to the width tells the pictures of one skin apart.
    return QSize(20 * skin + int(picture), 10 * skin);
}

// A QVERIFY that fails in a helper like this returns from the helper, not from its caller; the
// failure is still recorded against the running test.
void writeSkin(const QString &folder, int skin)
{
    QVERIFY(QDir().mkpath(folder));
    for (const SkinPicture picture : kAll) {
        QImage image(fixtureSize(skin, picture), QImage::Format_RGB32);
        // A QImage made from a size starts with undefined pixels. The colour itself is never
        // checked, as JPEG is lossy; the tests compare sizes.
        image.fill(qRgb(90, 120, 150));
        QVERIFY(image.save(skinPicturePath(folder, picture), "JPEG"));
    }
}

// Replaces one picture of a skin by something that is no picture. "file:kind", kind one of
// missing, garbage, empty, folder, pipe, zero (a link to /dev/zero), png.
void spoil(const QString &folder, const QString &spoiling)
{
    // The text is cut at the first colon: "orbik_title.jpg:png" gives the file orbik_title.jpg and
    // the kind png.
    const QString file = spoiling.section(u':', 0, 0);
    const QString kind = spoiling.section(u':', 1);
    const QString path = folder + u'/' + file;
    // Loaded before the file is removed, because the png kind writes the same picture back in
    // another format.
    const QImage picture(path);
    // The path must be free first: mkdir, mkfifo and link fail on a name that exists. So the
    // picture has to be there when spoil() is called.
    QVERIFY(QFile::remove(path));
    // Opening for writing already creates the empty file. Garbage adds bytes that begin as a JPEG
    // does but hold no picture.
    if (kind == "garbage" || kind == "empty") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (kind == "garbage")
            QVERIFY(out.write("\xff\xd8 this is no picture at all") > 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "zero") {
        // The first argument is the target, the second the link that is created.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == "png") {
        // The format is named outright, since the .jpg suffix would otherwise make Qt write a JPEG
        // again.
        QVERIFY(picture.save(path, "PNG"));
    } else {
        // Missing needs nothing beyond the removal above. A mistyped kind ends up here too and
        // fails instead of passing as missing.
        QCOMPARE(kind, QString("missing"));
    }
}

// The file names of the pictures that are null, in the order of kAll; QCOMPARE on lists is
// sensitive to order.
QStringList nullPictures(const SkinImages &images)
{
    QStringList names;
    for (const SkinPicture picture : kAll)
        if (images[picture].isNull())
            names << skinFileName(picture);
    return names;
}

// A null picture adds a size of 0 by 0, so the list keeps its four entries and a lost picture
// shows up as a mismatch.
QList<QSize> sizes(const SkinImages &images)
{
    QList<QSize> result;
    for (const SkinPicture picture : kAll)
        result << images[picture].size();
    return result;
}

QList<QSize> fixtureSizes(int skin)
{
    QList<QSize> result;
    for (const SkinPicture picture : kAll)
        result << fixtureSize(skin, picture);
    return result;
}

// The report names each file with its reason, one line each, in this order.
void checkReport(const QString &report, const QString &folder, const QStringList &files,
                 const QStringList &reasons)
{
    const QStringList lines = report.split(u'\n');
    // Guards the indexing below. More lines than files are allowed.
    QVERIFY2(lines.size() >= files.size(), qPrintable(report));
    for (int i = 0; i < files.size(); ++i) {
        // The quoted path must match whole, so the folder's spelling counts: a folder passed with
        // a trailing slash expects two slashes before the file name.
        QVERIFY2(lines[i].contains(u'"' + folder + u'/' + files[i] + u'"'), qPrintable(lines[i]));
        QVERIFY2(lines[i].contains(reasons[i]), qPrintable(lines[i]));
    }
    // Further lines may hold other words but must not name another picture. With two files
    // expected, a third line mentioning "orbik_" fails.
    for (int i = int(files.size()); i < lines.size(); ++i)
        QVERIFY2(!lines[i].contains("orbik_"), qPrintable(report));
}

const QString kChangedStatus = QStringLiteral("스킨이미지 변경");

} // namespace

// Runs Skins against two fixture folders, skin 1 in m_a and skin 2 in m_b, then checks the shipped
// skin and logo. Dialog answers go in through m_dialogs; results come back through the skinChanged
// signal, the status callback and m_reports. Qt Test calls init() and cleanup() around each test
// function and each data row, so a test may spoil the folders freely.
class SkinsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_reports.clear();
        m_status.clear();
        m_dialogs.fileAnswers.clear();
        m_dialogs.shownFilters.clear();
        // The application takes ownership of the recorder, which keeps a pointer to m_reports and
        // adds the reports there.
        Application::instance()->setErrorReport(std::make_unique<RecordingReport>(&m_reports));
        QVERIFY(m_dir.isValid());
        m_a = m_dir.filePath("skin-a");
        m_b = m_dir.filePath("skin-b");
        // Writing over the old files would not be enough: a test may have left a folder, which
        // cannot be overwritten, or a pipe, on which the writer would block. Removing a folder
        // that does not exist yet does no harm.
        QDir(m_a).removeRecursively();
        QDir(m_b).removeRecursively();
        writeSkin(m_a, 1);
        writeSkin(m_b, 2);
    }

    // Drops the recorder, so that nothing keeps a pointer into this object between tests or after
    // it is gone.
    void cleanup() { Application::instance()->setErrorReport(nullptr); }

    void picturePathsAlwaysAddTheSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("path");
        QTest::newRow("stored folder") << "/opt/orbik/orbik_skins" << int(SkinPicture::Control)
                                       << "/opt/orbik/orbik_skins/orbik_control.jpg";
        // A chosen folder keeps its trailing slash and gets another. POSIX systems read repeated
        // slashes as one, so the path still opens.
        QTest::newRow("chosen folder") << "/home/u/blue/" << int(SkinPicture::Title)
                                       << "/home/u/blue//orbik_title.jpg";
        QTest::newRow("top list picture") << "skins" << int(SkinPicture::ListTop) << "skins/orbik_list1.jpg";
        QTest::newRow("bottom list picture") << "skins" << int(SkinPicture::ListBottom) << "skins/orbik_list2.jpg";
    }

    void picturePathsAlwaysAddTheSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(int, picture);
        QFETCH(QString, path);
        QCOMPARE(skinPicturePath(folder, SkinPicture(picture)), path);
    }

    void startUpReadsEveryPicture()
    {
        Skins skins(m_a, m_dialogs);
        // The spy must exist before the load, as it counts only signals sent after its creation.
        QSignalSpy changed(&skins, &Skins::skinChanged);
        skins.loadAtStartUp();
        QCOMPARE(sizes(skins.images()), fixtureSizes(1));
        QCOMPARE(skins.picture(SkinPicture::Title).format(), QImage::Format_RGB32);
        // One signal for the whole skin, not one per picture.
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(skins.folder(), m_a);
    }

    // In each row, shownWithout follows kAll, while reported and reasons are parallel lists in the
    // order of the report's lines.
    void startUpWithBadPictures_data()
    {
        QTest::addColumn<QStringList>("spoiled");
        QTest::addColumn<QStringList>("shownWithout");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("control picture missing")
            << QStringList{"orbik_control.jpg:missing"} << QStringList{"orbik_control.jpg"}
            << QStringList{"orbik_control.jpg"} << QStringList{"No such file or directory"};
        // The list window takes its pictures as a pair from the top.
        QTest::newRow("top list picture missing")
            << QStringList{"orbik_list1.jpg:missing"}
            << QStringList{"orbik_list1.jpg", "orbik_list2.jpg"} << QStringList{"orbik_list1.jpg"}
            << QStringList{"No such file or directory"};
        // The pair rule works one way only: a bad bottom picture leaves the top one in use.
        QTest::newRow("bottom list picture is garbage")
            << QStringList{"orbik_list2.jpg:garbage"} << QStringList{"orbik_list2.jpg"}
            << QStringList{"orbik_list2.jpg"} << QStringList{"decoded"};
        QTest::newRow("empty file") << QStringList{"orbik_title.jpg:empty"}
                                    << QStringList{"orbik_title.jpg"} << QStringList{"orbik_title.jpg"}
                                    << QStringList{"decoded"};
        // The file holds a perfectly readable image, so this row shows that the content must be
        // JPEG and not just the name.
        QTest::newRow("a PNG under the JPEG's name")
            << QStringList{"orbik_title.jpg:png"} << QStringList{"orbik_title.jpg"}
            << QStringList{"orbik_title.jpg"} << QStringList{"no JPEG"};
        QTest::newRow("a folder under the picture's name")
            << QStringList{"orbik_title.jpg:folder"} << QStringList{"orbik_title.jpg"}
            << QStringList{"orbik_title.jpg"} << QStringList{"not a regular file"};
        // Opening a pipe would wait for a writer for ever.
        QTest::newRow("a pipe under the picture's name")
            << QStringList{"orbik_control.jpg:pipe"} << QStringList{"orbik_control.jpg"}
            << QStringList{"orbik_control.jpg"} << QStringList{"not a regular file"};
        // A device never ends: reading it would take all memory.
        QTest::newRow("a link to /dev/zero under the picture's name")
            << QStringList{"orbik_list1.jpg:zero"}
            << QStringList{"orbik_list1.jpg", "orbik_list2.jpg"} << QStringList{"orbik_list1.jpg"}
            << QStringList{"not a regular file"};
        // The files are spoiled in a mixed order, so the order of the report can only come from
        // the reading.
        QTest::newRow("all missing, listed in reading order")
            << QStringList{"orbik_list2.jpg:missing", "orbik_title.jpg:missing",
                           "orbik_list1.jpg:missing", "orbik_control.jpg:missing"}
            << QStringList{"orbik_control.jpg", "orbik_title.jpg", "orbik_list1.jpg", "orbik_list2.jpg"}
            << QStringList{"orbik_control.jpg", "orbik_title.jpg", "orbik_list1.jpg", "orbik_list2.jpg"}
            << QStringList{"No such file or directory", "No such file or directory", "No such file or directory", "No such file or directory"};
    }

    void startUpWithBadPictures()
    {
        QFETCH(QStringList, spoiled);
        QFETCH(QStringList, shownWithout);
        QFETCH(QStringList, reported);
        QFETCH(QStringList, reasons);
        for (const QString &s : spoiled)
            spoil(m_a, s);
        Skins skins(m_a, m_dialogs);
        QSignalSpy changed(&skins, &Skins::skinChanged);
        skins.loadAtStartUp();
        QCOMPARE(nullPictures(skins.images()), shownWithout);
        // The pictures that were not spoiled must still come from skin 1.
        for (const SkinPicture picture : kAll)
            if (!shownWithout.contains(skinFileName(picture)))
                QCOMPARE(skins.picture(picture).size(), fixtureSize(1, picture));
        // One report however many files fail: the row with all four missing expects one report
        // naming four files.
        QCOMPARE(m_reports.size(), 1);
        checkReport(m_reports.constFirst(), m_a, reported, reasons);
        QCOMPARE(changed.count(), 1); // start-up goes on with what there is
    }

    void chooseSkinTakesTheChosenFolderWithItsSeparator()
    {
        Skins skins(m_a, m_dialogs, [this](const QString &s) { m_status << s; });
        skins.loadAtStartUp();
        // Created after the start-up load, so that load's signal is not counted.
        QSignalSpy changed(&skins, &Skins::skinChanged);
        // The answer is the title picture's path; the skin's folder is what comes before the file
        // name, slash included.
        m_dialogs.fileAnswers = {{m_b + "/orbik_title.jpg"}};
        skins.ChooseSkin();

        // One dialog was shown, with a single filter that lets through just the title picture.
        QCOMPARE(m_dialogs.shownFilters, QList<QStringList>{{"ORBIK skin (orbik_title.jpg)"}});
        QCOMPARE(skins.folder(), m_b + u'/');
        QCOMPARE(sizes(skins.images()), fixtureSizes(2));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_status, QStringList{kChangedStatus});
        QVERIFY(m_reports.isEmpty());

        // The next start reads the stored folder through the doubled separator.
        Skins next(skins.folder(), m_dialogs);
        next.loadAtStartUp();
        QVERIFY(skinPicturePath(next.folder(), SkinPicture::Title).endsWith("skin-b//orbik_title.jpg"));
        QCOMPARE(sizes(next.images()), fixtureSizes(2));
        QVERIFY(m_reports.isEmpty());
    }

    void cancellingChooseSkinChangesNothing()
    {
        Skins skins(m_a, m_dialogs, [this](const QString &s) { m_status << s; });
        skins.loadAtStartUp();
        QSignalSpy changed(&skins, &Skins::skinChanged);
        skins.ChooseSkin(); // no answer: the user cancels
        // Shows that the dialog really came up, so the unchanged state below is due to the
        // cancelling.
        QCOMPARE(m_dialogs.shownFilters.size(), 1);
        QCOMPARE(skins.folder(), m_a);
        QCOMPARE(sizes(skins.images()), fixtureSizes(1));
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_status.isEmpty());
        QVERIFY(m_reports.isEmpty());
    }

    // There is no shownWithout column here: one bad file rejects the whole chosen skin, unlike at
    // start-up, where the good pictures are used.
    void failingChooseSkinKeepsEverything_data()
    {
        QTest::addColumn<QStringList>("spoiled");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("control picture missing")
            << QStringList{"orbik_control.jpg:missing"} << QStringList{"orbik_control.jpg"}
            << QStringList{"No such file or directory"};
        QTest::newRow("bottom list picture is garbage")
            << QStringList{"orbik_list2.jpg:garbage"} << QStringList{"orbik_list2.jpg"}
            << QStringList{"decoded"};
        // Reported together, the title picture first as it is read first.
        QTest::newRow("two broken")
            << QStringList{"orbik_list1.jpg:pipe", "orbik_title.jpg:garbage"}
            << QStringList{"orbik_title.jpg", "orbik_list1.jpg"}
            << QStringList{"decoded", "not a regular file"};
    }

    void failingChooseSkinKeepsEverything()
    {
        QFETCH(QStringList, spoiled);
        QFETCH(QStringList, reported);
        QFETCH(QStringList, reasons);
        Skins skins(m_a, m_dialogs, [this](const QString &s) { m_status << s; });
        skins.loadAtStartUp();
        // Only the folder about to be chosen is spoiled; the skin already loaded from m_a is
        // whole.
        for (const QString &s : spoiled)
            spoil(m_b, s);
        QSignalSpy changed(&skins, &Skins::skinChanged);
        m_dialogs.fileAnswers = {{m_b + "/orbik_title.jpg"}};
        skins.ChooseSkin();

        QCOMPARE(skins.folder(), m_a);
        QCOMPARE(sizes(skins.images()), fixtureSizes(1));
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_status.isEmpty());
        QCOMPARE(m_reports.size(), 1);
        // The slash passed here and the one checkReport() adds match the doubled separator of a
        // chosen folder, as in "skin-b//orbik_title.jpg".
        checkReport(m_reports.constFirst(), m_b + u'/', reported, reasons);
    }

    void theBuildPutsTheDefaultSkinWhereTheProgramLooksFirst()
    {
        // ORB_BIN_DIR and ORB_DATA_DIR must be string literals from the build, as they are joined
        // with the text beside them at compile time.
        const QString beside = QStringLiteral(ORB_BIN_DIR "/orbik_skins");
        QCOMPARE(defaultSkinFolder(QStringLiteral(ORB_BIN_DIR)), beside);
        const SkinRead read = readSkin(beside, kStartUpOrder);
        QCOMPARE(read.errors, QStringList());
        for (const SkinPicture picture : kAll) {
            // Compared byte by byte, so a stale copy beside the program fails even if it still
            // decodes.
            QFile copied(skinPicturePath(beside, picture));
            QFile committed(skinPicturePath(QStringLiteral(ORB_DATA_DIR "/orbik_skins"), picture));
            QVERIFY(copied.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly));
            QVERIFY2(copied.readAll() == committed.readAll(), qPrintable(copied.fileName()));
        }
    }

    // The windows are larger than their pictures, so the uncovered rest must be see-through as
    // well. The title's shape leaves out columns 88 to 95, and the list pictures, 210 wide, show
    // only their first 200 columns.
    void defaultSkinIsSeeThroughExactlyOutsideItsShapes_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<QRegion>("shape");
        QTest::newRow("control bar") << int(SkinPicture::Control) << QSize(570, 71) << QSize(300, 64)
                                     << QRegion(0, 0, 300, 64);
        QTest::newRow("title bar") << int(SkinPicture::Title) << QSize(826, 35) << QSize(400, 32)
                                   << (QRegion(0, 0, 88, 32) + QRegion(96, 0, 304, 32));
        QTest::newRow("list top") << int(SkinPicture::ListTop) << QSize(210, 327) << QSize(210, 32)
                                  << QRegion(0, 0, 200, 32);
        QTest::newRow("list bottom") << int(SkinPicture::ListBottom) << QSize(210, 327)
                                     << QSize(210, 32) << QRegion(0, 0, 200, 32);
    }

    // JPEG turns black beside an edge into near-black, which the colour key would leave on
    // screen: every pixel must decode to exact black or to something clearly seen.
    void defaultSkinIsSeeThroughExactlyOutsideItsShapes()
    {
        QFETCH(int, picture);
        QFETCH(QSize, windowSize);
        QFETCH(QSize, pictureSize);
        QFETCH(QRegion, shape);
        // readSkin() takes the pictures to read as a list, so a list of one reads just the picture
        // under test.
        const SkinPicture which[] = {SkinPicture(picture)};
        const SkinRead read = readSkin(QStringLiteral(ORB_DATA_DIR "/orbik_skins"), which);
        QCOMPARE(read.errors, QStringList());
        const QImage image = read.images[which[0]];
        QCOMPARE(image.size(), pictureSize);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // The brightest channel decides: 0 is exact black, 1 to 11 fails, 12 and up counts
                // as seen. A pixel of 3, 0, 9 has 9 and fails.
                const int brightest = std::max({qRed(px), qGreen(px), qBlue(px)});
                if (brightest != 0 && brightest < 12)
                    QFAIL(qPrintable(QString("near-black %1 at %2,%3").arg(brightest).arg(x).arg(y)));
            }

        // Drawn in a bar window, exactly the shape shows.
        ColourKeyWindow window;
        window.resize(windowSize);
        // The window is the label's parent and deletes it.
        auto *label = new QLabel(&window);
        label->setPixmap(QPixmap::fromImage(image));
        // The label sits at the origin in the picture's own size, so window and picture
        // coordinates agree and the shape needs no shifting.
        label->setGeometry(QRect(QPoint(0, 0), image.size()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.rebuildMask();
        QCOMPARE(window.shownRegion(), shape);
    }

    void logoIsBuiltIn()
    {
        const QImage logo = skinnedLogo();
        QCOMPARE(logo.size(), QSize(600, 450));
        // An all-black logo would have an empty region of width 0; the visible part must span more
        // than half of the 600 pixels.
        QVERIFY(nonBlackRegion(logo).boundingRect().width() > 300);
    }

private:
    // Deletes the folder and both skins when the test object goes.
    QTemporaryDir m_dir;
    QString m_a, m_b;
    ScriptedDialogs m_dialogs;
    QStringList m_reports;
    QStringList m_status;
};

int main(int argc, char **argv)
{
    // Built by hand because init() and cleanup() need Application::instance(). It is declared
    // before the test object and so outlives it.
    Application app(argc, argv);
    SkinsTest test;
    // The number of failed tests becomes the exit code, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skins.moc"
