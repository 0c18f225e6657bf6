// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <atomic>
#include <memory>

struct MpvApi;
struct mpv_handle;
struct mpv_render_context;

// Draws libmpv's video with libmpv's software render API, the picture fitted to the target
// size, aspect kept, black bars: into a QImage of its own that a QWidget then paints as it is,
// without scaling, or straight into memory the caller gives (a window's back buffer), which
// saves that image and its copy. A picture is drawn when asked for, not when libmpv has it.
// Kept apart from the control so that an OpenGL view can stand beside it later.
//
// Made on the UI thread right after mpv_initialize() and before the first file is loaded (video
// output fails without a render context), and destroyed before the mpv handle. The UI thread is
// the render thread: every member runs there, and nothing here waits on other libmpv calls.
// libmpv's frame notifications arrive on its own threads and are only queued to the UI thread.
class SoftwareVideoRenderer : public QObject {
    Q_OBJECT
public:
    // api: libmpv's functions (MpvLibrary), kept for the renderer's life.
    SoftwareVideoRenderer(const MpvApi &api, mpv_handle *mpv, QObject *parent = nullptr);
    ~SoftwareVideoRenderer() override;

    // False when libmpv refused the render context; the renderer then never has a frame.
    bool isValid() const { return m_context != nullptr; }

    // The size frame() draws at, in device pixels, and the device pixel ratio its image is
    // tagged with. A shown frame is drawn again at the new size when next asked for.
    void setTargetSize(QSize devicePixels, qreal devicePixelRatio);
    QSize targetSize() const { return m_target; }

    // Whether there is a picture to show.
    bool hasFrame() const { return m_hasFrame; }
    // The picture, drawn at the target size, or a null image when there is none. Shares the
    // renderer's buffer, which the next frame() after a new picture overwrites: copy it to
    // keep it.
    QImage frame();
    // Draws the picture into size (device pixels) of 32-bit pixels in memory order B, G, R, pad
    // (QImage::Format_RGB32 on little-endian machines), rows bytesPerLine apart. False, and
    // nothing drawn, when there is no picture.
    bool drawInto(uchar *pixels, qsizetype bytesPerLine, QSize size);
    // Whether libmpv has handed over a picture that nothing has drawn yet (also after clear()).
    bool hasUndrawnFrame() const { return m_undrawn; }
    // Draws that picture as drawInto() does, if libmpv still holds it: it gives a picture up
    // when nothing draws it within 0.2 s, and draws black instead once its file has ended.
    // False, and nothing drawn, otherwise.
    bool drawUndrawnInto(uchar *pixels, qsizetype bytesPerLine, QSize size);

    // Forgets the shown frame (a new file is coming, or none): no picture until the next.
    void clear();

signals:
    // frame() has a new picture.
    void frameReady();

private:
    static void onUpdateFromMpv(void *self);
    void update();
    void render(uchar *pixels, qsizetype bytesPerLine, QSize size);
    void allocate(QSize size);

    const MpvApi &m_api;
    mpv_render_context *m_context = nullptr;
    std::atomic<bool> m_updateQueued{false};
    QSize m_target{2, 2};
    qreal m_dpr = 1.0;
    QImage m_image;             // over m_pixels
    uchar *m_pixels = nullptr;  // aligned buffer that libmpv draws into; m_image owns it
    bool m_hasFrame = false;
    bool m_imageCurrent = false;  // m_image holds the picture at the target size
    bool m_undrawn = false;       // libmpv's newest picture has not been drawn yet
};
