// SPDX-License-Identifier: GPL-3.0-or-later
#include "DroppedPaths.h"

#include "FileNames.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Turns the URLs of a drag into local paths, for windows that handle their own drag events and,
// through an event filter, for windows that do not. takeDropsOf puts a DropTaker on the window,
// which from then on answers its drag events and calls the callback when a drop holds at least one
// local path. Enter, move and drop all judge by droppedPaths, so they agree on what is accepted.
class DropTaker : public QObject {
public:
    DropTaker(QWidget *window, std::function<void(const QStringList &)> take)
        : QObject(window), m_take(std::move(take))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
            acceptLocalFiles(static_cast<QDragEnterEvent *>(event));
            // True ends the event here, so the window's own handlers do not see it, accepted or
            // not.
            return true;
        case QEvent::DragMove:
            if (!droppedPaths(static_cast<QDragMoveEvent *>(event)->mimeData()).isEmpty())
                static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            if (const QStringList paths = takeDroppedPaths(static_cast<QDropEvent *>(event)); !paths.isEmpty())
                m_take(paths);
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void(const QStringList &)> m_take;
};

} // namespace

QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl &url : data->urls()) {
        if (const QString path = localFileOfUrl(url); !path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void acceptLocalFiles(QDragEnterEvent *event)
{
    if (!droppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

QStringList takeDroppedPaths(QDropEvent *event)
{
    const QStringList paths = droppedPaths(event->mimeData());
    if (!paths.isEmpty())
        event->acceptProposedAction();
    return paths;
}

void takeDropsOf(QWidget *window, std::function<void(const QStringList &)> take)
{
    window->setAcceptDrops(true);
    // The filter is the window's child and goes with it. Qt asks the filter installed last first,
    // so after a second call the newer callback takes the drops.
    window->installEventFilter(new DropTaker(window, std::move(take)));
}
