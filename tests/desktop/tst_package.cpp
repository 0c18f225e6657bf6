// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package as CPack makes it from the build: its control data names the packages the
// players need at run time besides the libraries they link (libmpv, loaded when the first
// window is up; Qt's X11 platform plugin; the General MIDI sound font), and it holds the
// programs and their desktop files under /usr, owned by root, with the desktop entry naming
// /usr/bin. It carries the licence and the history where Debian looks for them, a maintainer
// who can be written to, hardened programs, and lintian finds no error or warning in it.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray output(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(!output(ORB_CPACK, {"-G", "DEB", "-B", m_dir.path()}, ORB_BUILD_DIR).isEmpty());
        const QStringList packages = QDir(m_dir.path()).entryList({"*.deb"});
        QCOMPARE(packages.size(), 1);
        QVERIFY2(packages.first().startsWith("orb-players_" ORB_VERSION "_"), qPrintable(packages.first()));
        m_package = m_dir.filePath(packages.first());
        QVERIFY(output("dpkg-deb", {"-x", m_package, m_dir.filePath("unpacked")}).isEmpty());
    }

    void controlData()
    {
        QCOMPARE(output("dpkg-deb", {"--field", m_package, "Package"}), QByteArray("orb-players\n"));
        QCOMPARE(output("dpkg-deb", {"--field", m_package, "Version"}), QByteArray(ORB_VERSION "\n"));
        QCOMPARE(output("dpkg-deb", {"--field", m_package, "Section"}), QByteArray("video\n"));
        const QStringList depends = QString::fromUtf8(output("dpkg-deb", {"--field", m_package, "Depends"}))
                                        .trimmed()
                                        .split(", ");
        // Loaded at run time: only named here would they be installed.
        for (const char *runtime : {"libmpv2", "libfluidsynth3", "qt6-qpa-plugins", "timgm6mb-soundfont | sf2-soundfont-gm"})
            QVERIFY2(depends.contains(QString(runtime)), qPrintable(depends.join(", ")));
        // Linked, found by dpkg-shlibdeps.
        for (const char *linked : {"libqt6widgets6", "libqt6dbus6", "libxcb-screensaver0", "libavformat59"})
            QVERIFY2(std::any_of(depends.cbegin(), depends.cend(),
                                 [&](const QString &d) { return d.startsWith(linked); }),
                     qPrintable(linked));
        QCOMPARE(output("dpkg-deb", {"--field", m_package, "Recommends"}), QByteArray("fonts-nanum\n"));
    }

    void contents()
    {
        const QStringList lines = QString::fromUtf8(output("dpkg-deb", {"--contents", m_package})).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines)
            QVERIFY2(line.contains(" root/root "), qPrintable(line));
        auto has = [&](const QString &mode, const QString &path) {
            return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
                return line.startsWith(mode) && line.endsWith(" ./" + path);
            });
        };
        for (const char *program : {"usr/bin/orba", "usr/bin/smidump"})
            QVERIFY2(has("-rwxr-xr-x", program), program);
        for (const char *file : {"usr/share/applications/orba.desktop", "usr/share/metainfo/org.kelvo2.orba.metainfo.xml",
                                 "usr/share/icons/hicolor/48x48/apps/orba.png", "usr/share/icons/hicolor/scalable/apps/orba.svg",
                                 "usr/share/man/man1/orba.1.gz", "usr/share/orba/help.html",
                                 "usr/" ORB_PACKAGED_SYNC_MODULE})
            QVERIFY2(has("-rw-r--r--", file), file);

        const QString unpacked = m_dir.filePath("unpacked");
        QFile entry(unpacked + "/usr/share/applications/orba.desktop");
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nExec=/usr/bin/orba %F\n"));
    }

    void licenceHistoryAndMaintainer()
    {
        const QString doc = m_dir.filePath("unpacked/usr/share/doc/orb-players/");
        QFile copyright(doc + "copyright");
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QByteArray licence = copyright.readAll();
        QVERIFY(licence.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        QVERIFY(licence.contains("\nLicense: GPL-3+\n"));
        QVERIFY(licence.contains("/usr/share/common-licenses/GPL-3"));
        // Compressed without a name or time stamp, as Debian keeps it.
        const QByteArray changelog = output("gzip", {"-dc", doc + "changelog.gz"});
        QVERIFY(changelog.startsWith("orb-players (" ORB_VERSION ") "));
        QFile packed(doc + "changelog.gz");
        QVERIFY(packed.open(QIODevice::ReadOnly));
        const QByteArray head = packed.read(8);
        QCOMPARE(head.size(), 8);
        QCOMPARE(head.at(3) & 0x08, 0);           // no file name
        QCOMPARE(head.mid(4, 4), QByteArray(4, '\0'));  // no time stamp
        const QByteArray maintainer = output("dpkg-deb", {"--field", m_package, "Maintainer"}).trimmed();
        QVERIFY2(maintainer.contains('@') && !maintainer.contains("@localhost"), maintainer);
        const QList<QByteArray> description = output("dpkg-deb", {"--field", m_package, "Description"}).split('\n');
        for (const QByteArray &line : description)
            QVERIFY2(line.size() <= 80, line);
    }

    void programsAreHardened()
    {
        for (const char *program : {"orba", "smidump"}) {
            const QString path = m_dir.filePath(QString("unpacked/usr/bin/") + program);
            const QByteArray header = output("readelf", {"--file-header", path});
            QVERIFY2(header.contains("DYN (Position-Independent Executable file)"), program);  // PIE
            const QByteArray dynamic = output("readelf", {"--dynamic", path});
            QVERIFY2(dynamic.contains("BIND_NOW"), program);  // -z now
            QVERIFY2(output("readelf", {"--program-headers", path}).contains("GNU_RELRO"), program);
            const QByteArray symbols = output("readelf", {"--dyn-syms", "--wide", path});
            QVERIFY2(symbols.contains("__stack_chk_fail"), program);
            QVERIFY2(symbols.contains("_chk@"), program);  // fortified string and memory functions
        }
    }

    void lintianFindsNoErrorOrWarning()
    {
        if (QStandardPaths::findExecutable("lintian").isEmpty())
            QSKIP("lintian is not installed");
        QProcess lintian;
        lintian.start("lintian", {"--pedantic", "--tag-display-limit", "0", m_package});
        QVERIFY(lintian.waitForFinished(300000));
        const QList<QByteArray> lines = lintian.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines)
            QVERIFY2(!line.startsWith("E:") && !line.startsWith("W:"), line);
    }

private:
    QTemporaryDir m_dir;
    QString m_package;
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
