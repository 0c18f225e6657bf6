// SPDX-License-Identifier: GPL-3.0-or-later
// Without the desktop's screen saver service the X server's own screen saver is held off while
// asked: with the saver set to start after one idle second, it does not start while inhibited,
// and starts again once released. Watched from an X connection of the test's own, as the
// server sees it.
#include "ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QTest>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <memory>

namespace {

struct Free {
    void operator()(void *p) const { free(p); }
};

class XServer {
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XServer() { xcb_disconnect(m_connection); }

    bool hasScreenSaverExtension() const
    {
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_screensaver_id);
        return extension && extension->present;
    }
    // The saver starts after `seconds` without input.
    void setSaverTimeout(int seconds)
    {
        xcb_set_screen_saver(m_connection, int16_t(seconds), 0, XCB_BLANKING_PREFERRED, XCB_EXPOSURES_DEFAULT);
        xcb_force_screen_saver(m_connection, XCB_SCREEN_SAVER_RESET);
        xcb_flush(m_connection);
    }
    bool saverOn() const
    {
        std::unique_ptr<xcb_screensaver_query_info_reply_t, Free> info(xcb_screensaver_query_info_reply(
            m_connection, xcb_screensaver_query_info(m_connection, m_root), nullptr));
        return info && info->state == XCB_SCREENSAVER_STATE_ON;
    }
    // True when the saver stays off for the whole of ms.
    bool staysOff(int ms) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (saverOn())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
};

} // namespace

class XScreenSaverTest : public QObject {
    Q_OBJECT

private slots:
    void saverIsHeldOffWhileInhibited()
    {
        XServer server;
        if (!server.hasScreenSaverExtension())
            QSKIP("the X server has no MIT-SCREEN-SAVER extension");
        server.setSaverTimeout(1);
        QTRY_VERIFY_WITH_TIMEOUT(server.saverOn(), 5000);   // the server's saver works here

        ScreenSaverInhibitor inhibitor("orba", "Playing a film", QDBusConnection("no bus"));
        inhibitor.setInhibited(true);
        QVERIFY(inhibitor.usesXScreenSaver());
        QTRY_VERIFY(!server.saverOn());   // reset at once
        QVERIFY(server.staysOff(3000));

        inhibitor.setInhibited(false);
        QTRY_VERIFY_WITH_TIMEOUT(server.saverOn(), 5000);
        server.setSaverTimeout(0);
    }
};

QTEST_MAIN(XScreenSaverTest)
#include "tst_xscreensaver.moc"
