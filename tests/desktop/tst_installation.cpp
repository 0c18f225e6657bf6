// SPDX-License-Identifier: GPL-3.0-or-later
// The installation as a user gets it: installed into a temporary DESTDIR, its desktop entries
// and AppStream files pass the desktop's validators, its icons have their sizes, its man pages
// are there; the installed orba answers --version and --help, and, started as the desktop
// starts it (its desktop entry's Exec line, two files, one with spaces and Korean letters),
// plays, takes the files of a second start, answers the media controls on the session bus,
// finds its help page, and keeps its settings under XDG_CONFIG_HOME, not beside itself.
// Runs under Xvfb with openbox and on a private session bus.
#include "GeneratedMedia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

constexpr int kTimeout = 15000;
const QStringList kPrograms = ORB_HAS_ORBIK ? QStringList{"orba", "orbik"} : QStringList{"orba"};
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Files of every kind the players list, as a file manager names them: the program must be
// among those it offers to open each with.
const QStringList kMediaFiles{"a.avi", "a.asf", "a.asx", "a.mpg", "a.mpeg", "a.mp3", "a.mp2", "a.wav",
                              "a.wmv", "a.mid", "a.mp4", "a.m4v", "a.mkv", "a.webm", "a.mov", "a.ts",
                              "a.flv", "a.3gp", "a.ogv", "a.ogg", "a.oga", "a.opus", "a.flac",
                              "a.m4a", "a.aac"};

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
        int timeout = 60000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(timeout) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        result.err = "did not finish: " + process.readAllStandardError();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The value of key in a desktop entry's main group.
QString entryValue(const QByteArray &entry, const QString &key)
{
    for (const QByteArray &line : entry.split('\n')) {
        if (line.startsWith('['))
            if (line != "[Desktop Entry]")
                break;
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.toUtf8().size() + 1));
    }
    return {};
}

// What orba answers on the session bus, through gdbus as a desktop's tools would ask.
QString mprisProperty(const QString &name)
{
    const Run reply = run("gdbus", {"call", "--session", "--dest", "org.mpris.MediaPlayer2.orba",
                                    "--object-path", "/org/mpris/MediaPlayer2", "--method",
                                    "org.freedesktop.DBus.Properties.Get",
                                    "org.mpris.MediaPlayer2.Player", name},
                          QProcessEnvironment::systemEnvironment(), 5000);
    return reply.exitCode == 0 ? QString::fromUtf8(reply.out) : QString();
}

// The playing position in seconds, as the desktop's player controls read it; -1 when unknown.
double mprisPosition()
{
    static const QRegularExpression microseconds("int64 (-?\\d+)");
    const QRegularExpressionMatch match = microseconds.match(mprisProperty("Position"));
    return match.hasMatch() ? match.captured(1).toLongLong() / 1e6 : -1;
}

bool mprisCall(const QString &interface, const QString &method)
{
    return run("gdbus", {"call", "--session", "--dest", "org.mpris.MediaPlayer2.orba",
                         "--object-path", "/org/mpris/MediaPlayer2", "--method", interface + '.' + method},
               QProcessEnvironment::systemEnvironment(), 5000)
               .exitCode == 0;
}

} // namespace

class InstallationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dest.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESTDIR", m_dest.path());
        const Run install = run(ORB_CMAKE, {"--install", ORB_BUILD_DIR, "--prefix", "/usr"}, environment);
        QVERIFY2(install.exitCode == 0, install.err.constData());
    }

    void installedTree()
    {
        QStringList expected{"usr/bin/smidump", "usr/share/man/man1/smidump.1.gz", "usr/share/orba/help.html"};
        for (const QString &program : kPrograms) {
            expected << "usr/bin/" + program << "usr/share/man/man1/" + program + ".1.gz"
                     << "usr/share/applications/" + program + ".desktop"
                     << "usr/share/metainfo/org.kelvo2." + program + ".metainfo.xml"
                     << "usr/share/icons/hicolor/scalable/apps/" + program + ".svg";
        }
        if (ORB_HAS_ORBIK)
            expected << "usr/share/orbik/orbik_skins";
        for (const QString &path : expected)
            QVERIFY2(QFileInfo::exists(installed(path)), qPrintable(path));
        // Nothing is left in the build's layout: no settings file, no skins beside the binaries.
        QVERIFY(!QFileInfo::exists(installed("usr/bin/orba.INI")));
        QVERIFY(!QFileInfo::exists(installed("usr/bin/orbik_skins")));
    }

    void desktopEntriesAndMetainfoValidate()
    {
        for (const QString &program : kPrograms) {
            const QString entryPath = installed("usr/share/applications/" + program + ".desktop");
            const Run desktop = run("desktop-file-validate", {entryPath});
            QVERIFY2(desktop.exitCode == 0 && desktop.out.isEmpty(), desktop.out + desktop.err);
            const Run appstream = run("appstreamcli", {"validate", "--no-net", "--no-color",
                installed("usr/share/metainfo/org.kelvo2." + program + ".metainfo.xml")});
            QVERIFY2(appstream.exitCode == 0, appstream.out + appstream.err);

            const QByteArray entry = readAll(entryPath);
            QCOMPARE(entryValue(entry, "Exec"), "/usr/bin/" + program + " %F");
            QCOMPARE(entryValue(entry, "Icon"), program);
            QCOMPARE(entryValue(entry, "Categories"), QString("AudioVideo;Player;Video;"));
            QVERIFY(!entryValue(entry, "Name[ko]").isEmpty());
            QVERIFY(!entryValue(entry, "Comment[ko]").isEmpty());
            const QStringList types = entryValue(entry, "MimeType").split(';', Qt::SkipEmptyParts);
            QMimeDatabase mime;
            for (const QString &file : kMediaFiles) {
                const QList<QMimeType> kinds = mime.mimeTypesForFileName(file);
                QVERIFY2(std::any_of(kinds.cbegin(), kinds.cend(),
                                     [&](const QMimeType &kind) { return types.contains(kind.name()); }),
                         qPrintable(program + ": " + file));
            }
        }
    }

    // The AppStream file names the project's licence and pages, its release, and a screenshot
    // of the program playing a captioned film: the picture is installed too, of the size given.
    void metainfoHasLicenceScreenshotAndRelease()
    {
        for (const QString &program : kPrograms) {
            QXmlStreamReader xml(readAll(installed("usr/share/metainfo/org.kelvo2." + program + ".metainfo.xml")));
            QMap<QString, QString> texts;
            QStringList urls;
            QString image, release;
            QSize imageSize;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const QString name = xml.name().toString();
                if (name == "image") {
                    imageSize = QSize(xml.attributes().value("width").toInt(), xml.attributes().value("height").toInt());
                    image = xml.readElementText();  // after the attributes: it moves on
                } else if (name == "release") {
                    release = xml.attributes().value("version").toString();
                } else if (name == "url") {
                    const QString type = xml.attributes().value("type").toString();
                    urls << type + " " + xml.readElementText();
                } else if (name == "metadata_license" || name == "project_license") {
                    texts[name] = xml.readElementText();
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QCOMPARE(texts.value("project_license"), QString("GPL-3.0-or-later"));
            QCOMPARE(texts.value("metadata_license"), QString("FSFAP"));
            QCOMPARE(release, QString(ORB_VERSION));
            QVERIFY2(urls.filter(QRegularExpression("^homepage https://")).size() == 1, qPrintable(urls.join(", ")));
            QVERIFY2(image.startsWith("https://") && image.endsWith("/screenshots/" + program + ".png"), qPrintable(image));
            QImageReader picture(installed("usr/share/" + program + "/screenshots/" + program + ".png"));
            QCOMPARE(picture.format(), QByteArray("png"));
            QCOMPARE(picture.size(), imageSize);
            QVERIFY(imageSize.width() >= 640 && imageSize.height() >= 400);
        }
    }

    void iconsHaveTheirSizes()
    {
        for (const QString &program : kPrograms) {
            for (int size : kIconSizes) {
                const QString path = installed(QString("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(program));
                QImageReader picture(path);
                QCOMPARE(picture.format(), QByteArray("png"));
                QCOMPARE(picture.size(), QSize(size, size));
            }
            QXmlStreamReader svg(readAll(installed("usr/share/icons/hicolor/scalable/apps/" + program + ".svg")));
            QVERIFY(svg.readNextStartElement());
            QCOMPARE(svg.name(), QString("svg"));
            QCOMPARE(svg.attributes().value("viewBox"), QString("0 0 256 256"));
            while (!svg.atEnd())
                svg.readNext();
            QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        }
    }

    void manPages()
    {
        for (const QString &program : kPrograms + QStringList{"smidump"}) {
            const Run page = run("gzip", {"-dc", installed("usr/share/man/man1/" + program + ".1.gz")});
            QCOMPARE(page.exitCode, 0);
            QVERIFY(page.out.contains(".TH " + program.toUpper().toUtf8() + " \"1\""));
            QVERIFY(page.out.contains(".SH SYNOPSIS"));
            if (program != "smidump") {
                QVERIFY(page.out.contains("new\\-instance"));
                QVERIFY(page.out.contains("XDG_CONFIG_HOME/" + program.toUtf8() + "/" + program.toUtf8() + ".INI"));
            }
        }
    }

    void installedProgramsAnswer()
    {
        const Run version = run(installed("usr/bin/orba"), {"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("orba " ORB_VERSION "\n"));
        const Run help = run(installed("usr/bin/orba"), {"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: orba"));
        QVERIFY(help.out.contains("--new-instance"));
        QCOMPARE(run(installed("usr/bin/orba"), {"--bad"}).exitCode, 64);
        QCOMPARE(run(installed("usr/bin/smidump"), {"--version"}).out, QByteArray("smidump " ORB_VERSION "\n"));
    }

    void installedOrbaAsTheDesktopStartsIt()
    {
        QTemporaryDir home;
        const QString films = home.filePath("영화 모음");
        QVERIFY(QDir().mkpath(films));
        const QString first = films + "/첫 번째 영화.avi", second = films + "/second.avi";
        const QString third = films + "/세 번째.avi";
        for (const QString &film : {first, second, third})
            QVERIFY(media::makeVideo(film, 30));

        // The help page opens through xdg-open: one that notes what it was given.
        const QString tools = home.filePath("tools"), opened = home.filePath("opened");
        QVERIFY(QDir().mkpath(tools));
        QVERIFY(writeAll(tools + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(tools + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString config = home.filePath("config"), state = home.filePath("state");
        environment.insert("XDG_CONFIG_HOME", config);
        environment.insert("XDG_STATE_HOME", state);
        environment.insert("PATH", tools + ':' + environment.value("PATH"));
        environment.remove("QT_QPA_PLATFORM");   // as on a desktop: the program chooses

        // The Exec line of the entry, in the installation: %F becomes the files.
        QStringList exec = entryValue(readAll(installed("usr/share/applications/orba.desktop")), "Exec").split(' ');
        QCOMPARE(exec.takeLast(), QString("%F"));
        QProcess orba;
        orba.setProcessEnvironment(environment);
        orba.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        orba.start(m_dest.path() + exec.takeFirst(), exec + QStringList{first, second});
        QVERIFY(orba.waitForStarted());
        auto cleanUp = qScopeGuard([&] {
            if (orba.state() != QProcess::NotRunning) {
                orba.kill();
                orba.waitForFinished();
            }
        });

        QTRY_VERIFY_WITH_TIMEOUT(mprisProperty("Metadata").contains("'첫 번째 영화.avi'"), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(mprisProperty("PlaybackStatus").contains("'Playing'"), kTimeout);

        // A second start, given a file: URL as some desktops pass them, hands it over and ends.
        const Run later = run(m_dest.path() + "/usr/bin/orba",
                              {QUrl::fromLocalFile(third).toString(QUrl::FullyEncoded)}, environment, kTimeout);
        QCOMPARE(later.exitCode, 0);
        QVERIFY(orba.state() == QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(mprisProperty("Metadata").contains("'세 번째.avi'"), kTimeout);

        // The media keys: play/pause, a few seconds into the third film.
        QTRY_VERIFY_WITH_TIMEOUT(mprisPosition() >= 3, kTimeout);
        QVERIFY(mprisCall("org.mpris.MediaPlayer2.Player", "PlayPause"));
        QTRY_VERIFY_WITH_TIMEOUT(mprisProperty("PlaybackStatus").contains("'Paused'"), kTimeout);

        // The window: its icon is the program's own, its class the one the entry names.
        const Run search = run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^KELVO2$"});
        const QString window = QString::fromUtf8(search.out).split('\n', Qt::SkipEmptyParts).value(0);
        QVERIFY2(!window.isEmpty(), search.err.constData());
        const Run properties = run("xprop", {"-id", window, "WM_CLASS", "_NET_WM_ICON"});
        QVERIFY(properties.out.contains("WM_CLASS(STRING) = \"orba\""));
        for (const char *size : {"16 x 16", "32 x 32", "48 x 48", "128 x 128"})
            QVERIFY2(properties.out.contains(QByteArray("Icon (") + size + ')'), size);

        // Its help page is the installed one.
        QCOMPARE(run("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+h"}).exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(readAll(opened)).trimmed(),
                                  QUrl::fromLocalFile(installed("usr/share/orba/help.html")).toString(),
                                  kTimeout);

        // Quit from the desktop: orba closes as by its close button, writing its settings.
        QVERIFY(mprisCall("org.mpris.MediaPlayer2", "Quit"));
        QVERIFY(orba.waitForFinished(kTimeout));
        QCOMPARE(orba.exitCode(), 0);
        const QString settings = readAll(config + "/orba/orba.INI");
        QVERIFY(settings.contains("ListCount=3"));
        QVERIFY(settings.contains(first));
        QVERIFY(!QFileInfo::exists(installed("usr/bin/orba.INI")));

        // Where the third film was left is kept in the state folder, apart from the settings;
        // opened again from the file manager, it goes on from there.
        const QByteArray positions = readAll(state + "/orba/positions");
        QVERIFY(positions.startsWith("orb resume positions 1\n"));
        QVERIFY(positions.contains(QByteArray(" ") + third.toUtf8().toPercentEncoding("/") + "\n"));
        QVERIFY(!settings.contains("resume"));
        QProcess again;
        again.setProcessEnvironment(environment);
        again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        again.start(m_dest.path() + "/usr/bin/orba", {third});
        QVERIFY(again.waitForStarted());
        auto cleanUpAgain = qScopeGuard([&] {
            if (again.state() != QProcess::NotRunning) {
                again.kill();
                again.waitForFinished();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(mprisProperty("Metadata").contains("'세 번째.avi'"), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(mprisPosition() > 0, kTimeout);
        QVERIFY2(mprisPosition() >= 3, qPrintable(QString::number(mprisPosition())));
        QVERIFY(mprisCall("org.mpris.MediaPlayer2", "Quit"));
        QVERIFY(again.waitForFinished(kTimeout));
    }

private:
    QString installed(const QString &path) const { return m_dest.filePath(path); }

    QTemporaryDir m_dest;
};

QTEST_GUILESS_MAIN(InstallationTest)
#include "tst_installation.moc"
