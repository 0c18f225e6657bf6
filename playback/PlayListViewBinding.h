#pragma once

#include <QObject>
#include <QPointer>

class PlayList;
class QAbstractItemView;

// Shows a PlayList in a list view and keeps the view's selection and the list's current entry in
// step both ways:
// - the user selects a row (click, keyboard) -> PlayList::SelectEntry (which enables the play
//   command); a click beside the entries or a control-click does not unselect the entry;
// - the list's current entry changes (playback moves it, entries are added, removed, sorted) ->
//   that row is selected and scrolled into view, without counting as the user's selection;
// - a double-click on an entry -> playRequested(), which the program connects to its play
//   operation (the click before it has already selected the entry).
// The binding sets the list as the view's model, in single selection; it belongs to the view.
// UI thread only.
class PlayListViewBinding : public QObject {
    Q_OBJECT
public:
    PlayListViewBinding(QAbstractItemView *view, PlayList *list);

signals:
    void playRequested();

private:
    void showCurrent();
    void takeSelection();

    QAbstractItemView *m_view;
    QPointer<PlayList> m_list;
    bool m_showing = false; // the binding itself is changing the selection
};
