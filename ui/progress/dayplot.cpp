// A bar plot of counts per day, drawn with QPainter: one bar per day, its parts stacked, the
// counts and the days labelled on the axes; a screen reader gets its numbers as its description.
#include "dayplot.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

constexpr double Gap = 6;         // between the parts of the drawing, in pixels
constexpr double TickLength = 3;  // of the marks on the axes
constexpr double BarShare = 0.7;  // of a day's width that its bar fills
constexpr double SwatchSize = 10; // of a series' colour in the legend
constexpr int MostSteps = 5;      // on the count axis
constexpr double LeastBar = 3;    // of a count above 0, so that 1 next to 80 still shows

int Total(const TPlotDay &day) { return std::accumulate(day.Counts.begin(), day.Counts.end(), 0); }

int HighestBar(const TPlot &plot)
{
    int highest = 0;
    for (const TPlotDay &day : plot.Days)
        highest = std::max(highest, Total(day));
    return highest;
}

// The grid lines: the text colour, faint, so they read on a light and on a dark ground alike.
QColor GridColour(const QPalette &palette)
{
    QColor colour = palette.color(QPalette::WindowText);
    colour.setAlphaF(0.18f);
    return colour;
}

} // namespace

TCountScale CountScale(int highestBar)
{
    if (highestBar <= 0)
        return {1, 1};
    for (int power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int step = factor * power;
            const int steps = (highestBar + step - 1) / step;
            if (steps <= MostSteps)
                return {steps * step, step};
        }
    }
}

QString PlotDescription(const TPlot &plot)
{
    QStringList days;
    for (const TPlotDay &day : plot.Days) {
        if (Total(day) == 0)
            continue;
        QStringList parts;
        for (std::size_t series = 0; series < plot.Series.size(); ++series)
            parts << QString::number(day.Counts[series]) + QLatin1Char(' ') +
                         plot.Series[series].Name;
        days << day.Label + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    const int without = static_cast<int>(plot.Days.size()) - static_cast<int>(days.size());
    if (days.isEmpty())
        return QStringLiteral("All %1 Deeg: 0.").arg(without);
    QString text = days.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (without > 0)
        text += QStringLiteral(" All aner Deeg: 0.");
    return text;
}

namespace {

bool SamePlot(const TPlot &one, const TPlot &other)
{
    const auto sameSeries = [](const TPlotSeries &a, const TPlotSeries &b) {
        return a.Name == b.Name && a.Colour == b.Colour;
    };
    const auto sameDay = [](const TPlotDay &a, const TPlotDay &b) {
        return a.Label == b.Label && a.Counts == b.Counts;
    };
    return one.CountAxis == other.CountAxis && one.DayAxis == other.DayAxis &&
           std::equal(one.Series.begin(), one.Series.end(), other.Series.begin(),
                      other.Series.end(), sameSeries) &&
           std::equal(one.Days.begin(), one.Days.end(), other.Days.begin(), other.Days.end(),
                      sameDay);
}

} // namespace

TDayPlot::TDayPlot(QWidget *parent) : QWidget(parent) {}

void TDayPlot::SetPlot(TPlot newPlot)
{
    // An answer leaves the forecast as it was more often than not: nothing to draw again.
    if (SamePlot(newPlot, plot))
        return;
    const auto sameLabel = [](const TPlotDay &one, const TPlotDay &other) {
        return one.Label == other.Label;
    };
    if (!std::equal(plot.Days.begin(), plot.Days.end(), newPlot.Days.begin(), newPlot.Days.end(),
                    sameLabel))
        laidLabels.reset();
    plot = std::move(newPlot);
    setAccessibleDescription(PlotDescription(plot));
    update();
}

QSize TDayPlot::sizeHint() const { return {520, 210}; }
QSize TDayPlot::minimumSizeHint() const { return {240, 110}; }

void TDayPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const TCountScale scale = CountScale(HighestBar(plot));
    const double line = metrics.height();
    const QRectF bars = BarsArea(metrics);
    if (bars.width() <= 0 || bars.height() <= 0)
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter, plot.CountAxis);
    painter.drawText(QRectF(bars.left(), height() - line, bars.width(), line), Qt::AlignCenter,
                     plot.DayAxis);
    DrawLegend(painter, QRectF(0, 0, width() - Gap, line));
    DrawCountAxis(painter, bars, scale.Top, scale.Step);
    DrawBars(painter, bars, scale.Top);
    DrawDays(painter, bars);
}

// From the top: the count axis' title and the legend, the bars, the days, the days' title.
QRectF TDayPlot::BarsArea(const QFontMetricsF &metrics) const
{
    const double line = metrics.height();
    const double countWidth =
        metrics.horizontalAdvance(QString::number(CountScale(HighestBar(plot)).Top));
    return {QPointF(countWidth + Gap + TickLength, 1.5 * line + Gap),
            QPointF(width() - Gap, height() - 2 * line - Gap - TickLength)};
}

// A legend only where there is more than one series, right-aligned on the top line.
void TDayPlot::DrawLegend(QPainter &painter, const QRectF &area) const
{
    if (plot.Series.size() < 2)
        return;
    const QFontMetricsF metrics(painter.font());
    double right = area.right();
    for (auto series = plot.Series.rbegin(); series != plot.Series.rend(); ++series) {
        const double textWidth = metrics.horizontalAdvance(series->Name);
        right -= textWidth;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(right, area.top(), textWidth, area.height()), Qt::AlignVCenter,
                         series->Name);
        right -= Gap / 2 + SwatchSize;
        painter.fillRect(QRectF(right, area.center().y() - SwatchSize / 2, SwatchSize, SwatchSize),
                         series->Colour);
        right -= 2 * Gap;
    }
}

void TDayPlot::DrawCountAxis(QPainter &painter, const QRectF &bars, int top, int step) const
{
    const QFontMetricsF metrics(painter.font());
    for (int count = 0; count <= top; count += step) {
        const double y = bars.bottom() - bars.height() * count / top;
        painter.setPen(GridColour(palette()));
        painter.drawLine(QPointF(bars.left(), y), QPointF(bars.right(), y));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(QPointF(bars.left() - TickLength, y), QPointF(bars.left(), y));
        painter.drawText(
            QRectF(0, y - metrics.height() / 2, bars.left() - TickLength - 2, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
    painter.drawLine(bars.topLeft(), bars.bottomLeft());
}

void TDayPlot::DrawBars(QPainter &painter, const QRectF &bars, int top) const
{
    if (plot.Days.empty())
        return;
    const double slot = bars.width() / static_cast<double>(plot.Days.size());
    for (std::size_t day = 0; day < plot.Days.size(); ++day) {
        const double left = bars.left() + slot * (static_cast<double>(day) + (1 - BarShare) / 2);
        double bottom = bars.bottom();
        for (std::size_t series = 0; series < plot.Series.size(); ++series) {
            const int count = plot.Days[day].Counts[series];
            if (count <= 0)
                continue;
            const double height = std::max(LeastBar, bars.height() * count / top);
            painter.fillRect(QRectF(left, bottom - height, slot * BarShare, height),
                             plot.Series[series].Colour);
            bottom -= height;
        }
    }
}

// A mark under every day, and the labels that fit.
void TDayPlot::DrawDays(QPainter &painter, const QRectF &bars) const
{
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(bars.bottomLeft(), bars.bottomRight());
    const double slot =
        bars.width() / static_cast<double>(std::max<std::size_t>(1, plot.Days.size()));
    for (std::size_t day = 0; day < plot.Days.size(); ++day) {
        const double x = bars.left() + slot * (static_cast<double>(day) + 0.5);
        painter.drawLine(QPointF(x, bars.bottom()), QPointF(x, bars.bottom() + TickLength));
    }
    for (const TDayLabel &label : LaidDayLabels(bars, QFontMetricsF(painter.font())))
        painter.drawText(label.Place, Qt::AlignCenter, label.Text);
}

std::vector<TDayPlot::TDayLabel> TDayPlot::DayLabels() const
{
    const QFontMetricsF metrics(font());
    return LaidDayLabels(BarsArea(metrics), metrics);
}

const std::vector<TDayPlot::TDayLabel> &TDayPlot::LaidDayLabels(const QRectF &bars,
                                                                const QFontMetricsF &metrics) const
{
    if (!laidLabels || bars != laidFor || font() != laidIn) {
        laidLabels = DayLabelsUnder(bars, metrics);
        laidFor = bars;
        laidIn = font();
    }
    return *laidLabels;
}

// Each label centred under its day, kept inside the plot; the last day's, and back from it every
// step's, no two closer than a gap. Where they would come closer, the step doubles.
std::vector<TDayPlot::TDayLabel> TDayPlot::DayLabelsUnder(const QRectF &bars,
                                                          const QFontMetricsF &metrics) const
{
    const int days = static_cast<int>(plot.Days.size());
    if (days == 0 || bars.width() <= 0)
        return {};
    const double slot = bars.width() / days;
    const auto labelOf = [&](int day) {
        const QString &text = plot.Days[static_cast<std::size_t>(day)].Label;
        const double labelWidth = metrics.horizontalAdvance(text);
        const double x = bars.left() + slot * (day + 0.5);
        const double left =
            std::clamp(x - labelWidth / 2, 0.0, std::max(0.0, width() - labelWidth));
        return TDayLabel{text,
                         QRectF(left, bars.bottom() + TickLength, labelWidth, metrics.height())};
    };
    for (int step = std::max(1, plot.LabelStep);; step *= 2) {
        std::vector<TDayLabel> labels;
        bool apart = true;
        for (int day = days - 1; day >= 0 && apart; day -= step) {
            labels.insert(labels.begin(), labelOf(day));
            apart = labels.size() < 2 || labels[0].Place.right() + Gap <= labels[1].Place.left();
        }
        if (apart || step >= days)
            return apart ? labels : std::vector<TDayLabel>{labelOf(days - 1)};
    }
}
