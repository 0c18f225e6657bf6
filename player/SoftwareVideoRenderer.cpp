// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftwareVideoRenderer.h"

#include "MpvLibrary.h"

#include <QMetaObject>
#include <QtGlobal>

#include <cstdlib>

namespace {

// libmpv's software scaler takes its fast paths when the rows and the buffer start on 64 bytes.
constexpr size_t kAlignment = 64;

} // namespace

SoftwareVideoRenderer::SoftwareVideoRenderer(const MpvApi &api, mpv_handle *mpv, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
    if (!mpv)
        return;
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (m_api.render_context_create(&m_context, mpv, params) < 0) {
        qWarning("libmpv: no software render context; video will not be shown");
        m_context = nullptr;
        return;
    }
    m_api.render_context_set_update_callback(m_context, &SoftwareVideoRenderer::onUpdateFromMpv, this);
}

SoftwareVideoRenderer::~SoftwareVideoRenderer()
{
    if (m_context) {
        m_api.render_context_set_update_callback(m_context, nullptr, nullptr);
        m_api.render_context_free(m_context);
    }
}

void SoftwareVideoRenderer::setTargetSize(QSize devicePixels, qreal devicePixelRatio)
{
    // libmpv needs a real surface even for a control of no size; draw those at a token size.
    const QSize size = devicePixels.expandedTo(QSize(2, 2));
    if (size == m_target && qFuzzyCompare(devicePixelRatio, m_dpr))
        return;
    m_target = size;
    m_dpr = devicePixelRatio;
    m_imageCurrent = false;
    if (m_hasFrame)
        emit frameReady();
}

void SoftwareVideoRenderer::clear()
{
    m_hasFrame = false;
    m_imageCurrent = false;
}

QImage SoftwareVideoRenderer::frame()
{
    if (!m_hasFrame)
        return {};
    if (!m_imageCurrent) {
        // A new buffer, also for a new ratio: tagging a shared image would copy it.
        if (m_image.size() != m_target || !qFuzzyCompare(m_image.devicePixelRatio(), m_dpr))
            allocate(m_target);
        // Straight into the buffer, not through QImage::bits(), which would copy it while a
        // caller still holds an older frame().
        render(m_pixels, m_image.bytesPerLine(), m_target);
        m_imageCurrent = true;
    }
    return m_image;
}

bool SoftwareVideoRenderer::drawInto(uchar *pixels, qsizetype bytesPerLine, QSize size)
{
    if (!m_hasFrame || size.width() < 1 || size.height() < 1)
        return false;
    render(pixels, bytesPerLine, size);
    return true;
}

bool SoftwareVideoRenderer::drawUndrawnInto(uchar *pixels, qsizetype bytesPerLine, QSize size)
{
    if (!m_context || !m_undrawn || size.width() < 1 || size.height() < 1)
        return false;
    if (!(m_api.render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME)) {
        m_undrawn = false;
        return false;
    }
    render(pixels, bytesPerLine, size);
    return true;
}

void SoftwareVideoRenderer::onUpdateFromMpv(void *self)
{
    // On one of libmpv's threads: no libmpv calls here, only a queued call to the UI thread,
    // at most one outstanding.
    auto *renderer = static_cast<SoftwareVideoRenderer *>(self);
    if (!renderer->m_updateQueued.exchange(true))
        QMetaObject::invokeMethod(renderer, &SoftwareVideoRenderer::update, Qt::QueuedConnection);
}

void SoftwareVideoRenderer::update()
{
    m_updateQueued = false;
    if (!m_context)
        return;
    if (m_api.render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) {
        m_hasFrame = true;
        m_imageCurrent = false;
        m_undrawn = true;
        emit frameReady();
    }
}

void SoftwareVideoRenderer::render(uchar *pixels, qsizetype bytesPerLine, QSize target)
{
    m_undrawn = false;
    int size[2] = {target.width(), target.height()};
    char format[] = "bgr0";   // QImage::Format_RGB32 in memory on little-endian machines
    size_t stride = size_t(bytesPerLine);
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, pixels},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    m_api.render_context_render(m_context, params);
}

void SoftwareVideoRenderer::allocate(QSize size)
{
    const size_t stride = (size_t(size.width()) * 4 + kAlignment - 1) / kAlignment * kAlignment;
    // libmpv may write the padding after the last row too; the size is a multiple of 64.
    void *buffer = std::aligned_alloc(kAlignment, stride * size_t(size.height()));
    if (!buffer)
        qFatal("out of memory for a %dx%d video frame", size.width(), size.height());
    m_image = QImage(static_cast<uchar *>(buffer), size.width(), size.height(), qsizetype(stride),
                     QImage::Format_RGB32, [](void *p) { std::free(p); }, buffer);
    m_pixels = static_cast<uchar *>(buffer);
    m_image.setDevicePixelRatio(m_dpr);
}
