// The colours of what the learner remembers, as the map's knowledge layer fills the communes:
// one scale from light blue (forgotten) to dark blue (sure), whose lightness alone tells the
// two apart for every eye; pale yellow for a commune still being learnt, grey hatched for one
// never asked; and the legend that explains them.
#pragma once

#include "mapview.h"
#include "progressfigures.h"

#include <QColor>
#include <QWidget>

#include <optional>

// The colour of a recall from 0 to 1: the lightest up to 60 %, the darkest at 100 %.
QColor RecallColour(double recall);

extern const QColor LearningColour;
extern const QColor NeverAskedColour;

// The fill of a commune by its card, none for one never asked: its recall's colour in review,
// the learning colour while it is learnt or relearnt, grey hatched when never asked.
TCommuneFill KnowledgeFill(const std::optional<TCard> &card, TMilliseconds now,
                           const TSchedulerParameters &parameters);

// The scale under its name, "Erënnert", its stops' percentages, and the learning and
// never-asked fills; a screen reader hears the same as its description.
class TRecallLegend : public QWidget {
    Q_OBJECT

public:
    explicit TRecallLegend(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the window is narrow the swatches go under the bar, which makes the legend taller.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
