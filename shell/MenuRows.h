// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"

#include <QKeySequence>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QIcon;
class QMenu;
class QWidget;

// A menu's check mark at start: none, or a checkable item unchecked or checked.
enum class CheckMark { None, Off, On };

// One row of a popup menu, in menu order: an item that runs a command, a separator (caption
// "-"), or a submenu (its rows in submenu). Captions are UTF-8, with "&" before an access key.
struct MenuRow {
    const char *name;                // the item's object name (a submenu's: its title item's)
    const char *caption = "-";
    QKeySequence shortcut = {};
    const char *picture = nullptr;   // the name asked of the program's pictures; null: none
    std::optional<Command> command = {};
    CheckMark check = CheckMark::None;
    bool enabled = true;
    std::vector<MenuRow> submenu = {};
};

using MenuPictures = std::function<QIcon(const char *name)>;

// Makes the popup menu `objectName` of parent from rows. Each item runs its command through
// handler when triggered (by a click, its shortcut or code). A submenu is a QMenu named after its
// row with "Menu" appended, its title item named after the row.
//
// A check mark shows the state of the operation behind it: a click does not flip it by itself;
// the operation, or the program that watches it, sets it. Shortcuts act while the keyboard focus
// is in a control that carries the menu (see carryMenu), the focused control first and then the
// controls that hold it. UI thread only; the menu belongs to parent.
QMenu *buildMenu(QWidget *parent, const char *objectName, const std::vector<MenuRow> &rows,
                 const MenuPictures &pictures, const CommandHandler &handler);

// The items of a menu and of its submenus that run a command (no separators, no submenu titles).
QList<QAction *> menuCommands(const QMenu *menu);

// The first item of menu or of its submenus that runs command; null when none does.
QAction *menuItemFor(const QMenu *menu, Command command);

// carrier carries menu: its items' shortcuts act while the focus is in carrier or in a control
// it holds.
void carryMenu(QWidget *carrier, const QMenu *menu);

// The shortcuts of commandMenu that no item of listMenu shares act from every window of the
// program (the main window, its list, the caption window, the bars) while one of them is the
// active window, and while no modal dialog stands over them: window, which is shown as long as
// the program runs, holds them for that. The shared ones (as Del, Ctrl+A, Ctrl+C) keep acting
// only where their menus are carried, so that each reaches the menu of the control in use.
void actProgramWide(QWidget *window, const QMenu *commandMenu, const QMenu *listMenu);

// menu opens at the pointer on a right click on control (on a list box: on its rows and the
// room below them).
void popUpOnRightClick(QWidget *control, QMenu *menu);
