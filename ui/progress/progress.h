// The progress window: per quiz kind what is seen, known and due, the answers of the last thirty
// days and the cards due in the next fourteen, as a table and two plots.
#pragma once

#include "progressfigures.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class TfProgress;
}
class TProgressModel;

class TfProgress : public QWidget {
    Q_OBJECT

public:
    // A window of its own above the parent, placed beside the program's other windows.
    explicit TfProgress(QWidget *parent);
    ~TfProgress() override;

    // Shows the figures; with no kind that has cards, a line that says so instead.
    void ShowFigures(const TProgressFigures &figures);
    // A line on how to start recording, for when there is no store.
    void ShowWithoutStore();
    // A line that names the store that cannot be read.
    void ShowUnreadable(const QString &path);
    // Shows the window, or brings it to the front when it is open already.
    void ShowInFront();

private:
    void ShowLine(const QString &line);
    void WidenColumnsTo(int firstRow, int lastRow);

    std::unique_ptr<Ui::TfProgress> ui;
    TProgressModel *model;
    bool placed = false;
};
