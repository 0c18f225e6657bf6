// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program's online help is: the address the settings file gives, else the page shipped
// in the program's own folder.
#include "IniFile.h"
#include "OnlineHelp.h"
#include "TestFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Runs onlineHelpUrl() against folders built on disk and compares the URL it returns. The
// table-driven test lays out a bin folder and, row by row, a page beside the program or under
// share, then checks which of the setting, the page or nothing wins. The other two ask for two
// program names in one tree, and hand over a parsed IniFile instead of a string. Every test builds
// its own folder or settings, so their order is free.
class OnlineHelpTest : public QObject {
    Q_OBJECT

private slots:
    void address_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("shipped");  // where the test puts the page: "bin", "share", ""
        QTest::addColumn<QString>("expected"); // "shipped", "none" or the URL
        QTest::newRow("nothing set, page beside the program") << "" << "bin" << "shipped";
        QTest::newRow("nothing set, page in share") << "" << "share" << "shipped";
        QTest::newRow("nothing set, no page") << "" << "" << "none";
        QTest::newRow("web address") << "https://example.org/orba/help" << "bin" << "https://example.org/orba/help";
        QTest::newRow("blanks around it") << "  http://example.org/h  " << "" << "http://example.org/h";
        QTest::newRow("file URL") << "file:///usr/share/doc/orba/index.html" << "" << "file:///usr/share/doc/orba/index.html";
        // A bare path comes back as a file URL, its Korean name in percent-encoded UTF-8: 도
        // becomes %EB%8F%84. The test puts no file there, so the answer must not depend on one.
        QTest::newRow("absolute path") << "/usr/share/doc/orba/도움말.html" << "" << "file:///usr/share/doc/orba/%EB%8F%84%EC%9B%80%EB%A7%90.html";
        // The page is in place here so that falling back to it can be told from finding nothing.
        QTest::newRow("other scheme") << "javascript:alert(1)" << "bin" << "shipped";
        QTest::newRow("relative name") << "help.html" << "share" << "shipped";
        QTest::newRow("not a URL") << "http://exa mple.org/%zz" << "" << "none";
    }

    void address()
    {
        QFETCH(QString, configured);
        QFETCH(QString, shipped);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("bin"));
        QString page;
        if (shipped == "bin")
            page = root.filePath("bin/help.html");
        else if (shipped == "share") {
            QVERIFY(QDir(root.path()).mkpath("share/orba"));
            page = root.filePath("share/orba/help.html");
        }
        if (!page.isEmpty())
            QVERIFY(writeAll(page, "<html></html>"));
        // The page in share is reached from bin through its parent folder, with "orba" naming the
        // subfolder.
        const QUrl url = onlineHelpUrl(configured, root.filePath("bin"), "orba");
        // canonicalFilePath() resolves symbolic links, which the temporary folder's path may
        // contain, and is empty for a missing file, so the page has to be written first.
        if (expected == "shipped")
            QCOMPARE(url, QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()));
        else if (expected == "none")
            QVERIFY(url.isEmpty());
        else
            QCOMPARE(url, QUrl(expected));
    }

    void eachProgramFindsItsOwnPage()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("bin") && QDir(root.path()).mkpath("share/orbik"));
        QVERIFY(writeAll(root.filePath("share/orbik/help.html"), "<html></html>"));
        const QString bin = root.filePath("bin");
        QCOMPARE(onlineHelpUrl(QString(), bin, "orbik"),
                 QUrl::fromLocalFile(QFileInfo(root.filePath("share/orbik/help.html")).canonicalFilePath()));
        QVERIFY(onlineHelpUrl(QString(), bin, "orba").isEmpty());
    }

    void addressFromTheSettingsFile()
    {
        IniFile settings;
        settings.parse("[Form]\nTop=1\n[help]\nurl = https://example.org/orba/도움말\n");
        QCOMPARE(onlineHelpUrl(settings, "/nowhere", "orba"), QUrl("https://example.org/orba/도움말"));
        // Parsing again must drop the earlier url; with no page in /nowhere, an empty URL proves
        // it is gone.
        settings.parse("[Form]\nTop=1\n");
        QCOMPARE(onlineHelpUrl(settings, "/nowhere", "orba"), QUrl());
    }
};

QTEST_GUILESS_MAIN(OnlineHelpTest)
#include "tst_onlinehelp.moc"
