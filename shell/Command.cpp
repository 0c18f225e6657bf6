// SPDX-License-Identifier: GPL-3.0-or-later
#include "Command.h"

#include <QMetaEnum>

QString commandName(Command command)
{
    return QString::fromLatin1(QMetaEnum::fromType<Command>().valueToKey(int(command)));
}

bool isWindowCommand(Command command)
{
    // Rests on the enum's order: shared commands must be declared before ToggleListPanel.
    return int(command) >= int(Command::ToggleListPanel);
}
