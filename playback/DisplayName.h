// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A path as the user should read it. Names held as bytes that are no UTF-8 (FileNames.h) come
// from old Korean archives, which wrote them in the Korean code page: each part of the path
// (between "/") that holds such bytes is shown decoded from CP949 (bytes that do not decode as
// U+FFFD). Every other path is shown as it is. For display only: the path itself, to open or to
// store, stays as it was.
QString displayName(const QString &path);
