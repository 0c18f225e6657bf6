// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AutoSync.h"

// The automatic sync as a module that the players load when it is first asked for: FFmpeg's
// libraries, the voice detector and FFTW are then loaded with it, not at every start (they make
// up about 110 of the players' libraries and 60-70 ms of their start). The module and the
// program come from one build: the build's version is part of the entry.
struct SyncModuleEntry {
    const char *version;  // ORB_VERSION of the build the module comes from
    AutoSyncResult (*run)(const QString &mediaPath, const CaptionTable &captions,
                          const std::atomic<bool> &stop, const std::function<void(double)> &progress);
};

// The module's file name, and the name of its one exported function, which returns the entry.
inline constexpr const char *kSyncModuleFile = "orb-sync.so";
inline constexpr const char *kSyncModuleSymbol = "orb_sync_module_entry";
using SyncModuleEntryFunction = const SyncModuleEntry *(*)();
