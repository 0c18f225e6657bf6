// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a caption change in the caption window: new label text (outlined, and for comparison
// without the outline), mask rebuilt from the window's pixels and sent, repaint. Two-line captions in the designed 29-pixel font across an
// 800-pixel window over a stand-in video window, as in the programs. Run on X11 (xvfb-run) for
// the window mask to be real; with the xcb library found at build time it also waits for the
// X server to finish each change and for the exposures that follow.

#include "CaptionWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#ifdef ORB_BENCH_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class VideoStandIn : public QWidget {
public:
    VideoStandIn() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_frame(1000, 700, QImage::Format_RGB32)
    {
        m_frame.fill(qRgb(40, 60, 80));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter(this).drawImage(e->rect(), m_frame, e->rect());
    }

private:
    QImage m_frame;
};

struct Figures {
    double median, mean, worst;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    return {ms[ms.size() / 2], sum / double(ms.size()), ms.back()};
}

void print(const char *what, const std::vector<double> &ms)
{
    const Figures f = figures(ms);
    std::printf("%-52s median %.3f ms, mean %.3f ms, worst %.3f ms\n", what, f.median, f.mean, f.worst);
}

// Waits until the X server has handled every request so far, then lets Qt handle what it sent
// back (exposures). Does nothing without xcb.
void syncWithServer()
{
#ifdef ORB_BENCH_XCB
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QCoreApplication::processEvents();
    }
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;

    VideoStandIn video;
    video.setGeometry(50, 300, 1000, 700);
    video.show();
    CaptionWindow window;
    window.setGeometry(150, 700, 800, 160);
    window.lblCaption()->setGeometry(0, 0, 800, 160);
    window.show();
    if (!QTest::qWaitForWindowExposed(&video) || !QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the windows did not appear\n");
        return 1;
    }

    const QString captions[] = {
        QStringLiteral("그는 천천히 고개를 들어 먼 산 너머를 바라보았다\n"
                       "\"이제 와서 돌아갈 수는 없어. 끝까지 가 보자.\""),
        QStringLiteral("바람이 멎자 강물 위로 새벽 안개가 낮게 깔렸다\n"
                       "(멀리서 배 한 척이 천천히 다가오고 있었다)"),
    };

    // The outline on (as the programs start) and off, in alternating blocks, so that both see
    // the same load on the machine.
    std::vector<double> client[2], withServer[2], rebuild[2];
    QElapsedTimer timer;
    const int block = 50;
    for (int i = -20; i < 2 * changes; ++i) { // the first 20 warm the caches up
        const int outlined = i < 0 ? 1 : 1 - (i / block) % 2;
        window.setCaptionOutline(outlined == 1);
        const int before = window.maskRebuilds();
        timer.start();
        window.setCaptionText(captions[(i + 20) % 2]);
        while (window.maskRebuilds() == before)
            QCoreApplication::processEvents();
        const double done = double(timer.nsecsElapsed()) / 1e6;
        syncWithServer();
        if (i >= 0) {
            client[outlined].push_back(done);
            withServer[outlined].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    int rectangles[2] = {0, 0};
    for (int i = 0; i < 2 * changes; ++i) {
        const int outlined = 1 - (i / block) % 2;
        window.setCaptionOutline(outlined == 1);
        window.lblCaption()->setText(captions[i % 2]);
        timer.start();
        window.rebuildMask();
        rebuild[outlined].push_back(double(timer.nsecsElapsed()) / 1e6);
        rectangles[outlined] = int(window.shownRegion().rectCount());
        syncWithServer();
    }

    std::printf("platform %s, caption window 800 x 160 over a video window, font %d px, two lines, "
                "%d changes each with and without the outline (outline %d px)\n",
                qPrintable(QGuiApplication::platformName()), CaptionWindow::kDesignedPixelHeight,
                changes, window.lblCaption()->outlineWidth());
    for (int outlined : {1, 0}) {
        std::printf("outline %s: mask of %d rectangles\n", outlined ? "on" : "off", rectangles[outlined]);
        print("  caption change (text, mask, repaint, flush):", client[outlined]);
#ifdef ORB_BENCH_XCB
        print("  the same until the X server is done, exposures too:", withServer[outlined]);
#endif
        print("  mask rebuild alone (render, region, send):", rebuild[outlined]);
    }
    return 0;
}
