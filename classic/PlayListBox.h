#pragma once

#include <QListView>

// The play list box `lstboxPlayList`: a list view of full paths, green on black in rows 13
// pixels high, each path shortened at its left end when it does not fit, so that the file name
// stays in sight.
//
// It tells the user's own choices apart from the program's: entryChosen follows a click on an
// entry and a move of the current entry with the keyboard, never a change the program makes.
// A shortened entry shows its whole path as a tool tip. UI thread only.
class PlayListBox : public QListView {
    Q_OBJECT
public:
    explicit PlayListBox(QWidget *parent);

    static constexpr int itemHeight = 13;

signals:
    // The user chose the entry in row by a click or with the keyboard.
    void entryChosen(int row);
    // The user double-clicked an entry, or pressed Enter on the current one: play it.
    void entryDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
};
