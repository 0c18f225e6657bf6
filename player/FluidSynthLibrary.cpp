// SPDX-License-Identifier: GPL-3.0-or-later
#include "FluidSynthLibrary.h"

#include "RuntimeLibrary.h"

namespace {

// The runtime library of FluidSynth 2.x.
constexpr const char *kSoname = "libfluidsynth.so.3";

// Gives either a table with every function resolved or nullptr, never a partly filled one, so
// callers need to test only the table pointer and not each function in it.
const FluidSynthApi *load()
{
    RuntimeLibrary library("FluidSynth", kSoname, "MIDI files will not play");
    if (!library.open())
        return nullptr;
    // Kept for the life of the process, as the library is.
    auto *api = new FluidSynthApi;
    // The chain stops at the first name that does not resolve, leaving the later pointers null.
    // Each name is paired with the member of the same type, so a function added to FluidSynthApi
    // needs its own line here too; without one its pointer would stay null while the table still
    // counted as complete.
    const bool complete = library.resolve("delete_fluid_audio_driver", api->delete_fluid_audio_driver)
        && library.resolve("delete_fluid_settings", api->delete_fluid_settings)
        && library.resolve("delete_fluid_synth", api->delete_fluid_synth)
        && library.resolve("fluid_set_log_function", api->fluid_set_log_function)
        && library.resolve("fluid_settings_setint", api->fluid_settings_setint)
        && library.resolve("fluid_settings_setnum", api->fluid_settings_setnum)
        && library.resolve("fluid_settings_setstr", api->fluid_settings_setstr)
        && library.resolve("fluid_synth_all_notes_off", api->fluid_synth_all_notes_off)
        && library.resolve("fluid_synth_all_sounds_off", api->fluid_synth_all_sounds_off)
        && library.resolve("fluid_synth_cc", api->fluid_synth_cc)
        && library.resolve("fluid_synth_channel_pressure", api->fluid_synth_channel_pressure)
        && library.resolve("fluid_synth_get_cc", api->fluid_synth_get_cc)
        && library.resolve("fluid_synth_get_gain", api->fluid_synth_get_gain)
        && library.resolve("fluid_synth_get_program", api->fluid_synth_get_program)
        && library.resolve("fluid_synth_key_pressure", api->fluid_synth_key_pressure)
        && library.resolve("fluid_synth_noteoff", api->fluid_synth_noteoff)
        && library.resolve("fluid_synth_noteon", api->fluid_synth_noteon)
        && library.resolve("fluid_synth_pitch_bend", api->fluid_synth_pitch_bend)
        && library.resolve("fluid_synth_program_change", api->fluid_synth_program_change)
        && library.resolve("fluid_synth_set_gain", api->fluid_synth_set_gain)
        && library.resolve("fluid_synth_sfload", api->fluid_synth_sfload)
        && library.resolve("fluid_synth_sysex", api->fluid_synth_sysex)
        && library.resolve("fluid_synth_system_reset", api->fluid_synth_system_reset)
        && library.resolve("fluid_synth_write_float", api->fluid_synth_write_float)
        && library.resolve("new_fluid_audio_driver", api->new_fluid_audio_driver)
        && library.resolve("new_fluid_settings", api->new_fluid_settings)
        && library.resolve("new_fluid_synth", api->new_fluid_synth);
    // A library that opens but lacks one of the functions is treated like one that did not open.
    if (!complete) {
        delete api;
        return nullptr;
    }
    return api;
}

} // namespace

const FluidSynthApi *fluidSynth()
{
    // A static local is initialised once, even if several threads arrive together, and later calls
    // return the stored pointer. A nullptr is stored as well, so a failed load is not tried again
    // until the program restarts. MidiEngine's ensureSynth() tests the result before fl()
    // dereferences it unchecked.
    static const FluidSynthApi *const api = load();
    return api;
}
