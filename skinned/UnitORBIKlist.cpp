// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitORBIKlist.h"

#include "MenuRows.h"
#include "PlayListBox.h"
#include "SkinnedControls.h"
#include "Skins.h"

#include <QMenu>
#include <QToolButton>

using namespace ListWindowLayout;

// Builds the play list window and lays it out again whenever its height or its pictures change.
// FormResize does all the placing, from the window's height and the two picture heights alone, and
// runs at the end of construction, after new pictures and on each resize. Button clicks and play
// requests from the list box leave through m_handler.
Tfrmorbiklist::Tfrmorbiklist(CommandHandler handler, QWidget *parent)
    : ColourKeyWindow(parent), m_handler(std::move(handler))
{
    setUpBarWindow(this, "frmorbiklist", kDesignClientSize, kDesignPlace, 11);
    // Qt stacks later children above earlier ones, so the pictures are made first and stay behind
    // the buttons and the list box.
    m_top = new SkinPictureBox(this, "imgList1", SkinPictureBox::Sizing::LaidOut);
    m_bottom = new SkinPictureBox(this, "imgList2", SkinPictureBox::Sizing::LaidOut);
    m_hide = makeBarButton(this, btnPlayListClose, {GlyphFont::Webdings, 'r'},
                           Command::ToggleListPanel, m_handler);
    m_add = makeBarButton(this, btnAddFile, {GlyphFont::Text, '+'}, Command::AddFiles, m_handler);
    m_remove = makeBarButton(this, btnRemoveFile, {GlyphFont::Text, '-'}, Command::RemoveSelected,
                             m_handler);
    m_clear = makeBarButton(this, btnNewList, {GlyphFont::Wingdings2, '/'}, Command::ClearList,
                            m_handler);
    m_listBox = new PlayListBox(this, QString::fromLatin1(lstPlayList.name), barFont(kListText),
                                QColor::fromRgb(kBarTextColour));
    m_listBox->setFrameShape(QFrame::NoFrame);
    m_listBox->setTextOutlined(true);
    connect(m_listBox, &PlayListBox::playRequested, this,
            [this] { m_handler(Command::PlaySelected); });
    // FormResize uses all seven child pointers, so it can run only once the last of them is made.
    FormResize();
}

void Tfrmorbiklist::setPlayList(PlayList *list)
{
    m_listBox->showPlayList(list, PlayListViewBinding::Choice::OnSelectionChange);
}

void Tfrmorbiklist::setListMenu(QMenu *menu)
{
    carryMenu(this, menu);
    // A control added to the window has to join this list to open the menu too. The casts give the
    // braces one element type, which the loop needs.
    for (QWidget *control : {static_cast<QWidget *>(m_top), static_cast<QWidget *>(m_bottom),
                             static_cast<QWidget *>(m_hide), static_cast<QWidget *>(m_add),
                             static_cast<QWidget *>(m_remove), static_cast<QWidget *>(m_clear),
                             static_cast<QWidget *>(m_listBox)})
        popUpOnRightClick(control, menu);
}

void Tfrmorbiklist::setSkin(const SkinImages &skin)
{
    setPictures(skin[SkinPicture::ListTop], skin[SkinPicture::ListBottom]);
}

void Tfrmorbiklist::setPictures(const QImage &top, const QImage &bottom)
{
    m_top->setPicture(top);
    m_bottom->setPicture(bottom);
    // Picture heights feed the layout, and a new picture brings no resize event of its own.
    FormResize();
}

void Tfrmorbiklist::resizeEvent(QResizeEvent *event)
{
    ColourKeyWindow::resizeEvent(event);
    FormResize();
}

void Tfrmorbiklist::FormResize()
{
    // A missing picture counts as kPictureRoom high, so the controls keep their distance from the
    // edge; a picture 32 pixels high counts as 32.
    const auto pictureHeight = [](const SkinPictureBox *box) {
        return box->picture().isNull() ? kPictureRoom : box->picture().height();
    };
    const Places places = at(height(), pictureHeight(m_top), pictureHeight(m_bottom));
    // Placing children does not resize the window, so a call from resizeEvent cannot set off
    // another.
    m_listBox->setGeometry(places.lstPlayList);
    m_hide->setGeometry(places.btnPlayListClose);
    m_add->setGeometry(places.btnAddFile);
    m_remove->setGeometry(places.btnRemoveFile);
    m_clear->setGeometry(places.btnNewList);
    m_top->setGeometry(places.imgList1);
    m_bottom->setGeometry(places.imgList2);
}
