// SPDX-License-Identifier: GPL-3.0-or-later
// What a player's command line asks for, as a shell or a desktop's "open with" gives it: paths
// (relative, with spaces and Korean letters), file: URLs, --new-instance, "--" before a file
// that starts with "-", and the answers.
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Feeds argument lists, without a program name, to PlayerCommandLine::parse() and checks the
// action, files and instance flag it gives, and the status answerCommandLine() makes of it. For
// the table-driven cases Qt Test calls the _data function first, then the body once for each row.
// Expected relative paths are built from the current folder when a row runs, since
// fileNamedLikeAUrlIsTheFile() changes that folder for the whole process.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void filesAndOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");   // relative to the current folder
        QTest::addColumn<bool>("newInstance");
        QTest::newRow("paths") << QStringList{"/films/a b.avi", "영화/첫 번째.avi"}
                               << QStringList{"/films/a b.avi", "@/영화/첫 번째.avi"} << false;
        // Percent escapes are decoded as UTF-8, so %EC%B2%AB becomes 첫 and %20 a space. The scheme
        // is matched without regard to case.
        QTest::newRow("file: URLs") << QStringList{"file:///films/%EC%B2%AB%20%EB%B2%88%EC%A7%B8.avi", "FILE:///x/y.mp3"}
                                    << QStringList{"/films/첫 번째.avi", "/x/y.mp3"} << false;
        // The host localhost means this machine, so it is dropped and only the path is left.
        QTest::newRow("localhost") << QStringList{"file://localhost/films/a%20b.avi"}
                                   << QStringList{"/films/a b.avi"} << false;
        // Another machine's file is not opened as a local one (nor found).
        QTest::newRow("another host") << QStringList{"file://host/share/a.avi"}
                                      << QStringList{"@/file:/host/share/a.avi"} << false;
        QTest::newRow("new instance") << QStringList{"--new-instance", "/a.avi"} << QStringList{"/a.avi"} << true;
        // After "--" even the text of a real option is a file name, so the flag stays false.
        QTest::newRow("after --") << QStringList{"--", "-odd.avi", "--new-instance"}
                                  << QStringList{"@/-odd.avi", "@/--new-instance"} << false;
    }
    void filesAndOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(bool, newInstance);
        // "@" stands for the current folder: in /tmp, "@/-odd.avi" becomes "/tmp/-odd.avi". Rows
        // with absolute paths have no "@" and stay as they are.
        for (QString &file : files)
            file.replace("@", QDir::currentPath());
        const PlayerCommandLine line = PlayerCommandLine::parse(arguments);
        QCOMPARE(line.action, PlayerCommandLine::Action::Run);
        QCOMPARE(line.files, files);
        QCOMPARE(line.newInstance, newInstance);
    }

    void fileNamedLikeAUrlIsTheFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile odd("file:odd.avi");
        // Opening for writing creates the file, so the argument names something that exists in the
        // current folder as well as reading like a URL.
        QVERIFY(odd.open(QIODevice::WriteOnly));
        QCOMPARE(PlayerCommandLine::parse({"file:odd.avi"}).files, QStringList{dir.filePath("file:odd.avi")});
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<PlayerCommandLine::Action>("action");
        QTest::addColumn<int>("status");
        // Asking for help wins over a file named before it.
        QTest::newRow("help") << QStringList{"/a.avi", "--help"} << PlayerCommandLine::Action::ShowHelp << 0;
        QTest::newRow("version") << QStringList{"--version"} << PlayerCommandLine::Action::ShowVersion << 0;
        // A shortened form of --new-instance is not accepted as that option.
        QTest::newRow("wrong") << QStringList{"--new"} << PlayerCommandLine::Action::Wrong << 64;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(PlayerCommandLine::Action, action);
        QFETCH(int, status);
        const PlayerCommandLine line = PlayerCommandLine::parse(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(answerCommandLine(line, "orba", "orba, a player."), status);
    }
};

// Makes a QCoreApplication only, so these cases run without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
