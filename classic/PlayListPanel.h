// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassicWidgets.h"
#include "Command.h"

class PlayList;
class PlayListBox;
class QMenu;
class QToolButton;

// The play list panel `panelList` of the main window: the heading lblPlayList, its three small
// window buttons (btnMinPlayList and btnMaxPlayList disabled, btnClosePlayList), the list box
// lstboxPlayList, the four file buttons btnOpenFile, btnDeleteFile, btnNewList, btnSort and the
// five transport buttons btnPreList … btnNextList.
//
// A view: its buttons ask the handler it is made with for their commands (btnClosePlayList HideListPanel, the file buttons
// AddFiles, RemoveSelected, ClearList, ToggleSort, the transport buttons PlayPrevious,
// PlayOrResume, PausePlayback, StopPlayback, PlayNext), and a double-click or Enter on an entry
// asks for PlaySelected. The list box shows the play list and hands the user's choice of an
// entry to it (PlayListViewBinding, a click counting as the choice). UI thread only.
class PlayListPanel : public Panel {
    Q_OBJECT
public:
    static constexpr int designWidth = 169;

    PlayListPanel(QWidget *parent, CommandHandler run);

    // The list box shows list (not owned; it must outlive the panel's use of it).
    void setPlayList(PlayList *list);
    // The list box carries menu: it opens on a right click there, and its shortcuts act while
    // the list box has the focus.
    void carryMenu(QMenu *menu);
    // Gives the panel its place and lays out what follows its height: the list box 64 shorter,
    // the file buttons 27 below the list box, the transport buttons 20 below those.
    void layoutTo(const QRect &geometry);

private:
    PlayListBox *m_listBox;
    QList<QToolButton *> m_fileButtons;
    QList<QToolButton *> m_transportButtons;
};
