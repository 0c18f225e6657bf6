// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

// Calls then() once, from the event loop, right after one of the application's windows has
// been exposed for the first time (and so painted and put on the screen), or, if none is,
// latestMs after this call. A window already exposed counts at once. Work that would hold up
// the first picture of the program (loading a large library, for one) is started this way.
//
// UI thread only. Nothing is called if context is destroyed first.
void callAfterFirstExpose(QObject *context, int latestMs, std::function<void()> then);
