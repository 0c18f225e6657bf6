// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncModule.h"

// Gives the loader one static entry, valid while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const SyncModuleEntry *orb_sync_module_entry()
{
    static const SyncModuleEntry entry{ORB_VERSION, &runAutoSync};
    return &entry;
}
