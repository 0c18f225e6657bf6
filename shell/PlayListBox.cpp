// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayListBox.h"

#include "OutlinedText.h"
#include "PlayList.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace {

// Rows as wide as the box, so that a long path is shortened to the box (rows as wide as their
// text would only be cut off at the box's right edge), and of the list's fixed height.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(PlayListBox *box) : QStyledItemDelegate(box), m_box(box) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_box->viewport()->width(), PlayListBox::itemHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_box->textOutlined()) {
            paintPlainRow(painter, option, index);
            return;
        }
        // A row's text with its descent (an underscore, the tail of a "g") and its outline is
        // taller than the row: it reaches a pixel into the rows above and below. Each row draws
        // only inside itself, what its neighbours' texts reach into it included, so that it looks
        // the same whether the list is painted whole or one row at a time (a change of the
        // selection repaints a row alone).
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        paintBackground(painter, option, index);
        for (const QModelIndex &neighbour : {index.siblingAtRow(index.row() - 1), index.siblingAtRow(index.row() + 1)}) {
            if (!neighbour.isValid())
                continue;
            QStyleOptionViewItem other = option;
            other.rect = m_box->visualRect(neighbour);
            other.state.setFlag(QStyle::State_Selected,
                                m_box->selectionModel() && m_box->selectionModel()->isSelected(neighbour));
            paintOutlinedText(painter, other, neighbour);
        }
        paintOutlinedText(painter, option, index);
        painter->restore();
    }

private:
    static constexpr int kFailureSignRoom = 12;

    // A red disc with a white bar and dot: no colour of it is the see-through black.
    static void paintFailureSign(QPainter *painter, const QRect &room)
    {
        const int d = std::min(room.width(), room.height()) - 2;
        const QRectF disc(room.left() + (room.width() - d) / 2.0, room.top() + (room.height() - d) / 2.0, d, d);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xe0, 0x30, 0x30));
        painter->drawEllipse(disc);
        painter->setBrush(Qt::white);
        const qreal bar = std::max(1.5, d / 6.0);
        const qreal cx = disc.center().x();
        painter->drawRect(QRectF(cx - bar / 2, disc.top() + d * 0.18, bar, d * 0.42));
        painter->drawRect(QRectF(cx - bar / 2, disc.top() + d * 0.68, bar, bar));
        painter->restore();
    }

    static bool failed(const QModelIndex &index)
    {
        return !index.data(PlayList::FailureRole).toString().isEmpty();
    }

    // Where the entry's text goes: after the failure sign's room on a failed entry.
    static QStyleOptionViewItem textRow(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        QStyleOptionViewItem row = option;
        if (failed(index))
            row.rect.setLeft(row.rect.left() + kFailureSignRoom);
        return row;
    }

    void paintPlainRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyledItemDelegate::paint(painter, textRow(option, index), index);
        if (failed(index))
            paintFailureSign(painter, signRoom(option));
    }

    static QRect signRoom(const QStyleOptionViewItem &option)
    {
        return QRect(option.rect.left(), option.rect.top(), kFailureSignRoom, option.rect.height());
    }

    QStyle *styleOf(const QStyleOptionViewItem &option) const
    {
        return option.widget ? option.widget->style() : m_box->style();
    }

    // The row as the style draws it (selection, focus), without its text, and the failure sign.
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem row = textRow(option, index);
        initStyleOption(&row, index);
        row.text.clear();
        styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
        if (failed(index))
            paintFailureSign(painter, signRoom(option));
    }

    // The entry's text, shortened as the style would, over its outline. The text's line is
    // centred in the row where it fits; a taller one keeps its descent and the outline below
    // it inside the row and reaches above the row instead, where only the line's leading, the
    // tops of the tallest letters and their outline are.
    void paintOutlinedText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem row = textRow(option, index);
        initStyleOption(&row, index);
        const QString text = row.text;
        const QRect room = styleOf(option)->subElementRect(QStyle::SE_ItemViewItemText, &row, option.widget)
            .adjusted(1, 0, -1, 0);
        const QString shown = row.fontMetrics.elidedText(text, row.textElideMode, room.width());
        const QColor colour = row.palette.color(QPalette::Normal, (row.state & QStyle::State_Selected)
                                                    ? QPalette::HighlightedText : QPalette::Text);
        const int lineHeight = row.fontMetrics.height();
        const int lowestTop = option.rect.bottom() + 1 - outlineWidthFor(row.font) - lineHeight;
        const int top = std::min(option.rect.top() + (option.rect.height() - lineHeight) / 2, lowestTop);
        const QRect line(room.left(), top, room.width(), lineHeight);
        const int across = int(row.displayAlignment & Qt::AlignHorizontal_Mask);
        m_text.draw(*painter, line, across | Qt::AlignTop | Qt::TextSingleLine, shown, row.font, colour);
    }

    PlayListBox *m_box;
    mutable OutlinedTextPainter m_text;
};

// The room a row's text has: the row less the margins the item delegate draws it within.
int textRoom(const QStyle *style, const QRect &row)
{
    return row.width() - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

} // namespace

PlayListBox::PlayListBox(QWidget *parent, const QString &name, const QFont &font, const QColor &text)
    : QListView(parent)
{
    setObjectName(name);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
    setItemDelegate(new RowDelegate(this));
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PlayListBox::setTextOutlined(bool on)
{
    m_outlined = on;
    viewport()->update();
}

void PlayListBox::showPlayList(PlayList *list, PlayListViewBinding::Choice choice)
{
    auto *binding = new PlayListViewBinding(this, list, choice);
    connect(binding, &PlayListViewBinding::playRequested, this, &PlayListBox::playRequested);
}

void PlayListBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit doubleClicked(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

bool PlayListBox::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString path = index.data().toString();
    // The whole path only where the row cannot hold it: the others show all there is already.
    // Why a failed entry could not be played, always.
    QStringList tip;
    if (index.isValid() && fontMetrics().horizontalAdvance(path) > textRoom(style(), visualRect(index)))
        tip << path;
    if (const QString failure = index.data(PlayList::FailureRole).toString(); !failure.isEmpty())
        tip << QStringLiteral("재생할 수 없는 파일: %1").arg(failure);
    if (!tip.isEmpty())
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip.join(u'\n'), Qt::WhiteSpaceNormal), viewport());
    else
        QToolTip::hideText();
    return true;
}
