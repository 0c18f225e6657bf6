#include "ClassicWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

// Resources of a static library are registered only when something names them.
static void registerClassicResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(classic);
        return true;
    }();
    (void)registered;
}

QFont classicFont(bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

namespace {

// The desktop's face colour of buttons and panels as the widget's background.
void fillWithFaceColour(QWidget *widget)
{
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    widget->setPalette(face);
}

} // namespace

Panel::Panel(QWidget *parent, const QString &name, Kind kind) : QFrame(parent)
{
    setObjectName(name);
    setAutoFillBackground(true);
    if (kind == Raised) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        fillWithFaceColour(this);
    } else {
        setFrameStyle(QFrame::NoFrame);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

namespace {

struct GlyphIcon {
    QChar glyph;
    const char *themeName;
    QStyle::StandardPixmap fallback;
};

const GlyphIcon glyphIcons[] = {
    {u'0', "window-minimize", QStyle::SP_TitleBarMinButton},
    {u'1', "window-maximize", QStyle::SP_TitleBarMaxButton},
    {u'2', "window-restore", QStyle::SP_TitleBarNormalButton},
    {u'r', "window-close", QStyle::SP_TitleBarCloseButton},
    {u'9', "media-skip-backward", QStyle::SP_MediaSkipBackward},
    {u'4', "media-playback-start", QStyle::SP_MediaPlay},
    {u';', "media-playback-pause", QStyle::SP_MediaPause},
    {u'<', "media-playback-stop", QStyle::SP_MediaStop},
    {u':', "media-skip-forward", QStyle::SP_MediaSkipForward},
};

QToolButton *makeFlatButton(QWidget *parent, const QString &name, const QRect &geometry,
                            const QString &toolTip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(classicFont());
    button->setGeometry(geometry);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

QIcon glyphIcon(QChar glyph)
{
    for (const GlyphIcon &entry : glyphIcons) {
        if (entry.glyph == glyph) {
            const QString themeName = QString::fromLatin1(entry.themeName);
            if (QIcon::hasThemeIcon(themeName))
                return QIcon::fromTheme(themeName);
            return QApplication::style()->standardIcon(entry.fallback);
        }
    }
    return {};
}

QIcon classicPicture(const QString &name)
{
    const QPixmap pixmap = classicPixmap(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap classicPixmap(const QString &name)
{
    registerClassicResources();
    return QPixmap(QStringLiteral(":/orba/%1.png").arg(name));
}

QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, const QString &toolTip)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton *makeGlyphButton(QWidget *parent, const QString &name, QChar glyph,
                             const QRect &geometry, int iconSide, const QString &toolTip)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(iconSide, iconSide));
    setGlyph(button, glyph);
    return button;
}

void setGlyph(QToolButton *button, QChar glyph)
{
    button->setText(QString(glyph));
    button->setIcon(glyphIcon(glyph));
}

QToolButton *makePictureButton(QWidget *parent, const QString &name, const QString &picture,
                               const QRect &geometry, const QString &toolTip)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setIcon(classicPicture(picture));
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QPoint &pos,
                  const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    label->move(pos);
    label->adjustSize();
    return label;
}

QSlider *makeTrackBar(QWidget *parent, const QString &name, const QRect &geometry, int minimum,
                      int maximum, int singleStep, int pageStep, const QString &toolTip)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setValue(0);
    bar->setSingleStep(singleStep);
    bar->setPageStep(pageStep);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setGeometry(geometry);
    bar->setToolTip(toolTip);
    return bar;
}

void setUpOverlayBar(QWidget *bar, const QString &name, QSize size)
{
    bar->setObjectName(name);
    bar->setWindowTitle(name);
    bar->setFont(classicFont());
    bar->setAutoFillBackground(true);
    fillWithFaceColour(bar);
    bar->resize(size);
}
