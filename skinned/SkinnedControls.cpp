// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedControls.h"

#include "ColourKeyWindow.h"
#include "ControlFactory.h"
#include "OutlinedText.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace {

// Buttons show only their picture until the pointer is over them; bars are a thin groove with a
// lit part up to a 10-pixel thumb; the list's scroll bar is a slim graphite one. Every colour
// here is well clear of pure black, which the windows make see-through.
QString barStyleSheet()
{
    // The handle's margin of -4px lets it stand out above and below the groove: 4 + 4 + 4 = 12
    // pixels, the height the layouts give the track bars.
    return QStringLiteral(
               "QToolButton { border: none; background: transparent; }"
               "QToolButton:hover { background: rgba(255, 255, 255, 48); border-radius: 4px; }"
               "QToolButton:pressed { background: rgba(255, 255, 255, 96); border-radius: 4px; }"
               "QSlider::groove:horizontal { height: 4px; background: #5a5a5a; border-radius: 2px; }"
               "QSlider::sub-page:horizontal { background: #2ea8ff; border-radius: 2px; }"
               "QSlider::handle:horizontal { width: %1px; margin: -4px 0; background: #e8e8e8;"
               " border-radius: 3px; }"
               "QScrollBar:vertical { width: 8px; background: #262626; margin: 0; }"
               "QScrollBar::handle:vertical { min-height: 16px; background: #6a6a6a; border-radius: 3px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(ControlBarLayout::kThumbLength);
}

constexpr int kGlyphPixels = 16;

// An empty result means the glyph is ordinary text, and makeBarButton then keeps the desktop's
// face.
QString glyphFontFamily(GlyphFont font)
{
    switch (font) {
    case GlyphFont::Webdings: return QStringLiteral("Webdings");
    case GlyphFont::Wingdings: return QStringLiteral("Wingdings");
    case GlyphFont::Wingdings2: return QStringLiteral("Wingdings 2");
    case GlyphFont::Text: break;
    }
    return {};
}

} // namespace

QFont barFont(BarTextStyle style)
{
    // A copy, so the application's own font stays as it is. The size is in pixels to match the
    // layouts, which are in pixels too.
    QFont font = QApplication::font();
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    return font;
}

void setUpBarWindow(ColourKeyWindow *window, const char *name, QSize clientSize,
                    QPoint designPlace, int fontPixelSize)
{
    const QString title = QString::fromLatin1(name);
    window->setObjectName(title);
    window->setWindowTitle(title);
    window->setFont(barFont({fontPixelSize, false}));
    window->setStyleSheet(barStyleSheet());
    // The bars are shown without taking the focus from the video window, and Qt shows tool
    // tips only over the active window unless told otherwise.
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
    // Over the video, a click on the bar's see-through black is still the bar's: between or
    // below the list's entries it must not pause the film or open the video's menu.
    window->takeInputBelow();
    window->move(designPlace);
    window->resize(clientSize);
}

QToolButton *makeBarButton(QWidget *parent, const BarControl &control, ButtonGlyph glyph,
                           Command command, const CommandHandler &handler)
{
    // The caption's font as named; the desktop's face stands in for a symbol font it lacks.
    QFont font = barFont({kGlyphPixels, glyph.font == GlyphFont::Text});
    // Qt tries the families in order, so the symbol font must come before the desktop's face.
    if (const QString family = glyphFontFamily(glyph.font); !family.isEmpty())
        font.setFamilies({family, QApplication::font().family()});
    QToolButton *button = makePictureButton(parent, QString::fromLatin1(control.name),
                                            barGlyphIcon(glyph), control.geometry(), kGlyphPixels,
                                            QString::fromLatin1(control.hint), font);
    button->setText(QString(QChar::fromLatin1(glyph.character)));
    onClick(button, command, handler);
    return button;
}

QLabel *makeBarLabel(QWidget *parent, const BarControl &control, BarTextStyle style)
{
    // Outlined as the captions are: the label's ground is see-through, and the text must read
    // over bright pictures too.
    auto *label = new OutlinedLabel(parent);
    label->setObjectName(QString::fromLatin1(control.name));
    label->setFont(barFont(style));
    label->move(control.pos);
    label->adjustSize();
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor::fromRgb(kBarTextColour));
    colours.setColor(QPalette::Window, Qt::black);
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!control.size.isEmpty())
        label->resize(control.size);
    return label;
}

QSlider *makeBarTrackBar(QWidget *parent, const BarControl &control, int minimum, int maximum,
                         int value, int singleStep, int pageStep)
{
    QSlider *bar = makeTrackBar(parent, QString::fromLatin1(control.name), control.geometry(),
                                minimum, maximum, singleStep, pageStep, QString());
    // Set after the range, because QSlider clamps a value to the range it has: -500 fits -3000 to
    // 0, but under the default 0 to 99 it would become 0.
    bar->setValue(value);
    return bar;
}

SkinPictureBox::SkinPictureBox(QWidget *parent, const char *name, Sizing sizing, const QRect &geometry)
    : QWidget(parent), m_sizing(sizing)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
}

void SkinPictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // A null picture has no size to take, so the box keeps its last one and paints nothing.
    if (m_sizing == Sizing::TakesPictureSize && !picture.isNull())
        resize(picture.size());
    // Needed even after a resize: a new picture of the same size changes no geometry and would not
    // be repainted otherwise.
    update();
}

void SkinPictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Drawn unscaled from the top left corner: a picture larger than the box is cut at its edges,
    // and a smaller one leaves the rest unpainted.
    painter.drawImage(QPoint(0, 0), m_picture);
}
