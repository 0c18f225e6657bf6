// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitORBIKtitle.h"

#include "DisplayName.h"
#include "SkinnedControls.h"
#include "Skins.h"

#include <QLabel>

using namespace TitleBarLayout;

// Builds the title bar, whose buttons send commands through m_handler and whose two labels show
// what the program last set. The file name is held twice, as the full path in m_path and as
// display text in its label, while the message lives in its label alone.
Tfrmorbiktitle::Tfrmorbiktitle(CommandHandler handler, QWidget *parent)
    : ColourKeyWindow(parent), m_handler(std::move(handler))
{
    setUpBarWindow(this, "frmorbiktitle", kClientSize, kDesignPlace, 11);
    // Made before the buttons and labels, so that it is stacked behind them.
    m_picture = new SkinPictureBox(this, "imgTitle", SkinPictureBox::Sizing::TakesPictureSize,
                                   {0, 0, 400, 32});

    const struct {
        const BarControl &control;
        ButtonGlyph glyph;
        Command command;
    } buttons[] = {
        {btnList, {GlyphFont::Wingdings2, '+'}, Command::ToggleListPanel},
        {btnCaption, {GlyphFont::Webdings, 'Q'}, Command::ToggleCaptions},
        {btnFullScr, {GlyphFont::Webdings, '2'}, Command::ToggleFullScreen},
        {btnSkin, {GlyphFont::Wingdings, '4'}, Command::ChooseSkin},
        {btnHelp, {GlyphFont::Text, '?'}, Command::OpenOnlineHelp},
        {btnClose, {GlyphFont::Webdings, 'r'}, Command::CloseMainWindow},
    };
    // The returned pointers are dropped because no method here changes a button after
    // construction.
    for (const auto &row : buttons)
        makeBarButton(this, row.control, row.glyph, row.command, m_handler);

    m_fileName = makeBarLabel(this, lblFileName, kFileNameText);
    m_message = makeBarLabel(this, lblMessage, kMessageText);
}

void Tfrmorbiktitle::setSkin(const SkinImages &skin)
{
    setPicture(skin[SkinPicture::Title]);
}

void Tfrmorbiktitle::setPicture(const QImage &picture)
{
    m_picture->setPicture(picture);
}

void Tfrmorbiktitle::setFileName(const QString &path)
{
    // displayName may change the text, so the path is kept apart and fileName() returns it exactly
    // as given.
    m_path = path;
    m_fileName->setText(displayName(path));
}

QString Tfrmorbiktitle::fileName() const
{
    return m_path;
}

void Tfrmorbiktitle::setMessage(const QString &text)
{
    m_message->setText(text);
}

QString Tfrmorbiktitle::message() const
{
    // The label keeps its full text even where the window shows it cut, so this returns all of it.
    return m_message->text();
}
