// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QWidget;

// Files dropped onto a window from the desktop: the local paths of the drop's URLs, in the
// order given, byte-exact (names that are no UTF-8 included). Other URLs (web addresses) and
// drops without URLs give nothing.
QStringList droppedPaths(const QMimeData *data);

// A drag entering the window: accepted when it brings at least one local path.
void acceptLocalFiles(QDragEnterEvent *event);
// The drop: its local paths, the drop accepted when there are any.
QStringList takeDroppedPaths(QDropEvent *event);

// Makes window (and what lies in it, unless a part takes drops itself) take dropped local files
// and hand their paths to take, as a main window's own drops are handed on. For the program's
// floating windows, whose drops are the main window's.
void takeDropsOf(QWidget *window, std::function<void(const QStringList &)> take);
