// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The program's own icon, as its windows show it: the pictures compiled into the program under
// ":/icons/<program>/" (one PNG per size, the same the installation puts in the hicolor theme).
// A null icon when the program carries none (test programs).
QIcon programIcon(const QString &program);
