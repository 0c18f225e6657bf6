/*
 * Shows a caption as white text in a word-wrapped label on black, which the base class cuts out of
 * the window's shape, and lets the user drag the window up and down by that label. Font and colour
 * live in the label itself, and the getters read them back from there. The point size is the
 * exception: m_fontSize keeps what was asked for, even where the label draws another size. Mouse
 * events reach the window through an event filter on the label: a press stores the origin, and
 * later moves shift the window against it.
 */
#include "CaptionWindow.h"

#include "KoreanFonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

CaptionWindow::CaptionWindow(QWidget *parent) : ColourKeyWindow(parent), m_label(new QLabel(this))
{
    installKoreanFontSubstitutes();

    m_label->setObjectName(QStringLiteral("lblCaption"));
    // Without this QLabel guesses the format, and a caption holding tags could be shown as rich
    // text.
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

    m_label->installEventFilter(this);
}

void CaptionWindow::setCaptionText(const QString &text)
{
    m_label->setText(text);
}

QString CaptionWindow::captionText() const
{
    return m_label->text();
}

// The size set by setCaptionFontSize comes first, then the font's own point size. A font set in
// pixels reports -1 points and is converted by the label's dpi: 29 pixels at 96 dpi are 21.75, so
// 22.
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
    // After a call with 0 the label draws at 1 point, while captionFontSize still returns 0.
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

bool CaptionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Rounded down rather than towards zero, so that positions above the label's top edge,
            // which are negative during a drag, step as evenly as those below it.
            lblCaptionMouseDown(qFloor(static_cast<QMouseEvent *>(event)->position().y()));
        } else if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            lblCaptionMouseMove(move->buttons(), qFloor(move->position().y()));
        }
    }
    return ColourKeyWindow::eventFilter(watched, event);
}

void CaptionWindow::lblCaptionMouseDown(int y)
{
    m_dragOrigin = y;
}

void CaptionWindow::lblCaptionMouseMove(Qt::MouseButtons buttons, int y)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // y is measured in the label, which moves along with the window, so the origin stays valid for
    // the whole drag. Pressed at 10 and moved to 14, the window goes down by 4 and the pointer is
    // at 10 again. x is kept, so the drag is vertical only.
    move(x(), this->y() + y - m_dragOrigin);
    emit captionDragged();
}
