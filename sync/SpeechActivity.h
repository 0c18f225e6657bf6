// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where people speak in a media file: its sound (the first audio stream only, video and other
// streams are not decoded) is decoded through FFmpeg's libraries at 8 kHz, mono, and a voice
// activity detector (webrtc-audio-processing's) marks each 10 ms. A long file is cut into
// stretches decoded side by side on a few threads.
//
// Runs on any thread; reentrant. `stop` is looked at often: once set, nothing more is done and
// nullopt comes back. `progress` (0..1) is called from the decoding threads.
struct SpeechActivity {
    static constexpr int kFrameMs = 10;
    std::vector<uint8_t> voiced;  // one per 10 ms from the start of the sound: 1 speech, 0 not
    double seconds = 0;           // the sound's length
};

struct SpeechResult {
    std::optional<SpeechActivity> activity;
    QString error;  // why there is none (in Korean): no sound, cannot be read, stopped
};

// Keeps the decoder libraries' own warnings (a damaged packet, a stream's odd timestamps) off
// standard error; errors still show. For a program of its own (smidump): it is process-wide.
void quietDecoderWarnings();

SpeechResult detectSpeech(const QString &mediaPath, const std::atomic<bool> &stop,
                          const std::function<void(double)> &progress = {});
