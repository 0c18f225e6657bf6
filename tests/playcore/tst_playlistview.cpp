// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayList.h"
#include "PlayListViewBinding.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

// Drives a real QListView over a PlayList through a PlayListViewBinding and checks both
// directions: clicks and keys must reach the list's current entry, and changes made in the list
// must show as the view's selection. init() builds list, view and binding afresh around four
// entries, and cleanup() deletes the view before the list it shows. After each step the tests
// compare m_list->currentIndex() with selectedRows() or the view's current index, since these hold
// the same choice in different objects and could drift apart.
class PlayListViewTest : public QObject {
    Q_OBJECT

private:
    PlayList *m_list = nullptr;
    QListView *m_view = nullptr;
    PlayListViewBinding *m_binding = nullptr;

    // Comparing the result with a one-element list also proves that no second row is selected.
    // With several rows the order would be that of selectedIndexes(), which is not sorted.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
            rows.append(index.row());
        return rows;
    }

    // visualRect() gives viewport coordinates, so these points are for clicks on
    // m_view->viewport(), not on the view itself.
    QPoint rowCentre(int row) const
    {
        return m_view->visualRect(m_list->index(row)).center();
    }

private slots:
    void init()
    {
        m_list = new PlayList;
        // Added in sorted order, so rows 0 to 3 are a to d and rowCentre(2) hits c.
        m_list->addEntries({"/m/a.avi", "/m/b.avi", "/m/c.avi", "/m/d.avi"});
        m_view = new QListView;
        // The height must leave room under the four rows: the tests click at (150, 190) to hit no
        // entry.
        m_view->resize(300, 200);
        m_binding = new PlayListViewBinding(m_view, m_list);
        m_view->show();
        // Click positions come from the laid-out view, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    void cleanup()
    {
        delete m_view;
        delete m_list;
    }

    void clickAndKeysSelectTheEntryAndEnableThePlayCommand()
    {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
        QCOMPARE(m_list->currentIndex(), 1);
        QVERIFY(m_list->playCommandEnabled());
        // Starts from the row the click left current, so 1 becomes 2. Keys go to the view, clicks
        // to its viewport.
        QTest::keyClick(m_view, Qt::Key_Down);
        QCOMPARE(m_list->currentIndex(), 2);
        QCOMPARE(selectedRows(), QList<int>{2});
    }

    void currentEntrySetByPlaybackShowsWithoutCountingAsSelection()
    {
        m_list->setCurrentIndex(3);
        QCOMPARE(selectedRows(), QList<int>{3});
        QCOMPARE(m_view->currentIndex().row(), 3);
        // The view's selection did change, so this fails if the binding passes that change back to
        // the list as a choice of the user.
        QVERIFY(!m_list->playCommandEnabled());
        m_list->setCurrentIndex(-1);
        QVERIFY(selectedRows().isEmpty());
        QCOMPARE(m_list->currentIndex(), -1);
    }

    // The selection model moves its current row to a neighbour when the current row goes; that
    // must not select the neighbour in the list.
    void removingTheSelectedEntryLeavesNoSelection()
    {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
        m_list->RemoveSelected();
        QCOMPARE(m_list->currentIndex(), -1);
        QVERIFY(selectedRows().isEmpty());
        QCOMPARE(m_list->count(), 3);

        // A click below the entries, or a control-click on the selected one, keeps the entry.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(0));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(150, 190));
        QCOMPARE(m_list->currentIndex(), 0);
        // In a single-selection view a control-click takes the selection off the selected row;
        // here the row has to stay selected, in step with the list.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
        QCOMPARE(m_list->currentIndex(), 0);
        QCOMPARE(selectedRows(), QList<int>{0});

        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(0));
        m_list->ClearList();
        QCOMPARE(m_list->currentIndex(), -1);
        QVERIFY(selectedRows().isEmpty());
    }

    void selectionStaysOnTheEntryWhenOthersMove_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("toggleSort");
        // Sorts before the /m/ entries, so the chosen entry moves from row 2 to 3; the hundred
        // entries of the next case move it to 102.
        QTest::newRow("one entry before it") << QStringList{"/a/0.avi"} << false;
        QStringList many;
        for (int i = 0; i < 100; ++i)
            many.append(QStringLiteral("/a/%1.avi").arg(i));
        QTest::newRow("many entries before it") << many << false;
        QStringList after;
        for (int i = 0; i < 100; ++i)
            after.append(QStringLiteral("/z/%1.avi").arg(i));
        QTest::newRow("many entries after it") << after << false;
        // With sorting off the two go to the end, as rows 4 and 5. Sorting again puts them first,
        // and the chosen entry moves from 2 to 4.
        QTest::newRow("sorting again") << QStringList{"/0/late.avi", "/A/late.avi"} << true;
    }

    void selectionStaysOnTheEntryWhenOthersMove()
    {
        QFETCH(QStringList, added);
        QFETCH(bool, toggleSort);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(2));
        const QString chosen = m_list->entry(2);
        // Has to come before addEntries(), or the new entries would be sorted in at once and the
        // second toggle would have no late entries to move.
        if (toggleSort)
            m_list->ToggleSort();
        m_list->addEntries(added);
        if (toggleSort)
            m_list->ToggleSort();
        QCOMPARE(m_list->entry(m_list->currentIndex()), chosen);
        QCOMPARE(selectedRows(), QList<int>{m_list->currentIndex()});
        QCOMPARE(m_view->currentIndex().data().toString(), chosen);
    }

    void doubleClickOnAnEntryRequestsPlay()
    {
        QSignalSpy play(m_binding, &PlayListViewBinding::playRequested);
        // Qt delivers a double click as press, release, double-click, release.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(3));
        // The click before has already selected row 3, so the double-click must request play once
        // without disturbing that selection.
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(3));
        QCOMPARE(play.count(), 1);
        QCOMPARE(m_list->currentIndex(), 3);
        QVERIFY(m_list->playCommandEnabled());

        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(150, 190)); // no entry
        QCOMPARE(play.count(), 1);
        QCOMPARE(m_list->currentIndex(), 3);
    }

    // Each gesture of the user chooses at most once: SelectEntry runs once per click, key or
    // double-click. Where clicks count, a click on the entry already selected chooses it again.
    void eachChoiceSelectsTheEntryOnce_data()
    {
        QTest::addColumn<bool>("clicksCount");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QList<int>>("chosen");
        // Names the case from both parts, such as "clicks count, arrow key".
        const auto row = [](bool clicks, const char *gesture, const QList<int> &chosen) {
            QTest::addRow("%s, %s", clicks ? "clicks count" : "selection changes", gesture)
                << clicks << QString(gesture) << chosen;
        };
        for (const bool clicks : {false, true}) {
            row(clicks, "click another entry", {2});
            // The one gesture where the two modes differ: the selection does not change, so there
            // is a choice only where clicks count.
            row(clicks, "click the selected entry", clicks ? QList<int>{1} : QList<int>{});
            row(clicks, "double-click another entry", {2});
            row(clicks, "arrow key", {2});
        }
    }

    void eachChoiceSelectsTheEntryOnce()
    {
        QFETCH(bool, clicksCount);
        QFETCH(QString, gesture);
        QFETCH(QList<int>, chosen);
        // The mode is given to the binding's constructor, so view and binding are built again on
        // the same list; cleanup() then deletes this second view.
        delete m_view;
        m_view = new QListView;
        m_view->resize(300, 200);
        m_binding = new PlayListViewBinding(m_view, m_list, clicksCount ? PlayListViewBinding::Choice::ChooseOnClick
                                                                      : PlayListViewBinding::Choice::OnSelectionChange);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        // Done before the spies exist, so that they record the gesture alone.
        m_list->setCurrentIndex(1);  // selected by the program, not chosen
        QSignalSpy choices(m_binding, &PlayListViewBinding::entryChosen);
        QSignalSpy enabled(m_list, &PlayList::playCommandEnabledChanged);
        if (gesture == "click another entry")
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(2));
        else if (gesture == "click the selected entry")
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(1));
        else if (gesture == "double-click another entry") {
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(2));
            QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(2));
        } else {
            m_view->setFocus();
            QTest::keyClick(m_view, Qt::Key_Down);
        }
        QList<int> rows;
        // The first argument of entryChosen is the row.
        for (const QList<QVariant> &choice : choices)
            rows << choice.at(0).toInt();
        QCOMPARE(rows, chosen);
        QCOMPARE(m_list->playCommandEnabled(), !chosen.isEmpty());
        QCOMPARE(enabled.count(), chosen.isEmpty() ? 0 : 1);
        // Without a choice the entry set by the program, row 1, must still be current.
        QCOMPARE(m_list->currentIndex(), chosen.isEmpty() ? 1 : chosen.last());
    }
};

QTEST_MAIN(PlayListViewTest)
#include "tst_playlistview.moc"
