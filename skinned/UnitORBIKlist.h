// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourKeyWindow.h"
#include "Command.h"

#include <QImage>

class PlayList;
class PlayListBox;
class QMenu;
class QToolButton;
class SkinImages;
class SkinPictureBox;

// The play list window (frmorbiklist): a see-through floating window, 210 wide and 327 high as
// made (the program gives it its height), hidden when made, holding the skin pictures imgList1
// along its top edge and imgList2 along its bottom edge, the hide button btnPlayListClose, the
// list box lstPlayList and the buttons btnAddFile, btnRemoveFile and btnNewList below it.
//
// A view: each button asks its command of the handler given at construction (ToggleListPanel,
// AddFiles, RemoveSelected, ClearList); a double-click (or Enter) on an entry asks for
// PlaySelected. The list box shows the play list, full paths in the list's sorted order, and
// hands the user's change of its selection (click or arrow keys) to PlayList::SelectEntry, once
// per change. Every resize lays the window out again by ListWindowLayout::at. UI thread only.
class Tfrmorbiklist : public ColourKeyWindow {
    Q_OBJECT
public:
    explicit Tfrmorbiklist(CommandHandler handler, QWidget *parent = nullptr);

    // The list box shows list (not owned; it must outlive the window's use of it). Once only.
    void setPlayList(PlayList *list);

    // menu (the list menu, not owned) opens at the pointer on a right click on any control of
    // the window, and its shortcuts act while the focus is in the window.
    void setListMenu(QMenu *menu);

    // The skin's two list pictures, each drawn unstretched across the window's width, the top
    // one from the top edge, the bottom one up from the bottom edge, and shown at once; a null
    // picture leaves only the controls there.
    void setSkin(const SkinImages &skin);
    void setPictures(const QImage &top, const QImage &bottom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormResize();

    CommandHandler m_handler;
    SkinPictureBox *m_top;
    SkinPictureBox *m_bottom;
    QToolButton *m_hide;
    QToolButton *m_add;
    QToolButton *m_remove;
    QToolButton *m_clear;
    PlayListBox *m_listBox;
};
