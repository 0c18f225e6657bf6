// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuRows.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// Builds popup menus from rows and shares out the shortcuts of their items. addRows calls itself
// for submenus and stores the command's number in the item's data, by which menuItemFor finds it
// again in the flat list from menuCommands. carryMenu and actProgramWide add the same QAction
// objects to widgets, so a changed shortcut or enabled state holds there too. They take the items
// present at the call, so a menu has to be filled before it is carried.
void addRows(QMenu *menu, const std::vector<MenuRow> &rows, const MenuPictures &pictures,
             const CommandHandler &handler)
{
    for (const MenuRow &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QAction *action;
        // Tested before the separator: a row with submenu rows is a submenu whatever its caption.
        if (!row.submenu.empty()) {
            QMenu *submenu = menu->addMenu(caption);
            submenu->setObjectName(name + QLatin1String("Menu"));
            addRows(submenu, row.submenu, pictures, handler);
            action = submenu->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(caption);
            action->setShortcut(row.shortcut);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        action->setObjectName(name);
        if (row.picture && pictures)
            action->setIcon(pictures(row.picture));
        if (row.check != CheckMark::None) {
            action->setCheckable(true);
            action->setChecked(row.check == CheckMark::On);
        }
        action->setEnabled(row.enabled);
        // An item without a command keeps empty data, so menuItemFor cannot match it.
        if (!row.command)
            continue;
        const Command command = *row.command;
        action->setData(int(command));
        QObject::connect(action, &QAction::triggered, menu, [action, command, handler] {
            // The click flipped the mark; the operation decides what it shows.
            if (action->isCheckable()) {
                // Keeps the flip back from sending toggled a second time. A checked item is
                // unchecked by the click and checked again here, so the handler finds the mark as
                // it was before the click.
                const QSignalBlocker quiet(action);
                action->setChecked(!action->isChecked());
            }
            if (handler)
                handler(command);
        });
    }
}

} // namespace

QMenu *buildMenu(QWidget *parent, const char *objectName, const std::vector<MenuRow> &rows,
                 const MenuPictures &pictures, const CommandHandler &handler)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(objectName));
    addRows(menu, rows, pictures, handler);
    return menu;
}

QList<QAction *> menuCommands(const QMenu *menu)
{
    QList<QAction *> commands;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // A submenu's items take the place of its title, so the list keeps the order of the rows.
        if (action->menu())
            commands += menuCommands(action->menu());
        else
            commands.append(action);
    }
    return commands;
}

QAction *menuItemFor(const QMenu *menu, Command command)
{
    for (QAction *action : menuCommands(menu)) {
        if (action->data() == QVariant(int(command)))
            return action;
    }
    return nullptr;
}

void carryMenu(QWidget *carrier, const QMenu *menu)
{
    carrier->addActions(menuCommands(menu));
}

void actProgramWide(QWidget *window, const QMenu *commandMenu, const QMenu *listMenu)
{
    QList<QKeySequence> shared;
    for (const QAction *item : menuCommands(listMenu))
        if (!item->shortcut().isEmpty())
            shared.append(item->shortcut());
    for (QAction *item : menuCommands(commandMenu)) {
        // Qt triggers neither of two actions whose equal shortcuts are both active. If Del is in
        // both menus, widening one to the whole program would make it clash with the other, so it
        // is left alone.
        if (item->shortcut().isEmpty() || shared.contains(item->shortcut()))
            continue;
        // The context belongs to the action itself, so it also changes where the menu is already
        // carried.
        item->setShortcutContext(Qt::ApplicationShortcut);
        window->addAction(item);
    }
}

void popUpOnRightClick(QWidget *control, QMenu *menu)
{
    // Under this policy Qt emits the signal below instead of calling the control's
    // contextMenuEvent.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint &pos) {
        // A scroll area reports the point in its viewport.
        const auto *area = qobject_cast<QAbstractScrollArea *>(control);
        const QWidget *at = area ? area->viewport() : control;
        menu->popup(at->mapToGlobal(pos));
    });
}
