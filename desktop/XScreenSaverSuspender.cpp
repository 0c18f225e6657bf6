// SPDX-License-Identifier: GPL-3.0-or-later
#include "XScreenSaverSuspender.h"

#include <QGuiApplication>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

// Holds off the X server's screen saver between start() and stop(). start() asks for the
// suspension, resets the idle time once and lets m_reset repeat that; stop(), which the destructor
// also calls, ends both. m_active makes a second start() or stop() do nothing, so suspend and
// resume requests stay in pairs. The connection is looked up again for each request, which is
// skipped when there is none.
xcb_connection_t *xConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The suspend request is in version 1.1 of the extension.
bool canSuspend(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return false;
    // Waits for the server's answer. The reply is null on an error, and otherwise belongs to the
    // caller, hence the free() below.
    xcb_screensaver_query_version_reply_t *version = xcb_screensaver_query_version_reply(
        connection, xcb_screensaver_query_version(connection, 1, 1), nullptr);
    const bool ok = version
        && (version->server_major_version > 1
            || (version->server_major_version == 1 && version->server_minor_version >= 1));
    free(version);
    return ok;
}

} // namespace

XScreenSaverSuspender::XScreenSaverSuspender(QObject *parent) : QObject(parent)
{
    m_reset.setInterval(kResetIntervalMs);
    connect(&m_reset, &QTimer::timeout, this, &XScreenSaverSuspender::resetIdleTime);
}

XScreenSaverSuspender::~XScreenSaverSuspender()
{
    stop();
}

bool XScreenSaverSuspender::available()
{
    return xConnection() != nullptr;
}

void XScreenSaverSuspender::start()
{
    if (m_active || !xConnection())
        return;
    m_active = true;
    suspend(true);
    resetIdleTime();
    m_reset.start();
}

void XScreenSaverSuspender::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_reset.stop();
    suspend(false);
}

void XScreenSaverSuspender::resetIdleTime()
{
    if (xcb_connection_t *connection = xConnection()) {
        xcb_force_screen_saver(connection, XCB_SCREEN_SAVER_RESET);
        // xcb only queues a request; without the flush it could wait in the buffer until something
        // else is sent.
        xcb_flush(connection);
    }
}

void XScreenSaverSuspender::suspend(bool on)
{
    xcb_connection_t *connection = xConnection();
    if (!connection || !canSuspend(connection))
        return;
    xcb_screensaver_suspend(connection, on ? 1 : 0);
    xcb_flush(connection);
}
