// The Debian package as CPack makes it from the build: its control data names the packages the
// players need at run time besides the libraries they link (libmpv, loaded when the first
// window is up; Qt's X11 platform plugin; the General MIDI sound font), and it holds the
// programs and their desktop files under /usr, owned by root, with the desktop entry naming
// /usr/bin.
#include <QDir>
#include <QProcess>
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
        for (const char *runtime : {"libmpv2", "qt6-qpa-plugins", "timgm6mb-soundfont | sf2-soundfont-gm"})
            QVERIFY2(depends.contains(QString(runtime)), qPrintable(depends.join(", ")));
        // Linked, found by dpkg-shlibdeps.
        for (const char *linked : {"libfluidsynth3", "libqt6widgets6", "libqt6dbus6", "libxcb-screensaver0"})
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
                                 "usr/share/man/man1/orba.1.gz", "usr/share/orba/help.html"})
            QVERIFY2(has("-rw-r--r--", file), file);

        const QString unpacked = m_dir.filePath("unpacked");
        QVERIFY(output("dpkg-deb", {"-x", m_package, unpacked}).isEmpty());
        QFile entry(unpacked + "/usr/share/applications/orba.desktop");
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nExec=/usr/bin/orba %F\n"));
    }

private:
    QTemporaryDir m_dir;
    QString m_package;
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
