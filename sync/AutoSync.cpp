// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoSync.h"

#include "SpeechActivity.h"

// Works out how far captions and sound lie apart, and how sure that is. The cheap look for any
// caption text comes first, then detectSpeech decodes the sound, then estimateSyncOffset compares
// the two; an early return leaves the estimate at its default.
AutoSyncResult runAutoSync(const QString &mediaPath, const CaptionTable &captions,
                           const std::atomic<bool> &stop, const std::function<void(double)> &progress)
{
    AutoSyncResult result;
    bool anyText = false;
    for (int slot = 1; slot <= captions.count() && !anyText; ++slot)
        anyText = !captions.displayText(slot).trimmed().isEmpty();
    if (!anyText) {
        result.outcome = AutoSyncResult::Outcome::NoCaptions;
        return result;
    }
    const SpeechResult speech = detectSpeech(mediaPath, stop, progress);
    // Tested before the activity: a stopped run has none either and would otherwise pass for
    // NoSound.
    if (stop.load()) {
        result.outcome = AutoSyncResult::Outcome::Stopped;
        return result;
    }
    if (!speech.activity) {
        result.outcome = AutoSyncResult::Outcome::NoSound;
        result.reason = speech.error;
        return result;
    }
    result.estimate = estimateSyncOffset(speech.activity->voiced, captions);
    if (!result.estimate.speech)
        result.outcome = AutoSyncResult::Outcome::NoSpeech;
    else if (result.estimate.confidence < kConfidentAbove)
        result.outcome = AutoSyncResult::Outcome::NotSure;
    else
        result.outcome = AutoSyncResult::Outcome::Found;
    return result;
}
