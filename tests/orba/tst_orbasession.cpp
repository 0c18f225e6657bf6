// SPDX-License-Identifier: GPL-3.0-or-later
// The real orba program as the desktop session and the file system treat it: ended by a signal
// at logout, shutdown or Ctrl+C, and given file names from old Korean archives, which are CP949
// bytes, no UTF-8. Runs the built program from a folder of its own (its settings file beside it)
// on its own X server.
#include "GeneratedMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kTimeout = 15000;  // ms

// Whether at least `count` orba windows are on the screen.
bool orbaWindowShown(int count = 1)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^KELVO2$"});
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0
        && xdotool.readAllStandardOutput().trimmed().split('\n').size() >= count;
}

// Whether process pid has a file open whose path is exactly these bytes.
bool holdsOpen(qint64 pid, const QByteArray &path)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, n) == path)
            return true;
    }
    return false;
}

QByteArray readAll(const QByteArray &path)
{
    QByteArray bytes;
    if (std::FILE *file = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, qsizetype(n));
        std::fclose(file);
    }
    return bytes;
}

bool writeAll(const QByteArray &path, const QByteArray &bytes)
{
    std::FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

} // namespace

class OrbaSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_program;
    QByteArray m_settings;   // the settings file's path, as bytes
    QByteArray m_media;      // a folder of WAV files
    QProcess m_orba;

    // Starts orba with these arguments, given to it as bytes, and waits for its window (for
    // `windows` orba windows on the screen).
    bool startOrba(const QList<QByteArray> &arguments, QProcess *orba = nullptr, int windows = 1)
    {
        if (!orba)
            orba = &m_orba;
        // QProcess would pass the arguments as UTF-8; the shell gets them from files as bytes.
        QByteArray script = "exec \"$0\"";
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QByteArray file = m_dir.filePath(QStringLiteral("argument%1-%2").arg(windows).arg(i)).toUtf8();
            if (!writeAll(file, arguments[i]))
                return false;
            script += " \"$(cat '" + file + "')\"";
        }
        orba->setProcessChannelMode(QProcess::MergedChannels);
        orba->start(QStringLiteral("/bin/sh"), {"-c", QString::fromUtf8(script), m_program});
        return orba->waitForStarted() && QTest::qWaitFor([windows] { return orbaWindowShown(windows); }, kTimeout);
    }

    bool endsWithStatusZero(QProcess *orba = nullptr)
    {
        if (!orba)
            orba = &m_orba;
        return orba->waitForFinished(kTimeout) && orba->exitStatus() == QProcess::NormalExit
            && orba->exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("xdotool is not installed");
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("bin"));
        m_program = m_dir.filePath("bin/orba");
        QVERIFY(QFile::copy(QStringLiteral(ORB_BIN_DIR "/orba"), m_program));
        m_settings = QFile::encodeName(m_dir.filePath("bin/orba.INI"));
        m_media = QFile::encodeName(m_dir.filePath("media"));
        QVERIFY(QDir().mkpath(m_dir.filePath("media")));
        QVERIFY(media::writeWav(QFile::decodeName(m_media + "/tone.wav"), 8));
        const QByteArray tone = readAll(m_media + "/tone.wav");
        // "한.wav" and "글.wav" with their names in CP949.
        QVERIFY(writeAll(m_media + "/\xC7\xD1.wav", tone));
        QVERIFY(writeAll(m_media + "/\xB1\xDB.wav", tone));
        for (const char *name : {"/old.wav", "/a0.wav", "/a1.wav", "/b0.wav", "/b1.wav"})
            QVERIFY(writeAll(m_media + name, tone));
    }

    // QTemporaryDir cannot remove names that are no UTF-8.
    void cleanupTestCase()
    {
        for (const QByteArray name : {"/\xC7\xD1.wav", "/\xB1\xDB.wav"})
            std::remove((m_media + name).constData());
    }

    void cleanup()
    {
        if (m_orba.state() != QProcess::NotRunning) {
            m_orba.kill();
            m_orba.waitForFinished();
        }
    }

    void signalClosesItAsTheCloseButtonDoes_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM (logout, shutdown)") << int(SIGTERM);
        QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    }

    void signalClosesItAsTheCloseButtonDoes()
    {
        QFETCH(int, signalNumber);
        QVERIFY(writeAll(m_settings, "[Other]\nKeep=me\n[List]\nListCount=0\n"));
        QVERIFY(startOrba({m_media + "/tone.wav"}));
        QCOMPARE(::kill(pid_t(m_orba.processId()), signalNumber), 0);
        QVERIFY2(endsWithStatusZero(), m_orba.readAll().constData());
        const QByteArray settings = readAll(m_settings);
        QVERIFY2(settings.startsWith("[Other]\nKeep=me\n[List]\nListCount=1\nList0=" + m_media
                                     + "/tone.wav\n[Form]\nTop="),
                 settings.constData());
    }

    // Two programs on one settings file, the second started with --new-instance: whichever
    // closes last keeps the other's list too, in either order.
    void secondProgramOnTheSameFileKeepsTheFirstsList_data()
    {
        QTest::addColumn<bool>("firstClosesFirst");
        QTest::newRow("first closes first") << true;
        QTest::newRow("second closes first") << false;
    }

    void secondProgramOnTheSameFileKeepsTheFirstsList()
    {
        QFETCH(bool, firstClosesFirst);
        QVERIFY(writeAll(m_settings, "[List]\nListCount=1\nList0=" + m_media + "/old.wav\n"));
        QList<QByteArray> a, b;
        for (const char *name : {"a0", "a1"})
            a << m_media + '/' + name + ".wav";
        for (const char *name : {"b0", "b1"})
            b << m_media + '/' + name + ".wav";
        QVERIFY(startOrba(a));
        QProcess second;
        const auto killSecond = qScopeGuard([&second] {
            second.kill();
            second.waitForFinished();
        });
        QVERIFY(startOrba(QList<QByteArray>{"--new-instance"} + b, &second, 2));
        QProcess &closesFirst = firstClosesFirst ? m_orba : second;
        QProcess &closesLast = firstClosesFirst ? second : m_orba;
        QCOMPARE(::kill(pid_t(closesFirst.processId()), SIGTERM), 0);
        QVERIFY2(endsWithStatusZero(&closesFirst), closesFirst.readAll().constData());
        QCOMPARE(::kill(pid_t(closesLast.processId()), SIGTERM), 0);
        QVERIFY2(endsWithStatusZero(&closesLast), closesLast.readAll().constData());

        // Every entry of both lists, each once, in the order of the last one's list.
        const QByteArray settings = readAll(m_settings);
        QVERIFY2(settings.startsWith("[List]\nListCount=5\n"), settings.constData());
        for (const QByteArray &entry : a + b + QList<QByteArray>{m_media + "/old.wav"})
            QVERIFY2(settings.count("=" + entry + "\n") == 1, settings.constData());
    }

    // The X server dies while a film plays (the session ended badly): the program ends, and
    // its list and window place are saved first.
    void lostDisplaySavesTheListFirst()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("Xvfb is not installed");
        QVERIFY(writeAll(m_settings, "[List]\nListCount=1\nList0=" + m_media + "/old.wav\n"));
        // A display of its own, which the test can end.
        QProcess server;
        const auto endServer = qScopeGuard([&server] {
            server.kill();
            server.waitForFinished();
        });
        server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        QVERIFY(server.waitForReadyRead(kTimeout));
        const QByteArray display = ':' + server.readLine().trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        m_orba.setProcessEnvironment(environment);
        const auto restoreEnvironment = qScopeGuard([this] { m_orba.setProcessEnvironment(QProcessEnvironment::systemEnvironment()); });
        m_orba.setProcessChannelMode(QProcess::MergedChannels);
        m_orba.start(m_program, {"--new-instance", QFile::decodeName(m_media + "/a0.wav")});
        QVERIFY(m_orba.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return holdsOpen(m_orba.processId(), m_media + "/a0.wav"); }, kTimeout));

        server.kill();
        QVERIFY(server.waitForFinished(kTimeout));
        QVERIFY(m_orba.waitForFinished(kTimeout));
        const QByteArray settings = readAll(m_settings);
        QVERIFY2(settings.startsWith("[List]\nListCount=2\n") && settings.contains("=" + m_media + "/a0.wav\n")
                     && settings.contains("=" + m_media + "/old.wav\n") && settings.contains("[Form]\nTop="),
                 (settings + "\n" + m_orba.readAll()).constData());
    }

    // The name given reaches the player as its bytes (libmpv has the file open), and the names
    // are written back to the settings file byte for byte.
    void namesThatAreNoUtf8ArePlayedAndKept()
    {
        const QByteArray stored = m_media + "/\xB1\xDB.wav";
        const QByteArray given = m_media + "/\xC7\xD1.wav";
        QVERIFY(writeAll(m_settings, "[List]\nListCount=1\nList0=" + stored + "\n"));
        QVERIFY(startOrba({given}));
        QVERIFY(QTest::qWaitFor([&] { return holdsOpen(m_orba.processId(), given); }, kTimeout));
        QCOMPARE(::kill(pid_t(m_orba.processId()), SIGTERM), 0);
        QVERIFY2(endsWithStatusZero(), m_orba.readAll().constData());
        const QByteArray settings = readAll(m_settings);
        QVERIFY2(settings.startsWith("[List]\nListCount=2\nList0=" + stored + "\nList1=" + given + "\n"),
                 settings.constData());
    }
};

QTEST_MAIN(OrbaSessionTest)
#include "tst_orbasession.moc"
