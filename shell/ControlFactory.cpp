// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlFactory.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace {

// A click on the bar beside its thumb puts the thumb there at once (and the user may drag it on
// from there), as people expect of a position bar, instead of a page step towards the pointer.
class TrackBar : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // The value is set before the event goes on to QSlider, which then finds the thumb under the
    // pointer and starts an ordinary drag, provided the range is fine enough for the thumb to
    // reach the click.
    void mousePressEvent(QMouseEvent *event) override
    {
        // With minimum equal to maximum there is no position to choose, so such a press goes
        // straight to QSlider.
        if (event->button() == Qt::LeftButton && maximum() > minimum()) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            // The style works out the thumb's rectangle for the current value, in the bar's own
            // coordinates.
            const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            if (!thumb.contains(event->position().toPoint())) {
                const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
                // The travel of the thumb's left edge, not the groove's full length: a groove 200
                // pixels wide with a thumb of 20 leaves 180.
                const int span = groove.width() - thumb.width();
                // Half a thumb is taken off so that the thumb is centred on the click. With that
                // groove at x 0 and a range of 0 to 100, a click at x 100 gives 90 of 180, hence
                // value 50. Near the ends the result falls below 0 or above span, and
                // sliderValueFromPosition then returns the end value.
                const int at = event->position().toPoint().x() - groove.x() - thumb.width() / 2;
                setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), at, span, option.upsideDown));
            }
        }
        // Reached by every press, so other buttons and presses on the thumb itself keep QSlider's
        // behaviour.
        QSlider::mousePressEvent(event);
    }
};

struct GlyphIcon {
    QChar glyph;
    const char *themeName;
    QStyle::StandardPixmap fallback;
};

// Searched from the top by glyphIcon, so the first row for a glyph wins. A new caption glyph needs
// a row here, or its button gets a null icon.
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

// The part common to the three button makers. Text, icon and button style are left to them;
// geometry is in the parent's coordinates.
QToolButton *makeFlatButton(QWidget *parent, const QString &name, const QRect &geometry,
                            const QString &toolTip, const QFont &font)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so shortcuts bound to the focused control go
    // on acting.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(font);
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
            // The application's style is asked because no widget is at hand here.
            return QApplication::style()->standardIcon(entry.fallback);
        }
    }
    return {};
}

QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, const QString &toolTip, const QFont &font)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip, font);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QToolButton *makeGlyphButton(QWidget *parent, const QString &name, QChar glyph,
                             const QRect &geometry, int iconSide, const QString &toolTip,
                             const QFont &font)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip, font);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(iconSide, iconSide));
    setGlyph(button, glyph);
    return button;
}

// Text and icon change together, so the text read back always matches the picture: going from play
// to pause sets ";" and the pause icon in one call. The icon size stays as it was.
void setGlyph(QToolButton *button, QChar glyph)
{
    button->setText(QString(glyph));
    button->setIcon(glyphIcon(glyph));
}

// The text stays empty, so unlike a glyph button this one has no caption to read back.
QToolButton *makePictureButton(QWidget *parent, const QString &name, const QIcon &picture,
                               const QRect &geometry, int iconSide, const QString &toolTip,
                               const QFont &font)
{
    QToolButton *button = makeFlatButton(parent, name, geometry, toolTip, font);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setIcon(picture);
    return button;
}

// The button is also the connection's context, so the connection ends with it. The lambda keeps
// its own copy of handler and calls it without a test, so it must hold a function. A second call
// for the same button adds a second handler; both then run.
void onClick(QAbstractButton *button, Command command, const CommandHandler &handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [command, handler] { handler(command); });
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QPoint &pos,
                  const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Text that looks like markup is shown as it is written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    label->move(pos);
    // Comes after font and text, since both decide the size. A later setText does not resize the
    // label by itself.
    label->adjustSize();
    return label;
}

QSlider *makeTrackBar(QWidget *parent, const QString &name, const QRect &geometry, int minimum,
                      int maximum, int singleStep, int pageStep, const QString &toolTip)
{
    auto *bar = new TrackBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    // QSlider bounds the value to the range set just before, so a range of 10 to 50 starts at 10.
    bar->setValue(0);
    bar->setSingleStep(singleStep);
    bar->setPageStep(pageStep);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setGeometry(geometry);
    bar->setToolTip(toolTip);
    return bar;
}
