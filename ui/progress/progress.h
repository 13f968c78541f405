// The progress window: per quiz kind what is known of the whole country and how that changed in
// a week, what is seen, known and due, the study days of the last 52 weeks with the streak, the
// answers of the last thirty days and the cards due in the next fourteen.
#pragma once

#include "progressfigures.h"
#include "studydays.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class TfProgress;
}
class QTimer;
class TProgressModel;

class TfProgress : public QWidget {
    Q_OBJECT

public:
    // A window of its own above the parent, placed beside the program's other windows.
    explicit TfProgress(QWidget *parent);
    ~TfProgress() override;

    // Shows the figures; with no kind that has cards, a line that says so instead.
    void ShowFigures(const TProgressFigures &figures);
    // The calendar up to today, the streaks and what is known of each kind.
    void ShowStudy(const TStudyFigures &study, QDate today);
    // A line on how to start recording, for when there is no store.
    void ShowWithoutStore();
    // A line that names the store that cannot be read.
    void ShowUnreadable(const QString &path);
    // Shows the window, or brings it to the front when it is open already.
    void ShowInFront();

signals:
    // While the window is shown, once a minute: cards fall due with the clock alone.
    void refreshDue();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ShowLine(const QString &line);
    void FitColumns();
    void WidenColumnsTo(int firstRow, int lastRow);

    std::unique_ptr<Ui::TfProgress> ui;
    TProgressModel *model;
    QTimer *refreshTimer;
    bool placed = false;
};
