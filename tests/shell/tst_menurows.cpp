// SPDX-License-Identifier: GPL-3.0-or-later
// Menus built from rows of commands: names, captions, shortcuts, pictures, check marks and
// enabled states as the rows say; an item runs its command once, a click never flips a check
// mark by itself, and shortcuts act only where a control carries the menu.
#include "MenuRows.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds one menu from a small table of rows and checks the actions that come out: their
// properties and order, what they run and where their shortcuts act. init() makes the window and
// menu afresh for each test row, and the callback given to buildMenu() adds the name of each
// command run to m_ran, so comparing that list shows a missing, doubled or misplaced run. PlayNext
// stands in two rows, which puts the lookup by command to the test.
std::vector<MenuRow> rows()
{
    // A row with a name alone is a separator. The submenu row names its fields, since it skips the
    // shortcut and the command.
    return {
        {"mnuOne", "하나(&O)", Qt::CTRL | Qt::Key_O, "picture", Command::PlayNext},
        {"N1"},
        {"mnuCheck", "표시", Qt::Key_F2, nullptr, Command::ToggleCaptions, CheckMark::On},
        {"mnuOff", "꺼짐", {}, nullptr, Command::ToggleMute, CheckMark::Off, false},
        {.name = "mnuSub", .caption = "더보기", .picture = "picture",
         .submenu = {{"mnuInner", "안쪽", Qt::Key_F7, nullptr, Command::CaptionSyncEarlier}, {"N2"},
                     {"mnuInner2", "안쪽 둘", {}, nullptr, Command::PlayNext}}},
    };
}

// Other names give a null icon, and so does a null pointer, of which fromLatin1() makes a null
// string.
QIcon picture(const char *name)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QString::fromLatin1(name) == "picture" ? QIcon(pixmap) : QIcon();
}

} // namespace

class MenuRowsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName("window");
        m_ran.clear();
        m_menu = buildMenu(m_window.get(), "PopupMenu", rows(), picture,
                           [this](Command command) { m_ran << commandName(command); });
    }

    void itemsAreAsTheRowsSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("checked");  // -1: no check mark
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("picture");
        QTest::newRow("item") << "mnuOne" << "하나(&O)" << QKeySequence("Ctrl+O") << -1 << true << true;
        QTest::newRow("separator") << "N1" << "" << QKeySequence() << -1 << true << false;
        QTest::newRow("checked") << "mnuCheck" << "표시" << QKeySequence("F2") << 1 << true << false;
        QTest::newRow("unchecked, disabled") << "mnuOff" << "꺼짐" << QKeySequence() << 0 << false << false;
        QTest::newRow("submenu title") << "mnuSub" << "더보기" << QKeySequence() << -1 << true << true;
        QTest::newRow("submenu item") << "mnuInner" << "안쪽" << QKeySequence("F7") << -1 << true << false;
    }

    void itemsAreAsTheRowsSay()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, checked);
        QFETCH(bool, enabled);
        QFETCH(bool, picture);
        auto *item = m_window->findChild<QAction *>(name);
        QVERIFY(item);
        // Rests on the naming in rows(): separators start with N, items with a small m.
        QCOMPARE(item->isSeparator(), name.startsWith('N'));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        // This context confines a key to the widget that holds the action and its children; Qt's
        // default would let it act in the whole window.
        if (!shortcut.isEmpty())
            QCOMPARE(item->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        // One number serves two properties: -1 is not checkable, 0 checkable and off, 1 checkable
        // and on.
        QCOMPARE(item->isCheckable(), checked >= 0);
        QCOMPARE(item->isChecked(), checked == 1);
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(!item->icon().isNull(), picture);
    }

    void menusInOrderWithTheirSubmenu()
    {
        QCOMPARE(m_menu->objectName(), QString("PopupMenu"));
        QStringList names;
        for (QAction *action : m_menu->actions())
            names << action->objectName();
        QCOMPARE(names, QStringList({"mnuOne", "N1", "mnuCheck", "mnuOff", "mnuSub"}));
        // The submenu takes its row's name with Menu added, while its title in the parent menu,
        // the menuAction(), bears the row's own name. The 3 includes the separator N2.
        QMenu *submenu = m_window->findChild<QMenu *>("mnuSubMenu");
        QVERIFY(submenu);
        QCOMPARE(submenu->menuAction()->objectName(), QString("mnuSub"));
        QCOMPARE(submenu->actions().size(), 3);

        QStringList commands;
        // The list goes down into the submenu in row order and leaves out separators and the
        // submenu's title.
        for (QAction *action : menuCommands(m_menu))
            commands << action->objectName();
        QCOMPARE(commands, QStringList({"mnuOne", "mnuCheck", "mnuOff", "mnuInner", "mnuInner2"}));
        // mnuInner2 runs PlayNext as well; the first in order is found. A command on no row gives
        // null, so a caller has to test for it.
        QCOMPARE(menuItemFor(m_menu, Command::PlayNext)->objectName(), QString("mnuOne"));
        QCOMPARE(menuItemFor(m_menu, Command::CaptionSyncEarlier)->objectName(), QString("mnuInner"));
        QVERIFY(!menuItemFor(m_menu, Command::INISave));
    }

    // By default trigger() flips the mark of a checkable QAction. Here the mark has to stand as it
    // was after the run, tried once from on and once from off, because the operation behind the
    // command sets it.
    void anItemRunsItsCommandOnceAndLeavesItsMark()
    {
        QAction *check = m_window->findChild<QAction *>("mnuCheck");
        check->trigger();
        QVERIFY(check->isChecked());
        check->setChecked(false);  // as the operation behind it does
        check->trigger();
        QVERIFY(!check->isChecked());
        // trigger() does nothing on a disabled action, so ToggleMute is missing from the list
        // below.
        m_window->findChild<QAction *>("mnuOff")->trigger();  // disabled
        m_window->findChild<QAction *>("mnuInner2")->trigger();
        m_window->findChild<QAction *>("mnuSub")->trigger();  // a title runs nothing
        QCOMPARE(m_ran, QStringList({"ToggleCaptions", "ToggleCaptions", "PlayNext"}));
    }

    // Both line edits lie in the same active window, but one is a child of the carrier and the
    // other its sibling. The keys have to work from the first and do nothing in the second.
    void shortcutsActWhereAControlCarriesTheMenu()
    {
        auto *layout = new QVBoxLayout(m_window.get());
        auto *carrier = new QWidget;
        auto *inside = new QLineEdit(carrier);
        auto *outside = new QLineEdit;
        layout->addWidget(carrier);
        layout->addWidget(outside);
        carryMenu(carrier, m_menu);
        m_window->show();
        // Shortcuts go by the active window and the focus, so both are waited for before a key is
        // sent; a key sent too early would be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        inside->setFocus();
        QTRY_VERIFY(inside->hasFocus());
        QTest::keySequence(inside, QKeySequence("Ctrl+O"));
        QTest::keySequence(inside, QKeySequence("F7"));  // a submenu's item too
        outside->setFocus();
        QTRY_VERIFY(outside->hasFocus());
        // Adds nothing to m_ran: a third entry would mean the shortcut reaches beyond the carrier.
        QTest::keySequence(outside, QKeySequence("Ctrl+O"));
        QCOMPARE(m_ran, QStringList({"PlayNext", "CaptionSyncEarlier"}));
    }

private:
    std::unique_ptr<QWidget> m_window;
    // Set again by init() along with the window it was built for.
    QMenu *m_menu = nullptr;
    QStringList m_ran;
};

QTEST_MAIN(MenuRowsTest)
#include "tst_menurows.moc"
