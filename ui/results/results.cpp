// The results window: the summary and every judged question of the current or last quiz.
#include "results.h"
#include "ui_results.h"

#include "cachedcelldelegate.h"
#include "designlook.h"
#include "keyboardplay.h"
#include "resultsmodel.h"
#include "windowplacement.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace {

// A cell of one line of text as the table's style sees it, with a picture of the table's icon
// size or without.
QSize StyleCellSize(const QTableView *table, const QString &text, bool withPicture)
{
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (withPicture)
        option.features |= QStyleOptionViewItem::HasDecoration;
    option.decorationSize = table->iconSize();
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table);
}

// A line of text's width as the sum of its characters' advances, which the font keeps: laying
// out every text of a long quiz would cost more than the window's opening itself. Kerning
// narrows names of Latin letters rather than widens them, so the sum leaves them room.
int TextWidth(const QTableView *table, const QString &text)
{
    const QFontMetricsF metrics(table->font());
    qreal width = 0;
    for (const QChar character : text)
        width += metrics.horizontalAdvance(character);
    return static_cast<int>(std::ceil(width));
}

} // namespace

TfResults::TfResults(TResultsModel *shownModel, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(new Ui::TfResults), model(shownModel)
{
    ui->setupUi(this);
    QTableView *table = ui->tvResults;
    table->setModel(model);
    // The grid line below and beside each cell, which the cells' delegate draws from here on.
    GridLine = table->showGrid() ? 1 : 0;
    // Rows never change once judged, while the view repaints every row it shows at each new one.
    new TCachedCellDelegate(table);
    // Every row is as high as one with a coat of arms or an icon, taken once from the style, so
    // that no row is measured at any length of the quiz.
    const QString sample = QStringLiteral("Äg");
    const QSize pictureCell = StyleCellSize(table, sample, true);
    TextPadding = StyleCellSize(table, sample, false).width() - TextWidth(table, sample);
    PicturePadding = pictureCell.width() - TextWidth(table, sample);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(pictureCell.height() + GridLine);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { RowsAdded(first, last); });
    // A new quiz keeps the widths: columns that changed at every quiz would have the style
    // draw and keep their headers at ever new sizes.
    connect(model, &QAbstractItemModel::modelReset, this, &TfResults::ShowLatest);
    FitColumnsToAllRows();
    ShowLatest();
    CloseOnEscape(this);
    // Beside the main window, so that it hides none of the quiz, nor the map.
    PlaceBesideMainWindow(this, parent);
}

TfResults::~TfResults() = default;

void TfResults::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

// The last column takes what is left; the others fit their header and every row.
void TfResults::FitColumnsToAllRows()
{
    for (int column = 0; column + 1 < model->columnCount(); ++column)
        ui->tvResults->setColumnWidth(column,
                                      ui->tvResults->horizontalHeader()->sectionSizeHint(column));
    FitColumnsToRows(0, model->rowCount() - 1);
}

// Widens the columns to the rows given, measured by their texts alone: the table's own fitting
// would lay out every row of the column again.
void TfResults::FitColumnsToRows(int first, int last)
{
    for (int column = 0; column + 1 < model->columnCount(); ++column) {
        int width = ui->tvResults->columnWidth(column);
        for (int row = first; row <= last; ++row)
            width = std::max(width, CellWidth(row, column));
        if (width != ui->tvResults->columnWidth(column))
            ui->tvResults->setColumnWidth(column, width);
    }
}

int TfResults::CellWidth(int row, int column) const
{
    const QModelIndex cell = model->index(row, column);
    const bool withPicture = model->data(cell, Qt::DecorationRole).isValid();
    return TextWidth(ui->tvResults, model->data(cell, Qt::DisplayRole).toString()) +
           (withPicture ? PicturePadding : TextPadding) + GridLine;
}

void TfResults::RowsAdded(int first, int last)
{
    FitColumnsToRows(first, last);
    ShowLatest();
}

void TfResults::ShowLatest()
{
    ui->laSummary->setText(Text(model->Record().Summary()));
    ui->tvResults->scrollToBottom();
}
