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

void WidenToHold(QWidget *window, const QWidget *content, int margin)
{
    int needed = 0;
    for (const QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisibleTo(window))
            needed = std::max(needed, control->geometry().right() + 1 + margin);
    if (needed > window->width())
        window->resize(needed, window->height());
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
