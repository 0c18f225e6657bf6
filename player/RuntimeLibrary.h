// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <dlfcn.h>

// A library the player loads at run time rather than links (libmpv, FluidSynth): opened local,
// so that its symbols and those of its libraries stay out of the program's namespace, and its
// functions looked up by name. What fails is told once, with what goes without it.
class RuntimeLibrary {
public:
    // name as people know it ("libmpv"), its runtime file name, and what goes without it.
    RuntimeLibrary(const char *name, const char *soname, const char *without)
        : m_name(name), m_soname(soname), m_without(without) {}

    // Loads it for the life of the process; false (warned) when it cannot be loaded.
    bool open()
    {
        m_handle = dlopen(m_soname, RTLD_LAZY | RTLD_LOCAL);
        if (!m_handle)
            qWarning("%s could not be loaded (%s); %s", m_name, dlerror(), m_without);
        return m_handle != nullptr;
    }

    // Sets function to the library's function symbol; false (warned) when it has none.
    template <typename Function>
    bool resolve(const char *symbol, Function &function) const
    {
        function = reinterpret_cast<Function>(dlsym(m_handle, symbol));
        if (!function)
            qWarning("%s (%s) has no %s; %s", m_name, m_soname, symbol, m_without);
        return function != nullptr;
    }

private:
    const char *m_name;
    const char *m_soname;
    const char *m_without;
    void *m_handle = nullptr;
};
