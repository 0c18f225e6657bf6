// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlayListViewBinding.h"

#include <QColor>
#include <QFont>
#include <QListView>

class PlayList;

// A play list box: a list view of full paths in the program's font and text colour on black,
// in rows 13 pixels high, each path shortened at its left end when it does not fit, so that the
// file name stays in sight.
//
// Enter on the current entry counts as a double-click on it (doubleClicked). A shortened entry
// shows its whole path as a tool tip. An entry that could not be played (PlayList::FailureRole)
// has a red sign before its name and says why in its tool tip. UI thread only.
class PlayListBox : public QListView {
    Q_OBJECT
public:
    PlayListBox(QWidget *parent, const QString &name, const QFont &font, const QColor &text);

    static constexpr int itemHeight = 13;

    // Draws the entries over the captions' near-black outline (for a box on a see-through
    // window). Off at start.
    void setTextOutlined(bool on);
    bool textOutlined() const { return m_outlined; }

    // Shows list and hands the user's choice of an entry to it (see PlayListViewBinding); a
    // double-click or Enter on an entry emits playRequested(). list must outlive the box's use
    // of it.
    void showPlayList(PlayList *list, PlayListViewBinding::Choice choice);

signals:
    void playRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool m_outlined = false;
};
