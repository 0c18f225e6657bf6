// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SyncModule.h"

#include <QString>

// Loads the automatic sync's module (SyncModule.h) once per process, when it is first needed:
// from the program's own folder (a build), else from the installed module folder beside it.
namespace SyncModuleLoader {

using AutoSyncFunction = decltype(SyncModuleEntry::run);

// The module's sync, loading it on the first call; from any thread (a call while another loads
// waits for it). nullptr when there is no usable module: *why then says so, in Korean, as the
// sync's notice shows it.
AutoSyncFunction autoSync(QString *why);

// Loads the module at path as autoSync() does, but every call anew and from that path only (for
// tests): nullptr and *why when it is not a sync module of this version.
AutoSyncFunction loadFrom(const QString &path, QString *why);

} // namespace SyncModuleLoader
