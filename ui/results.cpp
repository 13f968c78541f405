// The results window: the summary and every judged question of the current or last quiz.
#include "results.h"
#include "ui_results.h"

#include "designlook.h"
#include "keyboardplay.h"
#include "resultsmodel.h"

#include <QHeaderView>
#include <QScreen>

#include <algorithm>

namespace {

// Beside the main window, so that it hides none of the quiz, as far as the screen allows.
void PlaceBeside(QWidget *window, const QWidget *mainWindow)
{
    const QRect screen = mainWindow->screen()->availableGeometry();
    QRect place(mainWindow->frameGeometry().topRight() + QPoint(8, 0), window->size());
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    window->move(place.topLeft());
}

} // namespace

TfResults::TfResults(TResultsModel *shownModel, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(new Ui::TfResults), model(shownModel)
{
    ui->setupUi(this);
    ui->tvResults->setModel(model);
    // Rows grow to the coats of arms of the coat-of-arms quiz.
    ui->tvResults->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TfResults::ShowLatest);
    connect(model, &QAbstractItemModel::modelReset, this, &TfResults::ShowLatest);
    ShowLatest();
    CloseOnEscape(this);
    PlaceBeside(this, parent);
}

TfResults::~TfResults() = default;

void TfResults::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

void TfResults::ShowLatest()
{
    ui->laSummary->setText(Text(model->Record().Summary()));
    // The header's own fitting does not follow new rows; the last column takes what is left.
    for (int column = 0; column + 1 < model->columnCount(); ++column)
        ui->tvResults->resizeColumnToContents(column);
    ui->tvResults->scrollToBottom();
}
