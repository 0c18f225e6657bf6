// SPDX-License-Identifier: GPL-3.0-or-later
// The screen savers that the desktop's org.freedesktop.ScreenSaver service does not reach, each
// with a stand-in: the desktop portal's idle inhibition (a fake portal on a private session
// bus), xdg-screensaver's suspension of the film's window and xscreensaver 6's heartbeat (fake
// commands first on PATH, which write down how they were called).
#include "PortalIdleInhibitor.h"
#include "ScreenSaverCommands.h"
#include "ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The longest a wait may last; the QTRY macros go on as soon as their condition holds, so a
// passing run rarely takes this long.
constexpr int kTimeout = 5000;
// No real window has to exist: the fakes only write the number down, as 2a00007 for the portal and
// 0x2a00007 for xdg-screensaver.
constexpr quintptr kWindow = 0x2a00007;

// A request the portal hands out; closing it ends the inhibition.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit FakeRequest(QStringList &calls, const QString &path) : m_calls(calls), m_path(path) {}
public slots:
    void Close() { m_calls << "Close " + m_path; }

private:
    // The portal's own list, so that Close lands among the Inhibit calls in the order they
    // arrived. The portal must outlive its requests.
    QStringList &m_calls;
    QString m_path;
};

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    // A named connection of its own, apart from the sessionBus() that the tests hand to the
    // inhibitors, so the calls cross the bus as they would between two programs. The object is
    // registered before the name, so whoever finds the service also finds the object.
    FakePortal() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal"))
    {
        bus.registerObject("/org/freedesktop/portal/desktop", this, QDBusConnection::ExportAllSlots);
        bus.registerService("org.freedesktop.portal.Desktop");
    }
    ~FakePortal() override
    {
        // The portal owns the requests and deletes them while the list they write to still exists.
        qDeleteAll(requests);
        // Frees the connection's name for a later portal. The service leaves the bus once the
        // member bus lets go too, which the test without a portal relies on.
        QDBusConnection::disconnectFromBus("portal");
    }

    QDBusConnection bus;
    QStringList calls;
    QList<FakeRequest *> requests;

public slots:
    QDBusObjectPath Inhibit(const QString &window, uint flags, const QVariantMap &options)
    {
        // Numbered by the requests made so far: the first gets t0, the second t1.
        const QString path = QString("/org/freedesktop/portal/desktop/request/1_1/t%1").arg(requests.size());
        calls << QString("Inhibit %1 %2 %3").arg(window).arg(flags).arg(options.value("reason").toString());
        requests << new FakeRequest(calls, path);
        // Registered before the path is returned, so a caller can close the request as soon as it
        // knows of it.
        bus.registerObject(path, requests.last(), QDBusConnection::ExportAllSlots);
        return QDBusObjectPath(path);
    }
};

// Fake xdg-screensaver and xscreensaver-command, found first on PATH.
class FakeCommands {
public:
    FakeCommands()
    {
        m_log = m_dir.filePath("calls");
        for (const char *name : {"xdg-screensaver", "xscreensaver-command"}) {
            QFile script(m_dir.filePath(name));
            script.open(QIODevice::WriteOnly);
            // Each call appends one line: the script's name without its folder, then its
            // arguments, as in "xscreensaver-command -deactivate".
            script.write("#!/bin/sh\necho \"${0##*/} $*\" >>'" + m_log.toUtf8() + "'\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_oldPath = qgetenv("PATH");
        // Only processes started from now on find the fakes, so a test makes this object before
        // the inhibitor. The old folders stay behind it for all other programs.
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_oldPath);
    }
    ~FakeCommands() { qputenv("PATH", m_oldPath); }
    QStringList calls() const
    {
        QFile file(m_log);
        // The log does not exist until a fake has run, which counts as no calls, so a test can
        // poll from the start.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QByteArray m_oldPath;
};

} // namespace

class ScreenSaversTest : public QObject {
    Q_OBJECT

private slots:
    void thePortalKeepsTheSessionFromGoingIdle()
    {
        FakePortal portal;
        ScreenSaverInhibitor inhibitor("orba", "Playing a film", QDBusConnection::sessionBus());
        inhibitor.setWindow([] { return kWindow; });
        inhibitor.setInhibited(true);
        QTRY_COMPARE_WITH_TIMEOUT(portal.calls, QStringList{"Inhibit x11:2a00007 8 Playing a film"}, kTimeout);
        inhibitor.setInhibited(false);
        QTRY_COMPARE_WITH_TIMEOUT(portal.calls.size(), 2, kTimeout);
        QCOMPARE(portal.calls.last(), "Close /org/freedesktop/portal/desktop/request/1_1/t0");

        // Released before the portal answered: the request it then returns is closed.
        PortalIdleInhibitor quick("Playing a film", QDBusConnection::sessionBus());
        // No event loop runs between these two calls, and the portal answers from this same
        // thread, so its reply can only come after the release.
        quick.setInhibited(true);
        quick.setInhibited(false);
        // Two calls from the first inhibitor, then an Inhibit and a Close from this one.
        QTRY_COMPARE_WITH_TIMEOUT(portal.calls.size(), 4, kTimeout);
        QCOMPARE(portal.calls.last(), "Close /org/freedesktop/portal/desktop/request/1_1/t1");
        QVERIFY(quick.requestPath().isEmpty());
    }

    void withoutAPortalNothingElseHappens()
    {
        PortalIdleInhibitor inhibitor("Playing a film", QDBusConnection::sessionBus());
        inhibitor.setInhibited(true);
        // Nothing signals that no answer came, so the test can only give one time to arrive.
        QTest::qWait(300);
        QVERIFY(inhibitor.requestPath().isEmpty());
        inhibitor.setInhibited(false);
    }

    void xdgScreenSaverSuspendsTheFilmsWindow()
    {
        FakeCommands commands;
        {
            // No bus at all: the commands are still run.
            ScreenSaverInhibitor inhibitor("orba", "Playing a film", QDBusConnection("no bus"));
            inhibitor.setWindow([] { return kWindow; });
            inhibitor.setInhibited(true);
            // Looks for the line anywhere in the log, since the two commands are separate
            // processes and may write in either order.
            QTRY_VERIFY_WITH_TIMEOUT(commands.calls().contains("xdg-screensaver suspend 0x2a00007"), kTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(commands.calls().contains("xscreensaver-command -deactivate"), kTimeout);
            inhibitor.setInhibited(false);
            QTRY_VERIFY_WITH_TIMEOUT(commands.calls().contains("xdg-screensaver resume 0x2a00007"), kTimeout);
        }
        // Without a window only the heartbeat runs.
        ScreenSaverCommands windowless;
        windowless.setInhibited(true, 0);
        QTest::qWait(500);
        // The suspend and the resume from the block above; the windowless run adds none.
        QCOMPARE(commands.calls().filter("xdg-screensaver").size(), 2);
    }

    void xscreensaverHearsAHeartbeatWhileInhibited()
    {
        FakeCommands commands;
        ScreenSaverCommands saver(200);
        saver.setInhibited(true, kWindow);
        // Three calls show that the command is repeated, not just run once at the start.
        QTRY_VERIFY_WITH_TIMEOUT(commands.calls().filter("xscreensaver-command -deactivate").size() >= 3, kTimeout);
        saver.setInhibited(false, 0);
        QTest::qWait(400);  // the last one started may still write
        const int beats = commands.calls().filter("xscreensaver-command").size();
        QTest::qWait(600);
        // Only the heartbeat's lines are counted, so calls to xdg-screensaver for the window do
        // not matter here.
        QCOMPARE(commands.calls().filter("xscreensaver-command").size(), beats);
    }
};

QTEST_GUILESS_MAIN(ScreenSaversTest)
#include "tst_screensavers.moc"
