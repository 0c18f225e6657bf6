// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's media keys on a desktop without a media-key service: the real orba under Xvfb
// with no session bus, its window focused, and the keys pressed as a keyboard sends them
// (XF86AudioPlay … through the X server, by xdotool): each runs the program's own command on
// the real player.
#include "Application.h"
#include "ClassicProgram.h"
#include "CommandDesktopPlayer.h"
#include "DesktopSession.h"
#include "GeneratedMedia.h"
#include "MediaKeys.h"
#include "orbaUnit1.h"
#include "xMediaPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeout = 8000;  // ms: real decoding on a loaded machine
const PlayerIdentity kOrba{"orba", "", "KELVO2", "orba"};

bool pressKey(const QString &keysym)
{
    return QProcess::execute("xdotool", {"key", "--clearmodifiers", keysym}) == 0;
}

} // namespace

class MediaKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_first = m_dir.filePath("a film.avi");
        m_second = m_dir.filePath("b film.avi");
        QVERIFY(media::makeVideo(m_first, 12));
        QVERIFY(media::makeVideo(m_second, 12));
    }

    void mediaKeysRunTheProgramsCommands()
    {
        CommandDesktopPlayer player(std::make_unique<ClassicProgram>(m_dir.filePath("orba.INI")));
        auto &program = static_cast<ClassicProgram &>(player.program());
        DesktopSession session(kOrba, player, QDBusConnection(QStringLiteral("no bus")));
        xMediaPlayer &mp = *program.MP;
        player.openFiles({m_first, m_second});
        QTRY_VERIFY_WITH_TIMEOUT(mp.FileName() == m_first && mp.PlayState() == 2 && mp.Duration() > 0, kTimeout);
        program.frmORBA->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(program.frmORBA->isActiveWindow(), kTimeout);

        QVERIFY(pressKey("XF86AudioPlay"));  // the one play/pause key: pauses while playing
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 1, kTimeout);
        QVERIFY(pressKey("XF86AudioPlay"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 2, kTimeout);
        QVERIFY(pressKey("XF86AudioPause"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 1, kTimeout);
        QVERIFY(pressKey("XF86AudioPause"));  // as other players: pause toggles too
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 2, kTimeout);

        QVERIFY(pressKey("XF86AudioNext"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.FileName(), m_second, kTimeout);
        QVERIFY(pressKey("XF86AudioPrev"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.FileName(), m_first, kTimeout);

        const int volume = player.volumeBarValue();
        QVERIFY(pressKey("XF86AudioLowerVolume"));
        QTRY_COMPARE_WITH_TIMEOUT(player.volumeBarValue(), volume - MediaKeys::kVolumeStep, kTimeout);
        QCOMPARE(mp.Volume(), volume - MediaKeys::kVolumeStep);
        QVERIFY(pressKey("XF86AudioRaiseVolume"));
        QTRY_COMPARE_WITH_TIMEOUT(player.volumeBarValue(), volume, kTimeout);

        const bool muted = mp.Mute();
        QVERIFY(pressKey("XF86AudioMute"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.Mute(), !muted, kTimeout);

        QTRY_VERIFY_WITH_TIMEOUT(mp.PlayState() == 2, kTimeout);
        QVERIFY(pressKey("XF86AudioStop"));
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 0, kTimeout);
        QVERIFY(pressKey("XF86AudioPlay"));  // stopped: orba's play button plays the entry again
        QTRY_COMPARE_WITH_TIMEOUT(mp.PlayState(), 2, kTimeout);
    }

    void otherKeysAreLeftAlone()
    {
        CommandDesktopPlayer player(std::make_unique<ClassicProgram>(m_dir.filePath("other.INI")));
        MediaKeys keys(player);
        QVERIFY(!keys.press(Qt::Key_Space));
        QVERIFY(!keys.press(Qt::Key_F5));
    }

private:
    QTemporaryDir m_dir;
    QString m_first, m_second;
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    MediaKeysTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mediakeys.moc"
