// Gives the rows of a drop-down list a fixed height, drawn by the list's own delegate.
#include "itemheightdelegate.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>

namespace {

// Draws and sizes by the style's delegate, but for the height, which the layout fixes.
class TItemHeightDelegate : public QAbstractItemDelegate {
public:
    TItemHeightDelegate(QAbstractItemDelegate *original, int height, QObject *parent)
        : QAbstractItemDelegate(parent), styleDelegate(original), rowHeight(height)
    {
        styleDelegate->setParent(this);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        styleDelegate->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {styleDelegate->sizeHint(option, index).width(), rowHeight};
    }

private:
    QAbstractItemDelegate *styleDelegate;
    int rowHeight;
};

} // namespace

void SetItemHeight(QComboBox *list, int height)
{
    QAbstractItemView *view = list->view();
    view->setItemDelegate(new TItemHeightDelegate(view->itemDelegate(), height, list));
}
