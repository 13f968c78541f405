// The results window: the summary and every judged question of the current or last quiz.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfResults;
}
class TResultsModel;

class TfResults : public QWidget {
    Q_OBJECT

public:
    // A window of its own above the parent, showing the model as it changes.
    TfResults(TResultsModel *shownModel, QWidget *parent);
    ~TfResults() override;

    // Shows the window, or brings it to the front when it is open already.
    void ShowInFront();

private:
    void FitColumnsToAllRows();
    void FitColumnsToRows(int first, int last);
    void RowsAdded(int first, int last);
    void ShowLatest();
    int CellWidth(int row, int column) const;

    std::unique_ptr<Ui::TfResults> ui;
    TResultsModel *model;
    // Beside a cell's text, the room the style gives it, without and with a picture.
    int TextPadding = 0;
    int PicturePadding = 0;
    // The grid line below and beside each cell.
    int GridLine = 0;
};
