// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where both programs' commands run: every shared command reaches its own
// operation and nothing else, window commands go to the program's window handler, INISave to its
// save, and files added by dialog, drop or name go to the play list.
#include "CaptionCommands.h"
#include "CaptionWindow.h"
#include "ClassicTraits.h"
#include "PlayList.h"
#include "PlaybackOperations.h"
#include "PlayerCommands.h"
#include "RecordingView.h"
#include "ScriptedDialogs.h"
#include "ScriptedPlayer.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions are on while the flag is; a position step is written down.
class FlagHost : public CaptionHost {
public:
    bool captionsOn() const override { return on; }
    void setCaptionsOn(bool value) override { on = value; }
    void stepCaptionPosition(int direction) override { trace << QStringLiteral("step %1").arg(direction); }
    void captionHeightChanged() override {}
    void captionDragged() override {}

    bool on = true;
    // Refers to the owner's list, so that list must be built before the host and outlive it.
    QStringList &trace;
    explicit FlagHost(QStringList &t) : trace(t) {}
};

// The classic player's operations over a scripted player and a recording view, three entries
// with the second current, playing at 10 s of 600 s with the position bar moved to 100 s.
struct Rig {
    // The handlers installed here write into trace, next to what the host and the caption status
    // callback write, so trace keeps the order in which those calls were made.
    Rig()
        : host(trace), ops(player, list, view, kClassicPlayback, {}),
          captions(window, host, dialogs, [this](const QString &text) { trace << text; }),
          commands(ops, list, captions, dialogs)
    {
        list.addEntries({"/m/a.avi", "/m/b.avi", "/m/c.avi"});
        list.SelectEntry(1);
        player.duration = 600;
        player.position = 10;
        player.state = 2;
        view.positionMax = 600;
        view.position = 100;
        // Wired as a window would be: if an operation makes the view report a moved bar, SeekTo or
        // SetVolume runs through the same dispatcher and its player call shows up in the result.
        view.onPositionChanged = [this] { commands.run(Command::SeekTo); };
        view.onVolumeChanged = [this] { commands.run(Command::SetVolume); };
        commands.setWindowHandler([this](Command command) { trace << "window " + commandName(command); });
        commands.setSaveSettings([this] { trace << "saved"; });
    }

    // Gives for instance "list /m/a.avi /m/b.avi /m/c.avi current 1", with " unsorted" added while
    // sorting is off. An empty list joins to nothing, which leaves two blanks: "list  current -1".
    QString listState() const
    {
        return QStringLiteral("list %1 current %2%3")
            .arg(list.entries().join(u' '))
            .arg(list.currentIndex())
            .arg(list.isSorted() ? "" : " unsorted");
    }

    // What running command did: the player's calls, the status texts, what the caption window,
    // the host, the dialogs and the program were told, and the list when it changed.
    QStringList run(Command command)
    {
        // The list and the caption window keep no record of calls here, so their state is taken
        // before the command and only a difference is reported afterwards.
        const QString listBefore = listState();
        const int heightBefore = window.captionHeight();
        const int sizeBefore = window.captionFontSize();
        const bool outlineBefore = window.captionOutline();
        // Only the player's calls are cleared. Status texts, trace and the dialogs' records stay,
        // so a second run() on the same Rig would report the first command's entries again; the
        // table test therefore makes a new Rig for each row.
        player.calls.clear();
        commands.run(command);
        // The result is grouped by source, not by time: player calls, status texts, trace, then
        // the differences and dialogs below. Expected rows have to follow this grouping.
        QStringList done = player.calls + view.status + trace;
        if (listState() != listBefore)
            done << listState();
        if (window.captionHeight() != heightBefore)
            done << QStringLiteral("height %1").arg(window.captionHeight() - heightBefore);
        if (window.captionFontSize() != sizeBefore)
            done << QStringLiteral("size %1").arg(window.captionFontSize() - sizeBefore);
        if (window.captionOutline() != outlineBefore)
            done << QStringLiteral("outline %1").arg(window.captionOutline());
        // Keeps the first two words of the first filter, so "Media files (*.avi ..." is reported
        // as "open dialog Media files" and the row needn't repeat the patterns.
        for (const QStringList &filters : std::as_const(dialogs.shownFilters))
            done << "open dialog " + filters.constFirst().section(u' ', 0, 1);
        if (!dialogs.shownFonts.isEmpty())
            done << "font dialog";
        return done;
    }

    // Members are constructed in the order declared, whatever the initialiser list says. The
    // trace, player, list, view, window and dialogs must come before the host, ops, captions and
    // commands that are given them.
    QStringList trace;
    ScriptedPlayer player;
    PlayList list;
    RecordingView view;
    CaptionWindow window;
    FlagHost host;
    ScriptedDialogs dialogs;
    PlaybackOperations ops;
    CaptionCommands captions;
    PlayerCommands commands;
};

} // namespace

class PlayerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandReachesItsOperation_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("done");
        // The command's name becomes the row's name, so a failure says which command went astray.
        const auto row = [](Command command, const QStringList &done) {
            QTest::newRow(qPrintable(commandName(command))) << command << done;
        };
        // Rows for commands that change the list finish this text with the new current index, and
        // with " unsorted" when sorting went off.
        const QString list = "list /m/a.avi /m/b.avi /m/c.avi current ";
        // The caption file is set before the film, its name made from the film's by replacing the
        // extension: /m/b.avi gives /m/b.smi.
        row(Command::PlaySelected, {"SAMIFileName=/m/b.smi", "FileName=/m/b.avi", "재생"});
        row(Command::PlayOrResume, {"SAMIFileName=/m/b.smi", "FileName=/m/b.avi", "재생"});
        row(Command::PausePlayback, {"Pause"});
        row(Command::StopPlayback, {"Stop"});
        row(Command::PlayPrevious, {"SAMIFileName=/m/a.smi", "FileName=/m/a.avi", list + "0"});
        row(Command::PlayNext, {"SAMIFileName=/m/c.smi", "FileName=/m/c.avi", "다음파일 재생", list + "2"});
        // The 100 is the view's bar position set by the Rig; the player's own position is 10, so a
        // seek that read the wrong one would show.
        row(Command::SeekTo, {"CurrentPosition=100"});
        row(Command::SetVolume, {"Volume=0"});
        row(Command::VolumeUp, {"Volume=0", "볼륨 크게"});
        row(Command::VolumeDown, {"Volume=-2000", "볼륨 작게"});
        row(Command::ToggleMute, {"Mute=1", "음소거"});
        row(Command::AddFiles, {"open dialog Media files"});
        // Removing the current entry leaves none current, -1, rather than moving on to a
        // neighbour.
        row(Command::RemoveSelected, {"list /m/a.avi /m/c.avi current -1"});
        row(Command::ClearList, {"list  current -1"});
        row(Command::ToggleSort, {list + "1 unsorted"});
        row(Command::CaptionSyncEarlier, {"자막 조금 빠르게 나오기 (자막 싱크 -0.1초)"});
        row(Command::CaptionSyncLater, {"자막 조금 느리게 나오기 (자막 싱크 +0.1초)"});
        row(Command::CaptionSyncReset, {"자막 싱크 시간 원래대로 (자막 싱크 0초)"});
        row(Command::ToggleCaptions, {"자막 감추기"});
        // The size starts at 22, so one step gives 23 or 21. The text is what the user is told,
        // while "size 1" is measured on the window; both must agree.
        row(Command::CaptionFontLarger, {"자막크기: 23", "size 1"});
        row(Command::CaptionFontSmaller, {"자막크기: 21", "size -1"});
        row(Command::CaptionFontSelect, {"자막폰트:굴림체 자막크기: 22", "font dialog"});
        row(Command::ToggleCaptionOutline, {"자막 테두리 감추기", "outline 0"});
        // Both entries come from trace, so this row also fixes their order: the host is told of
        // the step before the status text is written.
        row(Command::CaptionPositionUp, {"step 1", "자막위치 조금위로"});
        row(Command::CaptionPositionDown, {"step -1", "자막위치 조금 아래로"});
        row(Command::CaptionLayoutPlus, {"자막 레이아웃 조금 크게", "height 1"});
        row(Command::CaptionLayoutMinus, {"자막 레이아웃 조금 작게", "height -1"});
        row(Command::INISave, {"saved"});
        // Expecting the window entry alone means that none of these commands may also touch the
        // player, list, captions or dialogs.
        for (Command window : {Command::ToggleListPanel, Command::HideListPanel, Command::MinimiseWindow,
                               Command::MaximiseOrRestore, Command::EnterFullScreen, Command::LeaveFullScreen,
                               Command::ToggleFullScreen, Command::OpenOnlineHelp, Command::CloseMainWindow,
                               Command::ChooseSkin})
            row(window, {"window " + commandName(window)});
    }

    void everyCommandReachesItsOperation()
    {
        QFETCH(Command, command);
        QFETCH(QStringList, done);
        Rig rig;
        QCOMPARE(rig.run(command), done);
    }

    void withoutHandlersWindowCommandsAndSaveDoNothing()
    {
        // Put together by hand because the Rig installs both handlers; the caption commands get no
        // status callback either.
        ScriptedPlayer player;
        PlayList list;
        RecordingView view;
        CaptionWindow window;
        QStringList trace;
        FlagHost host(trace);
        ScriptedDialogs dialogs;
        PlaybackOperations ops(player, list, view, kClassicPlayback, {});
        CaptionCommands captions(window, host, dialogs);
        PlayerCommands commands(ops, list, captions, dialogs);
        commands.run(Command::CloseMainWindow);
        commands.run(Command::INISave);
        QVERIFY(player.calls.isEmpty() && trace.isEmpty());
    }

    void addFilesTakesTheDialogsChoice()
    {
        Rig rig;
        rig.list.ClearList();
        // One answer for each opening of the dialog: three files out of order, then an empty
        // choice that stands for cancelling.
        rig.dialogs.fileAnswers = {{"/m/b.avi", "/m/a.wav", "/m/c.mid"}, {}};
        rig.commands.AddFiles();
        QCOMPARE(rig.list.entries(), QStringList({"/m/a.wav", "/m/b.avi", "/m/c.mid"}));
        rig.commands.AddFiles(); // cancelled
        QCOMPARE(rig.list.count(), 3);

        QCOMPARE(rig.dialogs.shownFilters.size(), 2);
        const QStringList filters = rig.dialogs.shownFilters.first();
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters[0].startsWith("Media files (") && filters[0].endsWith(')'));
        // Drops the 13 characters of "Media files (" and the closing bracket, both checked just
        // above, so that contains() compares whole patterns.
        const QStringList patterns = filters[0].sliced(13).chopped(1).split(' ');
        for (const char *pattern : {"*.avi", "*.asf", "*.asx", "*.mpg", "*.mpeg", "*.dat", "*.mp3",
                                    "*.mp2", "*.wmv", "*.wav", "*.mid", "*.mp4", "*.m4v", "*.mkv",
                                    "*.webm", "*.mov", "*.ts", "*.flv", "*.3gp", "*.ogv", "*.ogg",
                                    "*.oga", "*.opus", "*.flac", "*.m4a", "*.aac"})
            QVERIFY2(patterns.contains(QLatin1String(pattern)), pattern);
        QCOMPARE(filters[1], QStringLiteral("*.* (*)"));

        rig.dialogs.fileAnswers = {{"/m/z.avi", "/m/y.avi"}};
        // With sorting off, new files go to the end in the order chosen: mid(3) skips the three
        // already there and must find z before y.
        rig.list.ToggleSort();
        rig.commands.AddFiles();
        QCOMPARE(rig.list.entries().mid(3), QStringList({"/m/z.avi", "/m/y.avi"}));
        QVERIFY(rig.player.calls.isEmpty());
    }

    void droppedAndNamedFiles()
    {
        QTemporaryDir dir;
        const QString film = dir.filePath("film.avi"), notes = dir.filePath("notes.txt");
        QVERIFY(writeAll(film, "x") && writeAll(notes, "x"));
        Rig rig;
        rig.list.ClearList();

        // Dropped: media files only, nothing plays; the open dialog starts where they were.
        rig.commands.WmDropFiles({notes, film});
        // The text file exists, so it is left out for its type and not because it is missing.
        QCOMPARE(rig.list.entries(), QStringList{film});
        QCOMPARE(rig.dialogs.startFolders, QStringList{dir.path()});
        QVERIFY(rig.player.calls.isEmpty());

        // Named: any regular file, and the first that was added plays at once.
        rig.commands.openFiles({dir.filePath("missing.avi"), notes, film});
        // The film was already in the list and is added a second time, so duplicates are kept.
        // Sorting puts notes.txt after both.
        QCOMPARE(rig.list.entries(), QStringList({film, film, notes}));
        // The missing file is skipped, which makes notes the first one added, though it sorts last
        // at index 2. Comparing the path instead of the index ties the check to the file and not
        // to its place.
        QCOMPARE(rig.list.entry(rig.list.currentIndex()), notes);
        QVERIFY(rig.list.playCommandEnabled());
        QCOMPARE(rig.player.FileName(), notes);
        QCOMPARE(rig.dialogs.startFolders, QStringList({dir.path(), dir.path()}));

        // Nothing added: nothing plays, the dialog's folder stays.
        rig.player.calls.clear();
        // The calls were cleared because openFiles() above started playback; what is recorded from
        // here on could only come from these two attempts.
        rig.commands.openFiles({dir.filePath("missing.avi")});
        rig.commands.WmDropFiles({notes});
        QVERIFY(rig.player.calls.isEmpty());
        QCOMPARE(rig.dialogs.startFolders.size(), 2);
    }
};

QTEST_MAIN(PlayerCommandsTest)
#include "tst_playercommands.moc"
