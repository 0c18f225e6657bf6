// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding a window's controls by their object names, as the tests look at them.

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of root named name, of type T, however deep; the test run stops when there is none
// (a test that reaches for a control its window does not have is itself broken).
template <typename T>
T *named(const QObject &root, const QString &name)
{
    T *found = root.findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(root.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}
