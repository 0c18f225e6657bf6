/*
 * Reduces a drop to its local paths; the drag-enter check and the drop itself share droppedPaths,
 * so both judge the same data by the same test.
 */
#include "DroppedPaths.h"

#include "FileNames.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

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
    // Left unaccepted, the drag brings the window no drop event.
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
