// The colours of what the learner remembers, as the map's knowledge layer fills the communes:
// one scale from light blue (forgotten) to dark blue (sure), whose lightness alone tells the
// two apart for every eye; pale yellow for a commune still being learnt, grey hatched for one
// never asked; and the legend that explains them.
#include "recallscale.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TScaleStop {
    double Recall;
    QColor Colour;
};

// Below 60 % an item is as good as forgotten; the scheduler aims at 90 %. The blues keep clear
// of the answer marks' lime and red, also as an eye without red or green cones sees them.
const std::array<TScaleStop, 3> Stops = {
    {{0.6, QColor(222, 235, 247)}, {0.8, QColor(107, 174, 214)}, {1.0, QColor(8, 69, 148)}}};

const QString ScaleName = QStringLiteral("Erënnert");
const QString LearningName = QStringLiteral("am Léieren");
const QString NeverAskedName = QStringLiteral("nach net gefrot");

constexpr double Gap = 6;
constexpr double BarHeight = 12;
constexpr double BarWidth = 150;
constexpr double SwatchWidth = BarHeight * 1.5;

QColor Between(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

QString Percent(double recall) { return QStringLiteral("%1 %").arg(qRound(recall * 100)); }

// The swatches stand one under the other, each as high as a line of text.
double SwatchRowHeight(const QFontMetricsF &metrics)
{
    return std::max(BarHeight, metrics.height());
}

} // namespace

const QColor LearningColour(225, 225, 150);
const QColor NeverAskedColour(200, 200, 200);

QColor RecallColour(double recall)
{
    if (recall <= Stops.front().Recall)
        return Stops.front().Colour;
    for (std::size_t stop = 1; stop < Stops.size(); ++stop) {
        const TScaleStop &low = Stops[stop - 1];
        const TScaleStop &high = Stops[stop];
        if (recall <= high.Recall)
            return Between(low.Colour, high.Colour,
                           (recall - low.Recall) / (high.Recall - low.Recall));
    }
    return Stops.back().Colour;
}

TCommuneFill KnowledgeFill(const std::optional<TCard> &card, TMilliseconds now)
{
    if (!card)
        return {NeverAskedColour, true};
    const std::optional<double> recall = RecallShown(*card, now);
    return {recall ? RecallColour(*recall) : LearningColour, false};
}

TRecallLegend::TRecallLegend(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Legend"));
    setAccessibleDescription(
        QStringLiteral("%1: hellblo, vergiess, bis %2; blo: %3; donkelblo: sécher, %4. "
                       "Giel: %5. Gro gestreift: %6.")
            .arg(ScaleName, Percent(Stops[0].Recall), Percent(Stops[1].Recall),
                 Percent(Stops[2].Recall), LearningName, NeverAskedName));
}

QSize TRecallLegend::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double names = std::max(metrics.horizontalAdvance(LearningName),
                                  metrics.horizontalAdvance(NeverAskedName));
    const double width = Gap + metrics.horizontalAdvance(ScaleName) + Gap + BarWidth + 3 * Gap +
                         SwatchWidth + Gap + names + Gap;
    const double height =
        std::max(BarHeight + Gap / 2 + metrics.height(), 2 * SwatchRowHeight(metrics));
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize TRecallLegend::minimumSizeHint() const { return sizeHint(); }

// The scale's name, its bar with the stops' percentages under it, then the learning and the
// never-asked swatches one under the other.
void TRecallLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const double textMiddle = metrics.capHeight() / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(Gap, BarHeight / 2 + textMiddle), ScaleName);

    const QRectF bar(Gap + metrics.horizontalAdvance(ScaleName) + Gap, 0, BarWidth, BarHeight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    const double first = Stops.front().Recall;
    for (const TScaleStop &stop : Stops)
        gradient.setColorAt((stop.Recall - first) / (1 - first), stop.Colour);
    painter.fillRect(bar, gradient);
    for (const TScaleStop &stop : Stops) {
        const QString text = Percent(stop.Recall);
        const double x = bar.left() + bar.width() * (stop.Recall - first) / (1 - first);
        const double width = metrics.horizontalAdvance(text);
        const double left = std::clamp(x - width / 2, 0.0, this->width() - width);
        painter.drawText(QPointF(left, bar.bottom() + Gap / 2 + metrics.ascent()), text);
    }

    const double rowHeight = SwatchRowHeight(metrics);
    const auto swatchRow = [&](int row, const QString &name) {
        const QRectF swatch(bar.right() + 3 * Gap, row * rowHeight + (rowHeight - BarHeight) / 2,
                            SwatchWidth, BarHeight);
        painter.drawText(QPointF(swatch.right() + Gap, swatch.center().y() + textMiddle), name);
        return swatch;
    };
    painter.fillRect(swatchRow(0, LearningName), LearningColour);
    const QRectF neverAsked = swatchRow(1, NeverAskedName);
    painter.fillRect(neverAsked, NeverAskedColour);
    painter.fillRect(neverAsked, CommuneHatch());
}
