// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowManagerRequests.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Talks to the X server and its window manager over Qt's own xcb connection. The requests share
// one path: get the connection for a shown window, find its root, check that the manager lists the
// request in _NET_SUPPORTED, then act, in two cases by a client message to the root. The two
// queries read the pointer and the window position straight from the server and need no manager.
// Lookups wait for the server's reply, which xcb allocates with malloc and XcbReply frees.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t *x11Connection(QWindow *window)
{
    // The handle test matters to the callers: winId() on a window without one would create it.
    if (!window || !window->isVisible() || !window->handle()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 means the atom is created if the name is new, so XCB_ATOM_NONE comes back only when
    // the request fails.
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asked of the server per window, so it also holds on a display with several screens.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether the running window manager says it understands the request.
bool managerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t request)
{
    const XcbReply<xcb_get_property_reply_t> supported(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"),
                                                XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    // A missing property comes back as a valid reply with format 0, so this also covers a root
    // where no manager has listed anything.
    if (!supported || supported->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    // The length is in bytes: 40 bytes hold 10 atoms.
    const int count = xcb_get_property_value_length(supported.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// A request as the protocol has a client make it: a message to the root window, which the
// window manager watches.
void sendToManager(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
                   xcb_atom_t type, const uint32_t (&data)[5])
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // xcb buffers requests; without the flush the message could wait until something else sends.
    xcb_flush(connection);
}

// _NET_WM_MOVERESIZE's directions.
uint32_t dragDirection(Qt::Edges edges)
{
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    // Top and bottom are tested before the sides, so corners are found first: top with left gives
    // 0, bottom with right 4, right alone 3.
    if (top)
        return left ? 0 : right ? 2 : 1;
    if (bottom)
        return right ? 4 : left ? 6 : 5;
    if (right)
        return 3;
    if (left)
        return 7;
    return 8;  // move
}

} // namespace

bool askToStayOnTop(QWindow *window)
{
    xcb_connection_t *connection = x11Connection(window);
    if (!connection)
        return false;
    // Atoms keep their number while the server runs, so they are looked up once.
    static const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t above = atom(connection, "_NET_WM_STATE_ABOVE");
    static const xcb_atom_t staysOnTop = atom(connection, "_NET_WM_STATE_STAYS_ON_TOP");
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE || state == XCB_ATOM_NONE || !managerSupports(connection, root, state))
        return false;
    // Add, the two names of the state, from a normal application.
    sendToManager(connection, root, id, state, {1, above, staysOnTop, 1, 0});
    // True means the message was handed over; the manager may still ignore it.
    return true;
}

bool askToLowerWithinLayer(QWindow *window)
{
    xcb_connection_t *connection = x11Connection(window);
    if (!connection)
        return false;
    static const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_window_t root = rootOf(connection, xcb_window_t(window->winId()));
    // _NET_WM_STATE is not sent here; its support shows that a manager is there to keep the layer.
    if (root == XCB_WINDOW_NONE || state == XCB_ATOM_NONE || !managerSupports(connection, root, state))
        return false;
    // A window manager takes the request to restack a window it manages and keeps the window
    // in its layer.
    window->lower();
    return true;
}

bool startWindowManagerDrag(QWindow *window, const QPoint &pressPos, Qt::Edges edges)
{
    xcb_connection_t *connection = x11Connection(window);
    if (!connection)
        return false;
    static const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE || !managerSupports(connection, root, moveResize))
        return false;
    // The window manager grabs the pointer for the drag: the program lets go of it first.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    // The protocol counts in device pixels: (100, 50) at a ratio of 1.5 becomes (150, 75).
    const QPoint from = pressPos * window->devicePixelRatio();
    sendToManager(connection, root, id, moveResize,
                  {uint32_t(from.x()), uint32_t(from.y()), dragDirection(edges), XCB_BUTTON_INDEX_1, 1});
    return true;
}

std::optional<bool> leftButtonHeld()
{
    // No window is involved, so x11Connection() with its visibility test does not fit here.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // The reply's button mask belongs to the pointer itself, whichever window it is over.
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr),
        &std::free);
    if (!pointer)
        return std::nullopt;
    return (pointer->mask & XCB_BUTTON_MASK_1) != 0;
}

std::optional<QPoint> windowScreenOrigin(QWindow *window)
{
    xcb_connection_t *connection = x11Connection(window);
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    // Translating the window's own (0, 0) to the root gives its corner in device pixels, without
    // any frame arithmetic.
    const XcbReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
                                        nullptr),
        &std::free);
    if (!at)
        return std::nullopt;
    // Dividing rounds to the nearest logical pixel: 301 at a ratio of 2 gives 151.
    return QPoint(at->dst_x, at->dst_y) / window->devicePixelRatio();
}
