// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodingThreadsHook.h"

#include "DecodingThreads.h"
#include "MpvLibrary.h"

namespace {
constexpr uint64_t kPreloadedHook = 1;   // reply_userdata of the hook
}

DecodingThreadsHook::DecodingThreadsHook(const MpvApi &api, mpv_handle *core)
    : m_api(api)
{
    m_client = m_api.create_client(core, "decoding-threads");
    if (!m_client)
        return;
    // On failure the handle is given back and nulled, which makes isActive() false and the
    // destructor a no-op.
    if (m_api.hook_add(m_client, kPreloadedHook, "on_preloaded", 0) < 0) {
        m_api.destroy(m_client);
        m_client = nullptr;
        return;
    }
    // Started last, since run() uses m_client as soon as it begins.
    m_thread = std::thread([this] { run(); });
}

DecodingThreadsHook::~DecodingThreadsHook()
{
    if (!m_client)
        return;
    // The flag must be set before the wakeup: the other way round, the thread could wake, still
    // read false and wait again without end, and join() would never return. The handle is
    // destroyed only after the join because the thread uses it until then.
    m_stopping = true;
    m_api.wakeup(m_client);
    m_thread.join();
    // libmpv lets a file its hook holds go on when the hook's client goes.
    m_api.destroy(m_client);
}

void DecodingThreadsHook::run()
{
    while (!m_stopping) {
        // Waits without a time limit; a wakeup arrives as an event that matches neither test
        // below, and the loop condition then sees m_stopping.
        const mpv_event *event = m_api.wait_event(m_client, -1);
        if (event->event_id == MPV_EVENT_SHUTDOWN)
            return;
        if (event->event_id == MPV_EVENT_HOOK && event->reply_userdata == kPreloadedHook)
            answer(static_cast<const mpv_event_hook *>(event->data)->id);
    }
}

void DecodingThreadsHook::answer(uint64_t hookId)
{
    // libmpv's core waits in the hook and serves these calls meanwhile.
    QList<VideoTrackShape> tracks;
    mpv_node trackList{};
    // If the property cannot be read, tracks stays empty and both choosers fall back to their
    // larger values.
    if (m_api.get_property(m_client, "track-list", MPV_FORMAT_NODE, &trackList) >= 0) {
        tracks = videoTracksOf(trackList);
        // The shapes hold their own copies of the codec names, so the node can be freed before
        // they are used.
        m_api.free_node_contents(&trackList);
    }
    int64_t threads = decodingThreadsFor(tracks);
    m_api.set_property(m_client, "vd-lavc-threads", MPV_FORMAT_INT64, &threads);
    const int64_t ahead = decodeAheadFramesFor(tracks);
    int queue = ahead > 0 ? 1 : 0;
    // Written for every file, also when 0, because the value set for the previous file would
    // otherwise remain.
    m_api.set_property(m_client, "vd-queue-enable", MPV_FORMAT_FLAG, &queue);
    if (ahead > 0) {
        int64_t frames = ahead;
        m_api.set_property(m_client, "vd-queue-max-samples", MPV_FORMAT_INT64, &frames);
    }
    m_api.hook_continue(m_client, hookId);
}
