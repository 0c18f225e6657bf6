// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystemChecks.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <memory>

namespace {

// Finds the X11 window manager's name and decides from it whether floating windows behave as
// asked. The root window names a check window, and that window carries the manager's name as
// UTF-8. A step that fails yields an empty value, which ends as an empty name and so as true from
// floatingWindowsHonoured().
struct Free {
    void operator()(void *p) const { free(p); }
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's bytes, at most 4 KB of them.
QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    std::unique_ptr<xcb_get_property_reply_t, Free> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    // An absent property answers with type 0, so it is rejected here too.
    if (!reply || reply->type != type)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

QString windowManagerName()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const QByteArray id = property(connection, root, check, XCB_ATOM_WINDOW);
    // Exactly one window id is expected; an empty result stops here.
    if (id.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t manager;
    // Copied, as the byte array promises no alignment for a window id.
    memcpy(&manager, id.constData(), sizeof manager);
    const QByteArray name = property(connection, manager, internAtom(connection, "_NET_WM_NAME"),
                                     internAtom(connection, "UTF8_STRING"));
    return QString::fromUtf8(name);
}

bool floatingWindowsHonoured()
{
    // Kept for the process: a manager started later does not change the answer.
    static const bool honoured = windowManagerName() != QLatin1String("Weston WM");
    return honoured;
}
