// SPDX-License-Identifier: GPL-3.0-or-later
#include "FluidSynthLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace {

// The runtime library of FluidSynth 2.x.
constexpr const char *kSoname = "libfluidsynth.so.3";

template <typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        qWarning("FluidSynth (%s) has no %s; MIDI files will not play", kSoname, name);
    return function != nullptr;
}

const FluidSynthApi *load()
{
    void *library = dlopen(kSoname, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        qWarning("FluidSynth could not be loaded (%s); MIDI files will not play", dlerror());
        return nullptr;
    }
    // Kept for the life of the process, as the library is.
    auto *api = new FluidSynthApi;
    const bool complete = resolve(library, "delete_fluid_audio_driver", api->delete_fluid_audio_driver)
        && resolve(library, "delete_fluid_settings", api->delete_fluid_settings)
        && resolve(library, "delete_fluid_synth", api->delete_fluid_synth)
        && resolve(library, "fluid_set_log_function", api->fluid_set_log_function)
        && resolve(library, "fluid_settings_setint", api->fluid_settings_setint)
        && resolve(library, "fluid_settings_setnum", api->fluid_settings_setnum)
        && resolve(library, "fluid_settings_setstr", api->fluid_settings_setstr)
        && resolve(library, "fluid_synth_all_notes_off", api->fluid_synth_all_notes_off)
        && resolve(library, "fluid_synth_all_sounds_off", api->fluid_synth_all_sounds_off)
        && resolve(library, "fluid_synth_cc", api->fluid_synth_cc)
        && resolve(library, "fluid_synth_channel_pressure", api->fluid_synth_channel_pressure)
        && resolve(library, "fluid_synth_get_cc", api->fluid_synth_get_cc)
        && resolve(library, "fluid_synth_get_gain", api->fluid_synth_get_gain)
        && resolve(library, "fluid_synth_get_program", api->fluid_synth_get_program)
        && resolve(library, "fluid_synth_key_pressure", api->fluid_synth_key_pressure)
        && resolve(library, "fluid_synth_noteoff", api->fluid_synth_noteoff)
        && resolve(library, "fluid_synth_noteon", api->fluid_synth_noteon)
        && resolve(library, "fluid_synth_pitch_bend", api->fluid_synth_pitch_bend)
        && resolve(library, "fluid_synth_program_change", api->fluid_synth_program_change)
        && resolve(library, "fluid_synth_set_gain", api->fluid_synth_set_gain)
        && resolve(library, "fluid_synth_sfload", api->fluid_synth_sfload)
        && resolve(library, "fluid_synth_sysex", api->fluid_synth_sysex)
        && resolve(library, "fluid_synth_system_reset", api->fluid_synth_system_reset)
        && resolve(library, "fluid_synth_write_float", api->fluid_synth_write_float)
        && resolve(library, "new_fluid_audio_driver", api->new_fluid_audio_driver)
        && resolve(library, "new_fluid_settings", api->new_fluid_settings)
        && resolve(library, "new_fluid_synth", api->new_fluid_synth);
    if (!complete) {
        delete api;
        return nullptr;
    }
    return api;
}

} // namespace

const FluidSynthApi *fluidSynth()
{
    static const FluidSynthApi *const api = load();
    return api;
}
