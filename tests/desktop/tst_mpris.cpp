// SPDX-License-Identifier: GPL-3.0-or-later
// The real orba program (offscreen, real player control) on a private session bus: the
// desktop's media controls through MPRIS run the program's own commands on the real player,
// its state and file are announced, and a stand-in for the desktop's screen saver service sees
// Inhibit while a film plays and UnInhibit when it pauses or stops. Without a bus the program
// goes on silently.
#include "Application.h"
#include "Controls.h"
#include "DesktopSession.h"
#include "GeneratedMedia.h"
#include "IniFile.h"
#include "MprisAdaptors.h"
#include "MprisService.h"
#include "ClassicProgram.h"
#include "CommandDesktopPlayer.h"
#include "PlayList.h"
#include "PlayerActivity.h"
#include "ScreenSaverInhibitor.h"
#include "StatusBarPanel.h"
#include "orbaUnit1.h"
#include "xMediaPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

constexpr int kTimeout = 8000;   // ms: real decoding on a loaded machine
constexpr double kFilmSeconds = 12.0;
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.orba");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const PlayerIdentity kOrba{"orba", "", "KELVO2", "orba"};

// The desktop's side of the bus: a connection of its own. Its calls wait in a local event
// loop, so that the program in this same thread answers them.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop() : name("desktop" + QString::number(++s_count)), bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
        bus.connect(QString(), kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        bus.connect(QString(), kPath, kPlayer, "Seeked", this, SLOT(seeked(qlonglong)));
    }
    ~Desktop() override { QDBusConnection::disconnectFromBus(name); }

    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {},
                      const QString &service = kService)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, kPath, interface, method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::BlockWithGui, kTimeout);
    }
    QVariant property(const QString &interface, const QString &name)
    {
        const QDBusMessage reply = call("org.freedesktop.DBus.Properties", "Get", {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    bool setProperty(const QString &interface, const QString &name, const QVariant &value)
    {
        const QDBusMessage reply = call("org.freedesktop.DBus.Properties", "Set",
                                        {interface, name, QVariant::fromValue(QDBusVariant(value))});
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    QString status() { return property(kPlayer, "PlaybackStatus").toString(); }
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(property(kPlayer, "Metadata")); }
    QString title() { return metadata().value("xesam:title").toString(); }

    inline static int s_count = 0;
    const QString name;   // each its own connection
    QDBusConnection bus;
    QList<QVariantMap> announced;   // the player interface's PropertiesChanged, in order
    QList<qlonglong> seeks;         // Seeked, in microseconds

public slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == kPlayer)
            announced << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

// The desktop's screen saver service, as far as the players use it.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    FakeScreenSaver() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "screensaver"))
    {
        bus.registerObject("/org/freedesktop/ScreenSaver", this, QDBusConnection::ExportAllSlots);
        bus.registerService("org.freedesktop.ScreenSaver");
    }
    ~FakeScreenSaver() override { QDBusConnection::disconnectFromBus("screensaver"); }

    QDBusConnection bus;
    QStringList calls;   // "Inhibit orba", "UnInhibit 7"
    uint held = 0;       // cookie of the inhibition in force; 0 for none

public slots:
    uint Inhibit(const QString &application, const QString &)
    {
        held = ++m_lastCookie + 6;
        calls << "Inhibit " + application;
        return held;
    }
    void UnInhibit(uint cookie)
    {
        calls << "UnInhibit " + QString::number(cookie);
        if (cookie == held)
            held = 0;
    }

private:
    uint m_lastCookie = 0;
};

// orba on its own settings file, on the bus.
struct Orba {
    explicit Orba(const QString &settingsPath, const QDBusConnection &bus = QDBusConnection::sessionBus())
        : player(std::make_unique<ClassicProgram>(settingsPath)),
          program(static_cast<ClassicProgram &>(player.program())), session(kOrba, player, bus)
    {
    }
    xMediaPlayer &mp() { return *program.MP; }
    TfrmORBA &window() { return *program.frmORBA; }
    bool waitForState(int state) { return QTest::qWaitFor([&] { return mp().PlayState() == state; }, kTimeout); }
    // Until the new stream has been set up (the position bar has its range).
    bool waitForFile(const QString &path)
    {
        return QTest::qWaitFor([&] {
            return mp().FileName() == path && named<QSlider>(window(), "trackPlayStatus")->maximum() > 0;
        }, kTimeout);
    }

    CommandDesktopPlayer player;
    ClassicProgram &program;
    DesktopSession session;
};

} // namespace

class MprisTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_film = m_media.filePath("첫 번째 영화.avi");
        m_second = m_media.filePath("second film.avi");
        QVERIFY(media::makeVideo(m_film, kFilmSeconds));
        QVERIFY(media::makeVideo(m_second, kFilmSeconds));
        m_tone = m_media.filePath("tone.wav");
        QVERIFY(media::writeWav(m_tone, 6.0));
    }
    void init() { m_settings = std::make_unique<QTemporaryDir>(); }

    void transportRunsTheProgramsCommands()
    {
        Orba orba(settings());
        Desktop desktop;
        orba.player.openFiles({m_film, m_second});
        QVERIFY(orba.waitForFile(m_film));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.status(), QString("Playing"), kTimeout);

        const QVariantMap metadata = desktop.metadata();
        QCOMPARE(metadata.value("xesam:title").toString(), QString("첫 번째 영화.avi"));
        QCOMPARE(QUrl(metadata.value("xesam:url").toString()).toLocalFile(), m_film);
        QVERIFY(std::abs(metadata.value("mpris:length").toLongLong() - kFilmSeconds * 1e6) < 0.5e6);
        QVERIFY(qvariant_cast<QDBusObjectPath>(metadata.value("mpris:trackid")).path().startsWith(kPath + "/Track/"));

        desktop.call(kPlayer, "PlayPause");
        QVERIFY(orba.waitForState(1));
        QTRY_COMPARE(desktop.status(), QString("Paused"));
        // The desktop hears of it without asking.
        QTRY_VERIFY(std::any_of(desktop.announced.cbegin(), desktop.announced.cend(), [](const QVariantMap &m) {
            return m.value("PlaybackStatus") == "Paused";
        }));
        desktop.call(kPlayer, "PlayPause");
        QVERIFY(orba.waitForState(2));
        desktop.call(kPlayer, "Pause");
        QVERIFY(orba.waitForState(1));
        desktop.call(kPlayer, "Play");
        QVERIFY(orba.waitForState(2));
        desktop.call(kPlayer, "Stop");
        QVERIFY(orba.waitForState(0));
        QTRY_COMPARE(desktop.status(), QString("Stopped"));
        QVERIFY(!orba.mp().isVisible());   // the stop button's own effect

        // The list is sorted: "second film.avi", then "첫 번째 영화.avi"; next wraps round.
        desktop.call(kPlayer, "Next");
        QVERIFY(orba.waitForFile(m_second));
        QTRY_COMPARE(desktop.title(), QString("second film.avi"));
        desktop.call(kPlayer, "Next");
        QVERIFY(orba.waitForFile(m_film));
        desktop.call(kPlayer, "Previous");
        QVERIFY(orba.waitForFile(m_second));
    }

    void seekingMovesThePositionBar()
    {
        Orba orba(settings());
        Desktop desktop;
        orba.player.openFiles({m_film, m_second});
        QVERIFY(orba.waitForFile(m_film));
        QSlider &bar = *named<QSlider>(orba.window(), "trackPlayStatus");
        desktop.call(kPlayer, "Seek", {qlonglong(6e6)});
        QTRY_VERIFY_WITH_TIMEOUT(orba.mp().CurrentPosition() >= 5.5, kTimeout);
        QVERIFY(bar.value() >= 5);
        QVERIFY(desktop.property(kPlayer, "Position").toLongLong() >= 5.5e6);
        // The desktop hears of each jump once, to keep its own clock right; of a drag of the
        // program's own bar too, once the watch has seen the file play (it reads the player
        // a few times a second).
        QTRY_VERIFY(!desktop.seeks.isEmpty());
        QVERIFY(desktop.seeks.first() >= 5.5e6 && desktop.seeks.first() < 7e6);
        QTest::qWait(3 * PlayerActivity::kIntervalMs);
        QCOMPARE(desktop.seeks.size(), 1);
        bar.setValue(10);
        QTRY_COMPARE(desktop.seeks.size(), 2);
        QVERIFY(desktop.seeks.last() >= 9.5e6);

        // Another file's track id, or a place outside the film: nothing.
        const QDBusObjectPath track = qvariant_cast<QDBusObjectPath>(desktop.metadata().value("mpris:trackid"));
        desktop.call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(kPath + "/Track/999")), qlonglong(0)});
        desktop.call(kPlayer, "SetPosition", {QVariant::fromValue(track), qlonglong(60e6)});
        QTest::qWait(300);
        QVERIFY(orba.mp().CurrentPosition() >= 5.5);
        desktop.call(kPlayer, "SetPosition", {QVariant::fromValue(track), qlonglong(1e6)});
        QTRY_VERIFY_WITH_TIMEOUT(orba.mp().CurrentPosition() < 4, kTimeout);
        QCOMPARE(desktop.property(kPlayer, "CanSeek").toBool(), true);

        // Seeking past the end plays the next file.
        desktop.call(kPlayer, "Seek", {qlonglong(60e6)});
        QVERIFY(orba.waitForFile(m_second));
    }

    void volumeIsTheVolumeBar_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("bar");
        QTest::newRow("full") << 1.0 << 0;
        QTest::newRow("half") << 0.5 << -1500;
        QTest::newRow("lowest") << 0.0 << -3000;
        QTest::newRow("below") << -0.5 << -3000;
        QTest::newRow("above") << 3.0 << 0;
    }
    void volumeIsTheVolumeBar()
    {
        QFETCH(double, level);
        QFETCH(int, bar);
        Orba orba(settings());
        Desktop desktop;
        orba.player.openFiles({m_tone});
        QVERIFY(orba.waitForFile(m_tone));
        QSlider &volumeBar = *named<QSlider>(orba.window(), "trackSound");
        volumeBar.setValue(-700);

        QVERIFY(desktop.setProperty(kPlayer, "Volume", level));
        QCOMPARE(volumeBar.value(), bar);
        QCOMPARE(orba.mp().Volume(), bar);   // the bar's own change handler ran
        QCOMPARE(desktop.property(kPlayer, "Volume").toDouble(), std::clamp(level, 0.0, 1.0));
    }

    void screenSaverIsHeldOffWhileAFilmPlays()
    {
        FakeScreenSaver screenSaver;
        Orba orba(settings());
        Desktop desktop;
        orba.player.openFiles({m_film, m_tone});
        QTRY_COMPARE_WITH_TIMEOUT(screenSaver.calls, QStringList{"Inhibit orba"}, kTimeout);
        const uint cookie = screenSaver.held;

        orba.program.run(Command::PausePlayback);
        QTRY_COMPARE(screenSaver.calls.size(), 2);
        QCOMPARE(screenSaver.calls.last(), "UnInhibit " + QString::number(cookie));
        desktop.call(kPlayer, "PlayPause");
        QTRY_COMPARE(screenSaver.calls.size(), 3);
        QCOMPARE(screenSaver.calls.last(), QString("Inhibit orba"));
        desktop.call(kPlayer, "Stop");
        QTRY_COMPARE(screenSaver.calls.size(), 4);
        QCOMPARE(screenSaver.held, 0u);

        // Sound alone lets the screen blank.
        desktop.call(kPlayer, "Next");
        QVERIFY(orba.waitForFile(m_tone));
        QTest::qWait(1000);
        QCOMPARE(screenSaver.calls.size(), 4);
        QVERIFY(!orba.session.inhibitor().usesXScreenSaver());
    }

    void programInterface()
    {
        Orba orba(settings());
        Desktop desktop;
        QCOMPARE(desktop.property(kRoot, "Identity").toString(), QString("orba"));
        QCOMPARE(desktop.property(kRoot, "DesktopEntry").toString(), QString("orba"));
        const QStringList types = desktop.property(kRoot, "SupportedMimeTypes").toStringList();
        for (const char *type : {"video/x-msvideo", "audio/x-ms-asx", "video/mpeg", "audio/midi", "video/x-ms-wmv"})
            QVERIFY2(types.contains(type), type);
        // Nothing opened yet: the "no track" id alone.
        QCOMPARE(desktop.metadata().keys(), QStringList{"mpris:trackid"});

        orba.window().show();
        orba.window().MinimiseWindow();
        QTRY_VERIFY(orba.window().isMinimized());
        desktop.call(kRoot, "Raise");
        QTRY_VERIFY(!orba.window().isMinimized());

        desktop.call(kPlayer, "OpenUri", {QUrl::fromLocalFile(m_second).toString()});
        QVERIFY(orba.waitForFile(m_second));
        desktop.call(kRoot, "Quit");
        QTRY_VERIFY(!orba.window().isVisible());
        IniFile ini;
        QVERIFY(ini.load(settings()));
        QCOMPARE(ini.readString("List", "List0"), m_second);
    }

    // The stored list is read once the window is on the screen, not by the desktop's first
    // look at the program; the desktop hears of the entries when they are read.
    void storedListIsAnnouncedOnceRead()
    {
        QFile file(settings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(("[List]\nListCount=2\nList0=" + m_film + "\nList1=" + m_second + "\n").toUtf8()) > 0);
        file.close();
        Orba orba(settings());
        const PlayList &list = orba.program.playList();
        QCOMPARE(list.countSoFar(), 0);
        Desktop desktop;
        const bool canGoNextAtFirst = desktop.property(kPlayer, "CanGoNext").toBool();
        // The program reads the list on its own a moment after start-up; on a busy machine that
        // can come while the desktop asks.
        if (list.countSoFar() == 0)
            QCOMPARE(canGoNextAtFirst, false);

        list.settle();
        QCOMPARE(list.countSoFar(), 2);
        QTRY_VERIFY(std::any_of(desktop.announced.cbegin(), desktop.announced.cend(), [](const QVariantMap &m) {
            return m.value("CanGoNext") == true;
        }));
        QCOMPARE(desktop.property(kPlayer, "CanGoNext").toBool(), true);
    }

    void secondProgramOnTheBusTakesAnInstanceName()
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
        QVERIFY(other.registerService(kService));
        {
            Orba orba(settings());
            QCOMPARE(orba.session.mpris().serviceName(),
                     kService + ".instance" + QString::number(QCoreApplication::applicationPid()));
            Desktop desktop;
            QCOMPARE(desktop.call(kRoot, "Raise", {}, orba.session.mpris().serviceName()).type(),
                     QDBusMessage::ReplyMessage);
        }
        QDBusConnection::disconnectFromBus("other");
    }

    void withoutABusTheProgramGoesOn()
    {
        Orba orba(settings(), QDBusConnection("no bus"));
        QVERIFY(orba.session.mpris().serviceName().isEmpty());
        orba.player.openFiles({m_film});
        QVERIFY(orba.waitForFile(m_film));
        QTRY_VERIFY_WITH_TIMEOUT(orba.session.inhibitor().isInhibited(), kTimeout);
        QVERIFY(orba.session.inhibitor().usesXScreenSaver());
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    }

private:
    QString settings() const { return m_settings->filePath("orba.INI"); }

    QTemporaryDir m_media;
    std::unique_ptr<QTemporaryDir> m_settings;
    QString m_film, m_second, m_tone;
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    MprisTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpris.moc"
