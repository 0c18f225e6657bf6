// SPDX-License-Identifier: GPL-3.0-or-later
#include "MpvLibrary.h"

#include "RuntimeLibrary.h"

#include <QMetaObject>
#include <QtGlobal>

#include <malloc.h>

#include <mutex>
#include <thread>

namespace {

// The runtime library of libmpv 0.35 (client API 2.x).
constexpr const char *kSoname = "libmpv.so.2";

// Blocks from this size up are mapped on their own and given back to the system when freed.
// libmpv zeroes a 10 MB buffer to find out each file's format and frees it at once. By default
// malloc raises this threshold to the size of the largest block freed, so from the second file
// on that buffer comes from the heap, and its pages stay with the process for good: 10 MB more
// for as long as the program runs. Blocks this big are few (decoded pictures are pooled).
constexpr int kMappedBlockSize = 1024 * 1024;

// Raised once, on the loading thread, when loading has ended.
class LoadFinished : public QObject {
    Q_OBJECT
signals:
    void finished();
};

struct LoaderState {
    std::mutex mutex;
    bool started = false;
    bool done = false;
    const MpvApi *api = nullptr;   // set once, before done
    LoadFinished *signal = nullptr;
};

LoaderState &state()
{
    // Never destroyed: the loading thread may still be running while the process ends.
    static LoaderState *s = new LoaderState;
    return *s;
}

const MpvApi *load()
{
    RuntimeLibrary library("libmpv", kSoname, "no file will play");
    if (!library.open())
        return nullptr;
    // Kept for the life of the process, as the library is.
    auto *api = new MpvApi;
    const bool complete = library.resolve("mpv_create", api->create)
        && library.resolve("mpv_initialize", api->initialize)
        && library.resolve("mpv_terminate_destroy", api->terminate_destroy)
        && library.resolve("mpv_set_option_string", api->set_option_string)
        && library.resolve("mpv_set_property_async", api->set_property_async)
        && library.resolve("mpv_get_property_async", api->get_property_async)
        && library.resolve("mpv_observe_property", api->observe_property)
        && library.resolve("mpv_command_async", api->command_async)
        && library.resolve("mpv_set_wakeup_callback", api->set_wakeup_callback)
        && library.resolve("mpv_wait_event", api->wait_event)
        && library.resolve("mpv_error_string", api->error_string)
        && library.resolve("mpv_create_client", api->create_client)
        && library.resolve("mpv_destroy", api->destroy)
        && library.resolve("mpv_wakeup", api->wakeup)
        && library.resolve("mpv_get_property", api->get_property)
        && library.resolve("mpv_set_property", api->set_property)
        && library.resolve("mpv_free_node_contents", api->free_node_contents)
        && library.resolve("mpv_hook_add", api->hook_add)
        && library.resolve("mpv_hook_continue", api->hook_continue)
        && library.resolve("mpv_render_context_create", api->render_context_create)
        && library.resolve("mpv_render_context_free", api->render_context_free)
        && library.resolve("mpv_render_context_render", api->render_context_render)
        && library.resolve("mpv_render_context_update", api->render_context_update)
        && library.resolve("mpv_render_context_set_update_callback",
                   api->render_context_set_update_callback);
    if (!complete) {
        delete api;
        return nullptr;
    }
    return api;
}

} // namespace

void MpvLibrary::startLoading()
{
    LoaderState &s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.started)
            return;
        s.started = true;
        // Before libmpv is there; a fixed threshold stays where it is set.
        mallopt(M_MMAP_THRESHOLD, kMappedBlockSize);
        if (!s.signal)
            s.signal = new LoadFinished;   // lives as long as the process
    }
    std::thread([&s] {
        const MpvApi *api = load();
        {
            std::lock_guard lock(s.mutex);
            s.api = api;
            s.done = true;
        }
        // After done is set: a receiver that whenLoaded() did not connect sees done instead.
        emit s.signal->finished();
    }).detach();
}

const MpvApi *MpvLibrary::loadedApi()
{
    LoaderState &s = state();
    std::lock_guard lock(s.mutex);
    return s.done ? s.api : nullptr;
}

void MpvLibrary::whenLoaded(QObject *receiver, std::function<void(const MpvApi *)> then)
{
    LoaderState &s = state();
    std::lock_guard lock(s.mutex);
    if (s.done) {
        QMetaObject::invokeMethod(receiver, [then = std::move(then), api = s.api] { then(api); },
                                  Qt::QueuedConnection);
        return;
    }
    if (!s.signal)
        s.signal = new LoadFinished;
    QObject::connect(s.signal, &LoadFinished::finished, receiver, [then = std::move(then)] {
        then(MpvLibrary::loadedApi());
    }, static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

#include "MpvLibrary.moc"
