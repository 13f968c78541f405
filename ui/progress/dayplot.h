// A bar plot of counts per day, drawn with QPainter: one bar per day, its parts stacked, the
// counts and the days labelled on the axes; a screen reader gets its numbers as its description.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QFontMetricsF;

// One part of every bar: its name in the legend and the description, and its colour.
struct TPlotSeries {
    QString Name;
    QColor Colour;
};

// One bar: the day's label under it and one count per series, stacked from the bottom.
struct TPlotDay {
    QString Label;
    std::vector<int> Counts;
};

struct TPlot {
    QString CountAxis; // what the counts are, written above the count axis
    QString DayAxis;   // written below the days
    std::vector<TPlotSeries> Series;
    std::vector<TPlotDay> Days;
    // Every how many days a day is labelled, counted back from the last: a week, or two days.
    int LabelStep = 1;
};

class TDayPlot : public QWidget {
    Q_OBJECT

public:
    explicit TDayPlot(QWidget *parent = nullptr);

    void SetPlot(TPlot newPlot);
    const TPlot &Plot() const { return plot; }

    // Where the day labels go at the plot's size: the last day's and every step's before it, the
    // step doubled until no two touch.
    struct TDayLabel {
        QString Text;
        QRectF Place;
    };
    std::vector<TDayLabel> DayLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawLegend(QPainter &painter, const QRectF &area) const;
    void DrawCountAxis(QPainter &painter, const QRectF &bars, int top, int step) const;
    void DrawBars(QPainter &painter, const QRectF &bars, int top) const;
    void DrawDays(QPainter &painter, const QRectF &bars) const;
    QRectF BarsArea(const QFontMetricsF &metrics) const;
    std::vector<TDayLabel> DayLabelsUnder(const QRectF &bars, const QFontMetricsF &metrics) const;
    const std::vector<TDayLabel> &LaidDayLabels(const QRectF &bars,
                                                const QFontMetricsF &metrics) const;

    TPlot plot;
    // The labels as last laid out, for the bars' area and the face they were laid out in: an
    // answer changes a count, seldom the labels' places, and measuring them took most of a paint.
    mutable std::optional<std::vector<TDayLabel>> laidLabels;
    mutable QRectF laidFor;
    mutable QFont laidIn;
};

// The plot's numbers in words: each day with a count, then how many days had none.
QString PlotDescription(const TPlot &plot);

// The highest count of the count axis and the step between its labels: 1, 2 or 5 times a power
// of ten, so that at most five steps reach the highest bar.
struct TCountScale {
    int Top;
    int Step;
};
TCountScale CountScale(int highestBar);
