// The colours of what the learner remembers, as the map's knowledge layer fills the communes:
// one scale from red (forgotten) through yellow to green (sure), grey hatched for never asked;
// and the legend that explains them.
#pragma once

#include "mapview.h"

#include <QColor>
#include <QWidget>

#include <optional>

// The colour of a recall from 0 to 1: red up to 60 %, yellow at 80 %, green at 100 %.
QColor RecallColour(double recall);

// The fill of a commune: its recall's colour, or grey hatched when it was never asked.
TCommuneFill RecallFill(std::optional<double> recall);
extern const QColor NeverAskedColour;

// The scale with its ends and middle named, and the never-asked fill; a screen reader hears
// the same as its description.
class TRecallLegend : public QWidget {
    Q_OBJECT

public:
    explicit TRecallLegend(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
