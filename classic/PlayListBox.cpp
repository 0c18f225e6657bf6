/*
 * Shows the play list in rows of fixed height and turns mouse and keyboard input into row numbers.
 * Clicks and double-clicks are relayed from the view's own signals, while a keyboard move is found
 * by comparing the current entry before and after the base class has handled the key. The look is
 * set once, in the constructor.
 */
#include "PlayListBox.h"

#include "ClassicWidgets.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), PlayListBox::itemHeight};
    }
};

} // namespace

PlayListBox::PlayListBox(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("lstboxPlayList"));
    setFont(classicFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 0xc0, 0));
    setPalette(colours);
    setItemDelegate(new FixedHeightDelegate(this));
    // Relies on the delegate giving each row the same height, as the view then measures one item
    // and reuses its size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit entryChosen(index.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit entryDoubleClicked(index.row());
    });
}

void PlayListBox::keyPressEvent(QKeyEvent *event)
{
    // Persistent, so that it follows its entry if the model changes while the key is handled.
    const QPersistentModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    // Down from row 3 reports row 4; Down on the last row moves nothing and reports nothing.
    if (after.isValid() && after != before)
        emit entryChosen(after.row());
}
