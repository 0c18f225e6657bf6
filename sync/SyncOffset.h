// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionTable.h"

#include <cstdint>
#include <vector>

// The offset that best lines a caption table up with where people speak: the caption signal
// (1 from each entry with text to the next entry's start, at most kLongestCaptionMs; 0 over
// blank entries and gaps) and the speech signal (10 ms frames) are cross-correlated with FFTW,
// both less their means, over shifts of up to maxShiftMs either way.
//
// offsetMs is the sync offset to apply (added to every start time: positive when the captions
// come too early). confidence is the correlation coefficient of the two signals at that shift
// (about 0 for signals that have nothing to do with each other, 1 for the same); below
// kConfidentAbove the offset is not to be trusted. Reentrant; runs on any thread, in time
// linear in the film's length (times a logarithm).
struct SyncEstimate {
    bool speech = false;    // the speech signal has any speech
    bool captions = false;  // the table has any caption with text
    double offsetMs = 0;
    double confidence = 0;
};

inline constexpr double kConfidentAbove = 0.2;
inline constexpr int kLongestCaptionMs = 8000;
inline constexpr int kMaxShiftMs = 120000;

SyncEstimate estimateSyncOffset(const std::vector<uint8_t> &speech, const CaptionTable &captions,
                                int maxShiftMs = kMaxShiftMs);

// The caption signal itself, one value per 10 ms over `frames` frames (for tests).
std::vector<uint8_t> captionSignal(const CaptionTable &captions, size_t frames);
