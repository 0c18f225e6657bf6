// SPDX-License-Identifier: GPL-3.0-or-later
// One running program per settings file: the socket's name and its private folder, peers of
// another user, files handed over to the running program (in order, with spaces and Korean
// letters), a socket left behind by a program that died, a second listener, and a message that
// is too large or malformed.
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <future>

#include <cstring>

#include <QScopeGuard>

#include <cstddef>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTimeout = 5000;

// handOver blocks until the running program answers, and that program answers from the event
// loop of this thread: the later start runs on a thread of its own, as in its own process.
bool handOverWhileServing(SingleInstance &later, const QStringList &files)
{
    std::future<bool> taken = std::async(std::launch::async, [&] { return later.handOver(files, kTimeout); });
    if (!QTest::qWaitFor([&] { return taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                         2 * kTimeout + 1000))
        return false;
    return taken.get();
}

// A socket file nobody listens on, as a program that died leaves behind.
bool leaveDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test's sockets in a folder of its own.
        m_runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void socketNameFollowsTheSettingsFile()
    {
        const QString folder = m_dir->filePath("bin");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(folder, m_dir->filePath("link")));
        const QString name = SingleInstance::socketPath("orba", folder + "/orba.INI");
        QVERIFY(name.startsWith(m_runtime->path() + "/orba-"));
        QCOMPARE(SingleInstance::socketPath("orba", m_dir->filePath("bin/../bin/./orba.INI")), name);
        QCOMPARE(SingleInstance::socketPath("orba", m_dir->filePath("link/orba.INI")), name);
        QVERIFY(SingleInstance::socketPath("orba", m_dir->filePath("other/orba.INI")) != name);
        QVERIFY(SingleInstance::socketPath("orbik", folder + "/orba.INI") != name);

    }

    // Without a private runtime folder the socket goes into a private folder of the temporary
    // folder; folders of its name that others made, or that others may enter, are passed over.
    void socketFolderIsPrivate()
    {
        QTemporaryDir temp;
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const auto restoreTemp = qScopeGuard([] { qunsetenv("TMPDIR"); });
        QVERIFY(::chmod(QFile::encodeName(m_runtime->path()).constData(), 0755) == 0);   // not private
        const QString settings = m_dir->filePath("orba.INI");
        QCOMPARE(SingleInstance::socketPath("orba", settings), QString());

        const QString prefix = temp.filePath(QStringLiteral("orb-%1-").arg(getuid()));
        QVERIFY(QDir().mkdir(prefix + "AAAAA1") && ::chmod(QFile::encodeName(prefix + "AAAAA1").constData(), 0755) == 0);
        QVERIFY(QDir().mkdir(temp.filePath("mine")) && ::chmod(QFile::encodeName(temp.filePath("mine")).constData(), 0700) == 0);
        QVERIFY(QFile::link(temp.filePath("mine"), prefix + "AAAAA2"));
        if (getuid() == 0) {
            QVERIFY(QDir().mkdir(prefix + "AAAAA3"));
            QVERIFY(::chmod(QFile::encodeName(prefix + "AAAAA3").constData(), 0700) == 0
                    && ::chown(QFile::encodeName(prefix + "AAAAA3").constData(), 4242, 4242) == 0);
        }
        QCOMPARE(SingleInstance::socketPath("orba", settings), QString());

        const mode_t umaskBefore = ::umask(0);
        SingleInstance running("orba", settings);
        const bool listening = running.listen();
        ::umask(umaskBefore);
        QVERIFY(listening);
        const QString path = SingleInstance::socketPath("orba", settings);
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY2(folder.startsWith(prefix) && !folder.endsWith("AAAAA1") && !folder.endsWith("AAAAA2")
                     && !folder.endsWith("AAAAA3"), qPrintable(folder));
        struct stat info {};
        QVERIFY(::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, getuid());
        QCOMPARE(info.st_mode & 07777, mode_t(0700));

        QSignalSpy received(&running, &SingleInstance::filesReceived);
        SingleInstance later("orba", settings);
        QVERIFY(handOverWhileServing(later, {"/films/a.avi"}));
        QTRY_COMPARE(received.count(), 1);
    }

    // A peer of another user is refused, whatever the socket's permissions let through.
    void peersOfAnotherUserAreRefused()
    {
        if (getuid() != 0)
            QSKIP("only root can connect as another user");
        // A listener in the abstract namespace, which has no permissions at all.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(listener >= 0);
        const auto closeListener = qScopeGuard([listener] { ::close(listener); });
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "orb-peer-test-" + QByteArray::number(getpid());
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(listener, 2) == 0);

        for (const uid_t uid : {uid_t(0), uid_t(4242)}) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                const bool ok = ::setuid(uid) == 0 && fd >= 0
                    && ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
                char answer;
                (void)!::read(fd, &answer, 1);
                ::_exit(ok ? 0 : 1);
            }
            const int peer = ::accept(listener, nullptr, nullptr);
            QVERIFY(peer >= 0);
            const bool own = SingleInstance::peerIsThisUser(peer);
            ::close(peer);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QCOMPARE(own, uid == 0);
        }
    }

    void laterStartHandsItsFilesOver()
    {
        const QString settings = m_dir->filePath("orba.INI");
        SingleInstance running("orba", settings);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::filesReceived);

        SingleInstance later("orba", settings);
        // The last name is "한.avi" in CP949, bytes that are no UTF-8.
        const QStringList files{"/films/첫 번째 영화.avi", "/films/a b/second.avi", "/films/세번째.mp3",
                                QStringLiteral("/films/") + QChar(0xDCC7) + QChar(0xDCD1) + QStringLiteral(".avi")};
        QVERIFY(handOverWhileServing(later, files));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), files);

        // A start without files only brings the running program to the front.
        QVERIFY(handOverWhileServing(later, {}));
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(1).at(0).toStringList(), QStringList());

        // Another settings file is another program.
        SingleInstance elsewhere("orba", m_dir->filePath("elsewhere/orba.INI"));
        QVERIFY(!elsewhere.handOver(files, kTimeout));
        QCOMPARE(received.count(), 2);
    }

    void secondListenerRunsAloneAndStaleSocketsAreReplaced()
    {
        const QString settings = m_dir->filePath("orba.INI");
        const QString path = SingleInstance::socketPath("orba", settings);
        {
            SingleInstance first("orba", settings);
            QVERIFY(first.listen());
            SingleInstance second("orba", settings);
            QVERIFY(!second.listen());   // as with --new-instance while one runs
            QVERIFY(!second.isListening());
        }
        // A program that died leaves its socket file behind.
        QVERIFY(leaveDeadSocket(path));
        SingleInstance next("orba", settings);
        QVERIFY(next.listen());
        QSignalSpy received(&next, &SingleInstance::filesReceived);
        SingleInstance later("orba", settings);
        QVERIFY(handOverWhileServing(later, {"/films/a.avi"}));
        QTRY_COMPARE(received.count(), 1);
    }

    void badMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QByteArray tooLong(4, '\0');
        qToBigEndian(quint32(SingleInstance::kMaxMessageBytes + 1), tooLong.data());
        QTest::newRow("over the limit") << tooLong + QByteArray(1024, 'x');
        QByteArray unended(4, '\0');
        qToBigEndian(quint32(5), unended.data());
        QTest::newRow("path without its end") << unended + "/a.av";
    }
    void badMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        const QString settings = m_dir->filePath("orba.INI");
        SingleInstance running("orba", settings);
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::filesReceived);

        QLocalSocket bad;
        bad.connectToServer(SingleInstance::socketPath("orba", settings));
        QVERIFY(bad.waitForConnected(kTimeout));
        bad.write(message);
        QTRY_COMPARE(bad.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.count(), 0);

        // The program goes on taking files.
        SingleInstance later("orba", settings);
        QVERIFY(handOverWhileServing(later, {"/films/a.avi"}));
        QTRY_COMPARE(received.count(), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
