// Draws a table's cells by the style's own delegate once, and then from pictures of them.
#include "cachedcelldelegate.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QTableView>

#include <cmath>
#include <memory>

namespace {

// Pictures of as many cells as fill the view this many times; beyond it the oldest go, so that
// a long table keeps no more than a few screens of them.
constexpr qsizetype ViewsKept = 3;

// Whether the area falls on whole device pixels, where a picture of it is drawn pixel for pixel
// (not so at fractional scales, for every other row or column).
bool OnWholePixels(const QPainter *painter, const QRect &area)
{
    const QTransform &toDevice = painter->deviceTransform();
    const QRectF onDevice = toDevice.mapRect(QRectF(area));
    const auto whole = [](qreal value) { return qFuzzyIsNull(value - std::round(value)); };
    return toDevice.type() <= QTransform::TxScale && whole(onDevice.left()) &&
           whole(onDevice.top()) && whole(onDevice.right()) && whole(onDevice.bottom());
}

qsizetype Bytes(const QPixmap &picture)
{
    return qsizetype(picture.width()) * picture.height() * picture.depth() / 8;
}

} // namespace

bool TCachedCellDelegate::TCellKey::operator==(const TCellKey &other) const
{
    return Row == other.Row && Column == other.Column && Size == other.Size &&
           State == other.State && Features == other.Features && PixelRatio == other.PixelRatio;
}

TCachedCellDelegate::TCachedCellDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view), table(view)
{
    table->setItemDelegate(this);
    TakeGrid();
    table->installEventFilter(this);
    WatchModel();
}

// A solid grid of a table laid out left to right is drawn here; any other the table draws.
void TCachedCellDelegate::TakeGrid()
{
    auto *grid = qobject_cast<QTableView *>(table);
    if (!grid || !(grid->showGrid() || drawsGrid))
        return;
    drawsGrid = grid->gridStyle() == Qt::SolidLine && grid->isLeftToRight();
    grid->setShowGrid(!drawsGrid);
}

// Rows added at the end leave every drawn cell as it was; any other change may not.
void TCachedCellDelegate::WatchModel()
{
    QAbstractItemModel *model = table->model();
    if (!model)
        return;
    using Model = QAbstractItemModel;
    connect(model, &Model::rowsInserted, this,
            [this, model](const QModelIndex &parent, int, int last) {
                if (last + 1 != model->rowCount(parent))
                    Forget();
            });
    connect(model, &Model::modelReset, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::layoutChanged, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::dataChanged, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::rowsRemoved, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::rowsMoved, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::columnsInserted, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::columnsRemoved, this, &TCachedCellDelegate::Forget);
    connect(model, &Model::columnsMoved, this, &TCachedCellDelegate::Forget);
}

bool TCachedCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        Forget();
        break;
    case QEvent::LayoutDirectionChange:
        if (watched == table)
            TakeGrid();
        break;
    default:
        break;
    }
    // The view is no editor: the delegate's own filter would close it as one.
    return watched == table ? false : QStyledItemDelegate::eventFilter(watched, event);
}

void TCachedCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    if (drawsGrid)
        cell.rect.adjust(0, 0, -1, -1);
    // The focus frame is drawn smoothed, to pixels that depend on where it lies; the one cell
    // that has it is drawn in place.
    const bool cacheable = table->viewport()->autoFillBackground() && !cell.rect.isEmpty() &&
                           !(cell.state & QStyle::State_HasFocus) &&
                           OnWholePixels(painter, cell.rect);
    const QPixmap *picture =
        cacheable ? DrawnCell(cell, index, painter->device()->devicePixelRatio()) : nullptr;
    if (picture)
        painter->drawPixmap(cell.rect.topLeft(), *picture);
    else
        QStyledItemDelegate::paint(painter, cell, index);
    if (drawsGrid)
        DrawGridBeside(painter, option);
}

// The lines right of and below the cell, as the table would draw them: on whole pixels as
// fills, at fractional scales with the table's own pen.
void TCachedCellDelegate::DrawGridBeside(QPainter *painter,
                                         const QStyleOptionViewItem &option) const
{
    const QColor line = QColor::fromRgba(
        QRgb(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)));
    const QRect &area = option.rect;
    if (OnWholePixels(painter, area)) {
        painter->fillRect(QRect(area.right(), area.top(), 1, area.height()), line);
        painter->fillRect(QRect(area.left(), area.bottom(), area.width() - 1, 1), line);
        return;
    }
    const QPen pen = painter->pen();
    painter->setPen(QPen(line, 1));
    painter->drawLine(
        QLineF(area.right(), area.top(), area.right(), area.bottom()).translated(0.5, 0.5));
    painter->drawLine(
        QLineF(area.left(), area.bottom(), area.right(), area.bottom()).translated(0.5, 0.5));
    painter->setPen(pen);
}

// The cell as the view draws it: on the viewport's background, the row's panel, then the cell.
QPixmap *TCachedCellDelegate::DrawnCell(const QStyleOptionViewItem &option,
                                        const QModelIndex &index, qreal pixelRatio) const
{
    const TCellKey key{index.row(),       index.column(),       option.rect.size(),
                       int(option.state), int(option.features), pixelRatio};
    if (QPixmap *known = cells.object(key))
        return known;
    auto picture = std::make_unique<QPixmap>(option.rect.size() * pixelRatio);
    picture->setDevicePixelRatio(pixelRatio);
    const QWidget *viewport = table->viewport();
    picture->fill(viewport->palette().color(viewport->backgroundRole()));
    QStyleOptionViewItem here = option;
    here.rect.moveTopLeft(QPoint(0, 0));
    {
        QPainter painter(picture.get());
        table->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &here, &painter, table);
        QStyledItemDelegate::paint(&painter, here, index);
    }
    const QSize view = viewport->size() * pixelRatio;
    cells.setMaxCost(ViewsKept * view.width() * view.height() * picture->depth() / 8);
    const qsizetype bytes = Bytes(*picture);
    QPixmap *kept = picture.get();
    return cells.insert(key, picture.release(), bytes) ? kept : nullptr;
}
