// SPDX-License-Identifier: GPL-3.0-or-later
#include "AfterFirstExpose.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>

namespace {

// Lives as a child of the context; watches every event of the application until it fires.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QObject *context, int latestMs, std::function<void()> then)
        : QObject(context)
        , m_then(std::move(then))
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isExposed()) {
                fire();
                return;
            }
        }
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(latestMs, this, &FirstExposeWatch::fire);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed())
            fire();
        return false;
    }

private:
    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the window paints and flushes in the handling of the expose event itself.
        QMetaObject::invokeMethod(this, [this] {
            const std::function<void()> then = std::move(m_then);
            deleteLater();
            then();
        }, Qt::QueuedConnection);
    }

    std::function<void()> m_then;
    bool m_fired = false;
};

} // namespace

void callAfterFirstExpose(QObject *context, int latestMs, std::function<void()> then)
{
    new FirstExposeWatch(context, latestMs, std::move(then));
}
