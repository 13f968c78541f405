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
    void ShowLatest();

    std::unique_ptr<Ui::TfResults> ui;
    TResultsModel *model;
};
