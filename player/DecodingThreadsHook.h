// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <thread>

struct mpv_handle;
struct MpvApi;

// Sets libmpv's decoding threads and the frames it decodes ahead for each file it opens, as
// decodingThreadsFor() and decodeAheadFramesFor() choose for the file's video tracks
// (DecodingThreads.h).
//
// libmpv stops at its "on_preloaded" hook for each file, once the file's tracks are known and
// before their decoders are made, until the hook is answered. A thread of its own answers it
// through a client handle of its own, so that the wait does not depend on the UI thread being
// free (at start-up it is busy showing the window, and each turn through it would come before
// the first picture).
//
// Made on the UI thread after the core is initialised and before any file is loaded (adding
// the hook waits for libmpv's core); must be destroyed before the core is.
class DecodingThreadsHook {
public:
    DecodingThreadsHook(const MpvApi &api, mpv_handle *core);
    ~DecodingThreadsHook();   // stops the thread and lets go of its handle; a waiting file goes on
    DecodingThreadsHook(const DecodingThreadsHook &) = delete;
    DecodingThreadsHook &operator=(const DecodingThreadsHook &) = delete;

    // Whether the hook could be set up; without it libmpv decodes with the threads set before.
    bool isActive() const { return m_client != nullptr; }

private:
    void run();
    void answer(uint64_t hookId);

    const MpvApi &m_api;
    mpv_handle *m_client = nullptr;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
