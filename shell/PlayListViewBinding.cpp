// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayListViewBinding.h"

#include "PlayList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

// Ties a view's selection to a PlayList's current entry, both ways. Signals from the list run
// showCurrent(), which moves the selection with m_showing set; a change of the selection runs
// takeSelection(), which ignores it while m_showing is set and otherwise hands the row to
// choose(). The model is set before selectionChanged is connected, because setModel() gives the
// view a new selection model.
PlayListViewBinding::PlayListViewBinding(QAbstractItemView *view, PlayList *list, Choice choice)
    : QObject(view), m_view(view), m_list(list), m_choice(choice)
{
    view->setModel(list);
    // A reset clears the view's selection; the current entry may still be at the same row.
    connect(list, &QAbstractItemModel::modelReset, this, &PlayListViewBinding::showCurrent);
    connect(list, &QAbstractItemModel::layoutChanged, this, &PlayListViewBinding::showCurrent);
    connect(list, &PlayList::currentIndexChanged, this, &PlayListViewBinding::showCurrent);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlayListViewBinding::takeSelection);
    if (m_choice == Choice::ChooseOnClick) {
        // The viewport, not the view, receives the mouse events, and the filter sees a press
        // before the view moves the selection for it.
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
            if (index.isValid() && !m_pressChose)
                choose(index.row());
        });
    }
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit playRequested();
    });
    showCurrent();
}

bool PlayListViewBinding::eventFilter(QObject *, QEvent *event)
{
    // Each press may choose once: by moving the selection, else by its click. The second press
    // of a double-click chooses nothing.
    if (event->type() == QEvent::MouseButtonPress)
        m_pressChose = false;
    else if (event->type() == QEvent::MouseButtonDblClick)
        m_pressChose = true;
    return false;
}

void PlayListViewBinding::showCurrent()
{
    if (!m_list)
        return;
    QItemSelectionModel *selection = m_view->selectionModel();
    // Put back to its earlier value on every return, so a nested call leaves an outer one's guard
    // standing.
    const QScopedValueRollback guard(m_showing, true);
    const int row = m_list->currentIndex();
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_list->index(row);
    const bool shown = selection->currentIndex() == index
        && selection->selectedIndexes() == QModelIndexList{index};
    // Even when the row is already selected, the view still scrolls to it below.
    if (!shown)
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

void PlayListViewBinding::takeSelection()
{
    if (m_showing || !m_list)
        return;
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        showCurrent(); // as in a list box, a click beside the entries keeps the selection
    else
        choose(selected.constFirst().row());
}

void PlayListViewBinding::choose(int row)
{
    // Set before the click arrives: with row 1 selected, a press on row 3 chooses 3 here, and the
    // click on release then finds the flag and does nothing.
    m_pressChose = true;
    m_list->SelectEntry(row);
    emit entryChosen(row);
}
