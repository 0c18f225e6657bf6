// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayListPanel.h"

#include "ControlFactory.h"
#include "MenuRows.h"
#include "PlayListBox.h"

#include <QMenu>
#include <QToolButton>

// Builds the play list's controls from tables of rows, each tying a button to the command it sends
// through the handler. The constructor fixes only widths and horizontal places; what depends on
// the panel's height is settled by layoutTo, which the owner must call to bring the buttons into
// view at the bottom. The two button lists filled here are what layoutTo later walks.
PlayListPanel::PlayListPanel(QWidget *parent, CommandHandler run)
    : Panel(parent, QStringLiteral("panelList"), Raised)
{
    const QFont font = classicFont();
    const CommandHandler &ask = run;
    makeLabel(this, "lblPlayList", "PlayList", {2, 6}, classicFont(true));
    makeGlyphButton(this, "btnMinPlayList", u'0', {114, 4, 17, 17}, 12, "Minimize", font)->setEnabled(false);
    makeGlyphButton(this, "btnMaxPlayList", u'1', {131, 4, 17, 17}, 12, "Maximize", font)->setEnabled(false);
    onClick(makeGlyphButton(this, "btnClosePlayList", u'r', {148, 4, 17, 17}, 12, "Close the play list", font),
            Command::HideListPanel, ask);

    m_listBox = new PlayListBox(this, QStringLiteral("lstboxPlayList"), classicFont(), QColor(0, 0xc0, 0));
    // The width holds for good: 8 + 153 leaves 8 of the 169 design width on the right. The height
    // is provisional, since layoutTo replaces it.
    m_listBox->setGeometry(8, 24, 153, height() - 64);
    // The lambda holds its own copy of the handler, because the parameter is gone once the
    // constructor returns.
    connect(m_listBox, &PlayListBox::playRequested, this, [run] { run(Command::PlaySelected); });

    // The tops are 0 here because layoutTo sets them and keeps each button's left edge.
    const struct {
        const char *name, *picture;
        QRect geometry;
        const char *toolTip;
        Command command;
    } files[] = {
        {"btnOpenFile", "open-folder", {5, 0, 20, 17}, "Add files", Command::AddFiles},
        {"btnDeleteFile", "delete-cross", {25, 0, 20, 17}, "Remove the file", Command::RemoveSelected},
        {"btnNewList", "blank-page", {41, 0, 20, 17}, "Clear the list", Command::ClearList},
        {"btnSort", "sort-az", {61, 0, 20, 17}, "Sort the list", Command::ToggleSort},
    };
    for (const auto &row : files) {
        QToolButton *button = makePictureButton(this, row.name, classicPicture(row.picture),
                                                row.geometry, 16, row.toolTip, font);
        onClick(button, row.command, ask);
        m_fileButtons.append(button);
    }
    const struct {
        const char *name;
        QChar glyph;
        int left;
        const char *toolTip;
        Command command;
    } transport[] = {
        {"btnPreList", u'9', 8, "Previous file", Command::PlayPrevious},
        {"btnPlayList", u'4', 24, "Play", Command::PlayOrResume},
        {"btnPauseList", u';', 40, "Pause", Command::PausePlayback},
        {"btnStopList", u'<', 56, "Stop", Command::StopPlayback},
        {"btnNextList", u':', 72, "Next file", Command::PlayNext},
    };
    for (const auto &row : transport) {
        QToolButton *button = makeGlyphButton(this, row.name, row.glyph, {row.left, 0, 15, 12}, 10,
                                              row.toolTip, font);
        onClick(button, row.command, ask);
        m_transportButtons.append(button);
    }
}

void PlayListPanel::setPlayList(PlayList *list)
{
    m_listBox->showPlayList(list, PlayListViewBinding::Choice::ChooseOnClick);
}

// The leading :: is needed to reach the free function, which this method's own name would
// otherwise hide.
void PlayListPanel::carryMenu(QMenu *menu)
{
    ::carryMenu(m_listBox, menu);
    popUpOnRightClick(m_listBox, menu);
}

void PlayListPanel::layoutTo(const QRect &geometry)
{
    setGeometry(geometry);
    // For a panel 300 high the list box is 236 high and, from its top at 24, ends at 260. The file
    // buttons then start at 263 and the transport buttons at 283.
    const int listBoxHeight = geometry.height() - 64;
    m_listBox->resize(m_listBox->width(), listBoxHeight);
    const int fileButtonsTop = listBoxHeight + 27;
    // as_const keeps the loop from detaching the list.
    for (QToolButton *button : std::as_const(m_fileButtons))
        button->move(button->x(), fileButtonsTop);
    for (QToolButton *button : std::as_const(m_transportButtons))
        button->move(button->x(), fileButtonsTop + 20);
}
