// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionTable.h"
#include "SyncOffset.h"

#include <QString>

#include <atomic>
#include <functional>

// The automatic sync of one film: where its people speak (SpeechActivity) against its captions
// (SyncOffset). Runs on any thread; `stop` ends it early.
struct AutoSyncResult {
    enum class Outcome { Found, NotSure, NoSpeech, NoCaptions, NoSound, Stopped };
    Outcome outcome = Outcome::NoSound;
    SyncEstimate estimate;
    QString reason;  // for NoSound: why the sound could not be read
};

AutoSyncResult runAutoSync(const QString &mediaPath, const CaptionTable &captions,
                           const std::atomic<bool> &stop, const std::function<void(double)> &progress = {});
