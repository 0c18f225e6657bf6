#pragma once

#include <QListView>

// The play list box `lstboxPlayList`: a list view of full paths, green on black in rows 13
// pixels high, each path shortened at its left end when it does not fit, so that the file name
// stays in sight.
//
// Enter on the current entry counts as a double-click on it (doubleClicked). A shortened entry
// shows its whole path as a tool tip. UI thread only.
class PlayListBox : public QListView {
    Q_OBJECT
public:
    explicit PlayListBox(QWidget *parent);

    static constexpr int itemHeight = 13;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
};
