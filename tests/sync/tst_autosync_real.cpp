// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sync on a real file: sentences spoken by espeak-ng with pauses, over pink
// noise, encoded with Opus; the captions 7.3 s late. The operations run it in the background
// while the (scripted) film plays on, and make the offset found the sync offset.

#include "Application.h"
#include "AutoSync.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "RecordingView.h"
#include "SamiReader.h"
#include "ScriptedPlayer.h"
#include "SkinnedTraits.h"
#include "SyncModuleLoader.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Measures the automatic caption sync against speech whose timing is known. The setup builds a
// film of spoken sentences and pauses, captions shifted late by a fixed amount, and a recording of
// noise alone; the tests then share these files. They call the sync directly, then through the
// module loader, and last through the playback operations, where it runs in the background and its
// result arrives through the event loop. A late caption file must give a negative offset of the
// same size.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so a missing ffmpeg
    // fails the setup.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

class AutoSyncRealTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this first; a skip or failure here keeps the tests below from running.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("espeak-ng").isEmpty())
            QSKIP("espeak-ng is not installed");
        QVERIFY(m_dir.isValid());
        const QStringList sentences = {"안녕하세요 오늘은 날씨가 참 좋네요", "저는 지금 집으로 가는 길입니다",
                                       "이 영화는 정말 재미있었어요", "내일 아침에 다시 만나요",
                                       "커피 한 잔 하실래요", "그 사람은 아무 말도 하지 않았다",
                                       "우리는 바다를 보러 갔습니다", "문을 열어 주세요"};
        // Each sentence, then a pause; their times are the captions' truth.
        QString list;
        // The running time in the film, in milliseconds; it must match the 1.5 s of silence
        // written next.
        int at = 1500;
        QVERIFY(run("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "anullsrc=r=16000:cl=mono",
                               "-t", "1.5", path("lead.wav")}));
        list += "file '" + path("lead.wav") + "'\n";
        QByteArray smi = "<SAMI><BODY>\n";
        for (int i = 0; i < sentences.size(); ++i) {
            const QString raw = path(QStringLiteral("r%1.wav").arg(i)), said = path(QStringLiteral("s%1.wav").arg(i));
            QVERIFY(run("espeak-ng", {"-v", "ko", "-w", raw, sentences[i]}));
            QVERIFY(run("ffmpeg", {"-loglevel", "error", "-y", "-i", raw, "-ar", "16000", "-ac", "1", said}));
            // At 16000 mono samples of 2 bytes, a millisecond takes 32 bytes; 44 bytes are taken
            // off for the WAV header. A file of 64044 bytes gives 2000 ms.
            const int ms = int((QFileInfo(said).size() - 44) / 32);
            // Uneven pauses between 600 and 2799 ms: 600, 1333, 2066, 2799, 1332 and so on, so
            // that the speech does not fall into a regular beat.
            const int pause = 600 + (i * 733) % 2200;
            const QString gap = path(QStringLiteral("p%1.wav").arg(i));
            QVERIFY(run("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "anullsrc=r=16000:cl=mono",
                                   "-t", QString::number(pause / 1000.0), gap}));
            list += "file '" + said + "'\nfile '" + gap + "'\n";
            smi += "<SYNC Start=" + QByteArray::number(at + kLateMs) + "><P>말 " + QByteArray::number(i) + "\n";
            // A blank caption ends the sentence's caption where its speech ends, so the pauses
            // show up in the captions too.
            smi += "<SYNC Start=" + QByteArray::number(at + ms + kLateMs) + "><P>&nbsp;\n";
            at += ms + pause;
        }
        QVERIFY(writeAll(path("list.txt"), list.toUtf8()));
        m_film = path("film.mka");
        // apad continues the speech with endless silence, so "shortest" cuts the mix at the 60 s
        // of noise; normalize=0 keeps both levels as they are. "-safe 0" lets the list name
        // absolute paths.
        QVERIFY(run("ffmpeg", {"-loglevel", "error", "-y", "-f", "concat", "-safe", "0", "-i", path("list.txt"),
                               "-f", "lavfi", "-i", "anoisesrc=c=pink:a=0.06:r=16000:d=60", "-filter_complex",
                               "[0:a]apad[s];[s][1:a]amix=inputs=2:duration=shortest:normalize=0[a]", "-map", "[a]",
                               "-c:a", "libopus", "-b:a", "32k", m_film}));
        QVERIFY(writeAll(path("film.smi"), smi));
        m_quiet = path("quiet.wav");
        QVERIFY(run("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "anoisesrc=c=pink:a=0.06:r=16000:d=30",
                               m_quiet}));
    }

    void findsTheOffsetOfLateCaptions()
    {
        const CaptionReadResult captions = readCaptionFile(path("film.smi"));
        const std::atomic<bool> stop{false};
        double lastProgress = 0;
        const AutoSyncResult result = runAutoSync(m_film, captions.table, stop, [&](double p) { lastProgress = p; });
        QCOMPARE(int(result.outcome), int(AutoSyncResult::Outcome::Found));
        // The offset should be near -7300, so the sum is near 0: -7250 gives 50 and passes.
        QVERIFY2(std::abs(result.estimate.offsetMs + kLateMs) <= 100, qPrintable(QString::number(result.estimate.offsetMs)));
        QVERIFY(lastProgress > 0.9);
    }

    void noSpeechNoSoundNoCaptions()
    {
        const CaptionReadResult captions = readCaptionFile(path("film.smi"));
        const std::atomic<bool> stop{false};
        const AutoSyncResult quiet = runAutoSync(m_quiet, captions.table, stop);
        // Noise may be judged as no speech or as too doubtful a match; neither is a found offset.
        QVERIFY(quiet.outcome == AutoSyncResult::Outcome::NoSpeech || quiet.outcome == AutoSyncResult::Outcome::NotSure);
        QVERIFY(writeAll(path("not-media.avi"), "RIFF nothing here"));
        QCOMPARE(int(runAutoSync(path("not-media.avi"), captions.table, stop).outcome),
                 int(AutoSyncResult::Outcome::NoSound));
        QCOMPARE(int(runAutoSync(m_film, CaptionTable(), stop).outcome), int(AutoSyncResult::Outcome::NoCaptions));
        // The flag is set before the start, so the run must end as stopped although film and
        // captions are good.
        const std::atomic<bool> stopped{true};
        QCOMPARE(int(runAutoSync(m_film, captions.table, stopped).outcome), int(AutoSyncResult::Outcome::Stopped));
    }

    // The players load the sync as a module: this build's, from beside the program, and
    // nothing else by that name (no folder, no other file, no shared object without its entry).
    void moduleLoadsOnlyThisBuildsModule()
    {
        QString why;
        const auto autoSync = SyncModuleLoader::autoSync(&why);
        QVERIFY2(autoSync, qPrintable(why));
        QVERIFY(why.isEmpty());
        const std::atomic<bool> stop{false};
        // Calls the loaded function itself, with an empty progress callback, to show that it
        // reaches the sync.
        QCOMPARE(int(autoSync(m_film, CaptionTable(), stop, {}).outcome), int(AutoSyncResult::Outcome::NoCaptions));

        QTemporaryDir dir;
        const QString text = dir.filePath("orb-sync.so");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a module") > 0);
        file.close();
        // A shared object without the entry: the C library itself.
        for (const QString &path : {dir.path(), text, dir.filePath("missing.so"), QString("/lib/x86_64-linux-gnu/libc.so.6")}) {
            // Where the C library is not at that path, the last case is simply another missing
            // file.
            QVERIFY2(!SyncModuleLoader::loadFrom(path, &why), qPrintable(path));
            QCOMPARE(why, "자동 맞춤 모듈(orb-sync.so)을 쓸 수 없습니다");
        }
    }

    // Through the operations: in the background, progress and the result on the status line,
    // the offset applied as F7/F8's (the reset undoes it); a new stream drops a run.
    void operationsApplyTheOffset()
    {
        ScriptedPlayer player;
        PlayList list;
        RecordingView view;
        PlaybackOperations ops(player, list, view, kSkinnedPlayback, {});
        ops.CaptionAutoSync();
        QCOMPARE(view.status.last(), "자막 자동 맞춤: 자막이 없어 맞출 수 없습니다");

        player.setFileName(m_film);
        player.duration = 40;
        // The scripted player raises no events itself, so the test announces the new film.
        player.newStream();
        ops.CaptionAutoSync();
        QCOMPARE(view.status.last(), "자막 자동 맞춤 중… 0%");
        // Keeps the event loop running while it waits, up to 30 s; the text must show an offset of
        // minus seven seconds and a fraction.
        QTRY_VERIFY_WITH_TIMEOUT(view.status.last().startsWith("자막 자동 맞춤 (자막 싱크 -7."), 30000);
        QVERIFY(std::abs(ops.captions().syncOffset() + kLateMs) <= 100);
        ops.CaptionSyncReset();
        QCOMPARE(ops.captions().syncOffset(), 0.0);

        ops.CaptionAutoSync();
        player.newStream();  // another film before the result: nothing is applied
        // Gives a late result three seconds of event handling in which to arrive, so that the
        // checks below would notice it.
        QTest::qWait(3000);
        QCOMPARE(ops.captions().syncOffset(), 0.0);
        QVERIFY(!view.status.last().startsWith("자막 자동 맞춤 ("));
    }

private:
    // Used both to shift the captions and to check the offsets found.
    static constexpr int kLateMs = 7300;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QString m_film, m_quiet;
};

int main(int argc, char **argv)
{
    // The Application object must exist before the test runs, hence a main() of its own.
    Application app(argc, argv);
    AutoSyncRealTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autosync_real.moc"
