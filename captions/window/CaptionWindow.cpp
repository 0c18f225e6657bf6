// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionWindow.h"

#include "KoreanFonts.h"
#include "WindowManagerRequests.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Hands every event of the application to a function before its receiver sees it.
class EventTap : public QObject {
public:
    explicit EventTap(std::function<bool(QObject *, QEvent *)> tap) : m_tap(std::move(tap)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_tap(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_tap;
};

} // namespace

CaptionWindow::CaptionWindow(QWidget *parent) : ColourKeyWindow(parent), m_label(new CaptionLabel(this))
{
    installKoreanFontSubstitutes();

    m_label->setObjectName(QStringLiteral("lblCaption"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setAutoFillBackground(true);
    m_label->setCursor(Qt::SplitVCursor);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    QPalette pal = m_label->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(pal);

    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(kDesignedPixelHeight);
    m_label->setFont(font);

    m_label->setOutlined(true);

    m_label->installEventFilter(this);
    // Presses in the grab area that fall through to the program's windows below. Widgets only:
    // their window then sees every event and keeps its own press-and-release state right.
    m_belowTap = std::make_unique<EventTap>([this](QObject *watched, QEvent *event) {
        return watched->isWidgetType() && watched != m_label && dragFromBelow(watched, event);
    });
    qApp->installEventFilter(m_belowTap.get());
}

CaptionWindow::~CaptionWindow() = default;

void CaptionWindow::setCaptionText(const QString &text)
{
    m_label->setText(text);
}

QString CaptionWindow::captionText() const
{
    return m_label->text();
}

int CaptionWindow::captionFontSize() const
{
    if (m_fontSize)
        return *m_fontSize;
    const QFont font = m_label->font();
    if (font.pointSize() > 0)
        return font.pointSize();
    return int(std::lround(font.pixelSize() * 72.0 / m_label->logicalDpiY()));
}

void CaptionWindow::setCaptionFontSize(int points)
{
    m_fontSize = points;
    QFont font = m_label->font();
    // Qt cannot draw a size below 1 point; the size itself stays as the user made it.
    font.setPointSize(std::max(points, 1));
    m_label->setFont(font);
}

QString CaptionWindow::captionFontName() const
{
    return m_label->font().family();
}

void CaptionWindow::setCaptionFontName(const QString &name)
{
    QFont font = m_label->font();
    font.setFamily(name);
    m_label->setFont(font);
}

QColor CaptionWindow::captionColour() const
{
    return m_label->palette().color(QPalette::WindowText);
}

void CaptionWindow::setCaptionColour(const QColor &colour)
{
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, colour);
    m_label->setPalette(pal);
}

QFont CaptionWindow::captionFont() const
{
    return m_label->font();
}

void CaptionWindow::setCaptionFont(const QFont &font)
{
    m_label->setFont(font);
    m_fontSize.reset(); // the size is now the font's own
}

void CaptionWindow::setCaptionHeight(int height)
{
    resize(width(), std::max(height, 0));
}

void CaptionWindow::setCaptionOutline(bool on)
{
    m_label->setOutlined(on);
}

void CaptionWindow::setCaptionShadow(bool on)
{
    m_label->setShadowed(on);
}

QRegion CaptionWindow::grabArea() const
{
    QRegion area;
    const QPoint offset = m_label->pos();
    const QMargins margins(kGrabMargin, kGrabMargin, kGrabMargin, kGrabMargin);
    // Lines the window cuts off take nothing; a line at the window's edge takes presses up to
    // the margin beyond it, which land on the program's windows below.
    const QRect shown = (rect() & m_label->geometry()).marginsAdded(margins);
    for (const QRect &line : m_label->textLines())
        area += line.translated(offset).marginsAdded(margins) & shown;
    return area;
}

QPoint CaptionWindow::screenOrigin() const
{
    // Under a window manager Qt may for a while hold a place reported before the window got
    // to where it shows; the X server knows where it is.
    return windowScreenOrigin(windowHandle()).value_or(mapToGlobal(QPoint(0, 0)));
}

bool CaptionWindow::takesPressBelow(QObject *watched, const QMouseEvent &press) const
{
    if (press.button() != Qt::LeftButton || press.buttons() != Qt::LeftButton || !isVisible())
        return false;
    // Only presses on the program's own main windows, which the caption stands over: not on
    // this window (its text takes its own presses), popups, dialogs or the floating bars.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() == this || widget->window()->windowType() != Qt::Window)
        return false;
    const QPoint inWindow = press.globalPosition().toPoint() - screenOrigin();
    return grabArea().contains(inWindow);
}

bool CaptionWindow::dragFromBelow(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto &press = *static_cast<QMouseEvent *>(event);
        if (m_draggingFromBelow)
            return true;
        if (event->type() != QEvent::MouseButtonPress || !takesPressBelow(watched, press))
            return false;
        m_draggingFromBelow = true;
        lblCaptionMouseDown(press.globalPosition());
        return true;
    }
    case QEvent::MouseMove:
        if (!m_draggingFromBelow)
            return false;
        lblCaptionMouseMove(static_cast<QMouseEvent *>(event)->buttons(),
                            static_cast<QMouseEvent *>(event)->globalPosition());
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_draggingFromBelow)
            return false;
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            m_draggingFromBelow = false;
        return true;
    default:
        return false;
    }
}

bool CaptionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label) {
        if (event->type() == QEvent::MouseButtonPress) {
            lblCaptionMouseDown(static_cast<QMouseEvent *>(event)->globalPosition());
        } else if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            lblCaptionMouseMove(move->buttons(), move->globalPosition());
        }
    }
    return ColourKeyWindow::eventFilter(watched, event);
}

// The drag goes by the pointer's place on the screen and the window's place at the press: the
// label moves with the window, so positions within it would count a move of the window again
// when an event comes from before the move, and a window manager may report a window's place
// late (a report from before the move overwrites it for a while).
void CaptionWindow::lblCaptionMouseDown(const QPointF &globalPos)
{
    m_dragOrigin = qFloor(globalPos.y());
    m_dragStart = screenOrigin();
    // Qt's own idea of the place is put right too, for the placements that start from it.
    if (m_dragStart != pos())
        move(m_dragStart);
    m_draggedTop = m_dragStart.y();
}

void CaptionWindow::lblCaptionMouseMove(Qt::MouseButtons buttons, const QPointF &globalPos)
{
    if (!(buttons & Qt::LeftButton))
        return;
    m_draggedTop = m_dragStart.y() + qFloor(globalPos.y()) - m_dragOrigin;
    move(m_dragStart.x(), m_draggedTop);
    emit captionDragged();
}
