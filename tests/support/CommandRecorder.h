// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Command.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Writes down, in order, every command the views it listens to ask for, and the files dropped on
// them.
class CommandRecorder : public QObject {
public:
    QList<Command> commands;
    QList<QStringList> drops;

    // view: anything with a commandRequested(Command) signal (and, with drops, filesDropped).
    template <typename View>
    void listenTo(View *view)
    {
        connect(view, &View::commandRequested, this, [this](Command command) { commands << command; });
    }
    template <typename View>
    void listenToDrops(View *view)
    {
        connect(view, &View::filesDropped, this, [this](const QStringList &paths) { drops << paths; });
    }

    // The commands' names, in order.
    QStringList calls() const
    {
        QStringList names;
        for (Command command : commands)
            names << commandName(command);
        return names;
    }
    void clear()
    {
        commands.clear();
        drops.clear();
    }
};
