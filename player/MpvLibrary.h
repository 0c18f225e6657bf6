// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QObject>

#include <functional>

// The libmpv functions the player uses. libmpv is loaded at run time rather than linked:
// resolving its few hundred libraries takes the dynamic loader about 0.1 s, which at program
// start would come before the first window.
struct MpvApi {
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&::mpv_set_option_string) set_option_string = nullptr;
    decltype(&::mpv_set_property_async) set_property_async = nullptr;
    decltype(&::mpv_get_property_async) get_property_async = nullptr;
    decltype(&::mpv_observe_property) observe_property = nullptr;
    decltype(&::mpv_command_async) command_async = nullptr;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&::mpv_wait_event) wait_event = nullptr;
    decltype(&::mpv_error_string) error_string = nullptr;
    decltype(&::mpv_create_client) create_client = nullptr;
    decltype(&::mpv_destroy) destroy = nullptr;
    decltype(&::mpv_wakeup) wakeup = nullptr;
    decltype(&::mpv_get_property) get_property = nullptr;
    decltype(&::mpv_set_property) set_property = nullptr;
    decltype(&::mpv_free_node_contents) free_node_contents = nullptr;
    decltype(&::mpv_hook_add) hook_add = nullptr;
    decltype(&::mpv_hook_continue) hook_continue = nullptr;
    decltype(&::mpv_render_context_create) render_context_create = nullptr;
    decltype(&::mpv_render_context_free) render_context_free = nullptr;
    decltype(&::mpv_render_context_render) render_context_render = nullptr;
    decltype(&::mpv_render_context_update) render_context_update = nullptr;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
};

// Loads libmpv once per process, on a worker thread, and gives its functions.
//
// All members may be called from any thread. If libmpv cannot be loaded (the library is
// missing, or lacks a function), it warns once and the functions are never given.
namespace MpvLibrary {

// Starts loading, once; returns at once. Later calls do nothing.
void startLoading();

// The functions once loaded, or nullptr: still loading, not started, or failed.
const MpvApi *loadedApi();

// Calls then(api) on receiver's thread, from its event loop, once loading has ended: api is
// the functions, or nullptr when libmpv could not be loaded. Always queued, also when loading
// ended before; dropped if receiver is destroyed first. Does not start loading.
void whenLoaded(QObject *receiver, std::function<void(const MpvApi *api)> then);

} // namespace MpvLibrary
