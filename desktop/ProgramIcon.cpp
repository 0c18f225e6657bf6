// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramIcon.h"

#include <QDirIterator>

// Gathers the PNGs lying directly in the program's resource folder into one icon, null if none
// match.
QIcon programIcon(const QString &program)
{
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icons/") + program, {QStringLiteral("*.png")}, QDir::Files);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon;
}
