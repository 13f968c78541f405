// Room for captions wider than their places.
#include "captionfit.h"

#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

#include <algorithm>

void GrowCentred(QLabel *label)
{
    const int width = std::min(label->sizeHint().width(), label->window()->width());
    if (width <= label->width())
        return;
    const int left = std::max(0, label->geometry().center().x() + 1 - width / 2);
    label->setGeometry(left, label->y(), width, label->height());
}

void KeepBeside(const QLabel *label, QWidget *control, int gap)
{
    const int left = label->geometry().right() + 1 + gap;
    if (control->x() < left)
        control->move(left, control->y());
}

bool WrapWithin(QLabel *label, int margin, int bottom)
{
    label->setWordWrap(false);
    label->adjustSize();
    const int room = label->window()->width() - margin - label->x();
    if (label->width() <= room)
        return true;
    label->setWordWrap(true);
    const int height = label->heightForWidth(room);
    if (label->y() + height <= bottom) {
        label->setGeometry(label->x(), label->y(), room, height);
        return true;
    }
    label->setWordWrap(false);
    label->adjustSize();
    return false;
}

bool WidenToHold(QWidget *window, const QWidget *content, int margin)
{
    int needed = 0;
    for (const QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisibleTo(window))
            needed = std::max(needed, control->geometry().right() + 1 + margin);
    if (needed <= window->width())
        return false;
    window->resize(needed, window->height());
    return true;
}

void KeepCentred(const QWidget *content)
{
    for (QLabel *label : content->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->alignment() & Qt::AlignHCenter)
            label->move((content->width() - label->width()) / 2, label->y());
}

void FitColumn(QTableWidget *grid, int column)
{
    // The table view hides the item view's public measure.
    const int needed = static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(column);
    const int extra = needed - grid->columnWidth(column);
    if (extra <= 0)
        return;
    grid->setColumnWidth(column, grid->columnWidth(column) + extra);
    grid->setGeometry(grid->geometry().adjusted(-extra, 0, 0, 0));
}

int FitMenuBar(QMenuBar *menuBar, int height)
{
    const int fitted = std::max(height, menuBar->sizeHint().height());
    menuBar->setFixedHeight(fitted);
    return fitted;
}
