// SPDX-License-Identifier: GPL-3.0-or-later
// The media player control when libmpv cannot be loaded: run with a library path on which
// "libmpv" has none of libmpv's functions.

#include "Application.h"
#include "GeneratedMedia.h"
#include "xMediaPlayer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kTimeout = 8000;

struct Player {
    xMediaPlayer mp;
    int newStreams = 0;
    int ends = 0;

    Player()
    {
        mp.resize(160, 120);
        mp.OnNewStream = [this] { ++newStreams; };
        mp.OnEndOfStream = [this](int) { ++ends; };
        mp.show();
    }
};

} // namespace

class MediaPlayerWithoutLibmpvTest : public QObject {
    Q_OBJECT

private slots:
    void noFileOpensAndItWarnsOnce();
};

void MediaPlayerWithoutLibmpvTest::noFileOpensAndItWarnsOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tone = dir.filePath("tone.wav");
    QVERIFY(media::writeWav(tone, 1.0));

    QTest::ignoreMessage(QtWarningMsg, "libmpv (libmpv.so.2) has no mpv_create; no file will play");
    Player first;
    first.mp.setFileName(tone);
    QCOMPARE(first.mp.PlayState(), 2);   // waits for libmpv
    QTRY_COMPARE_WITH_TIMEOUT(first.mp.PlayState(), 0, kTimeout);

    // Later controls and later files fail as a file that cannot be opened does, without a word.
    QTest::failOnWarning(QRegularExpression("libmpv"));
    Player second;
    second.mp.setFileName(tone);
    QTRY_COMPARE_WITH_TIMEOUT(second.mp.PlayState(), 0, kTimeout);
    first.mp.setVolume(-1800);
    first.mp.Play();
    QTRY_COMPARE_WITH_TIMEOUT(first.mp.PlayState(), 0, kTimeout);
    QTest::qWait(300);
    QCOMPARE(first.mp.PlayState(), 0);
    QCOMPARE(first.mp.FileName(), tone);
    QCOMPARE(first.newStreams + second.newStreams, 0);
    QCOMPARE(first.ends + second.ends, 0);
    QCOMPARE(first.mp.engineVolume(), 100.0);   // nothing reported, ever
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    MediaPlayerWithoutLibmpvTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mediaplayer_without_libmpv.moc"
