// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class PlayList;
class QAbstractItemView;

// Shows a PlayList in a list view and keeps the view's selection and the list's current entry in
// step both ways. It is the one path from the user's choice of an entry to the play list:
// - the user selects a row (click, keyboard) -> PlayList::SelectEntry (which enables the play
//   command), once per choice; a click beside the entries or a control-click does not unselect
//   the entry;
// - where clicks count (ChooseOnClick), a click on the entry already selected chooses it again
//   (the classic list box's click); the click that ends a double-click chooses nothing more;
// - the list's current entry changes (playback moves it, entries are added, removed, sorted) ->
//   that row is selected and scrolled into view, without counting as the user's selection;
// - a double-click on an entry (a view may also emit doubleClicked for Enter) -> playRequested(),
//   which the program connects to its play command (the click before it has already chosen the
//   entry).
// The binding sets the list as the view's model, in single selection; it belongs to the view.
// UI thread only.
class PlayListViewBinding : public QObject {
    Q_OBJECT
public:
    enum class Choice { OnSelectionChange, ChooseOnClick };

    PlayListViewBinding(QAbstractItemView *view, PlayList *list,
                        Choice choice = Choice::OnSelectionChange);

signals:
    // The user chose the entry at row; SelectEntry has run for it.
    void entryChosen(int row);
    void playRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent();
    void takeSelection();
    void choose(int row);

    QAbstractItemView *m_view;
    QPointer<PlayList> m_list;
    Choice m_choice;
    bool m_showing = false;       // the binding itself is changing the selection
    bool m_pressChose = false;    // the mouse press under way has chosen an entry already
};
