// The colours of what the learner remembers, as the map's knowledge layer fills the communes:
// one scale from red (forgotten) through yellow to green (sure), grey hatched for never asked;
// and the legend that explains them.
#include "recallscale.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

struct TScaleStop {
    double Recall;
    QColor Colour;
};

// Below 60 % an item is as good as forgotten; the scheduler aims at 90 %.
const std::array<TScaleStop, 3> Stops = {
    {{0.6, QColor(215, 48, 39)}, {0.8, QColor(250, 215, 70)}, {1.0, QColor(30, 150, 75)}}};

constexpr double Gap = 6;
constexpr double BarHeight = 12;
constexpr double BarWidth = 150;
// A narrow map window shortens the bar, down to this, rather than cut its words.
constexpr double ShortestBar = 80;

QColor Between(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

QString Percent(double recall) { return QStringLiteral("%1 %").arg(qRound(recall * 100)); }

} // namespace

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

TCommuneFill RecallFill(std::optional<double> recall)
{
    return recall ? TCommuneFill{RecallColour(*recall), false}
                  : TCommuneFill{NeverAskedColour, true};
}

TRecallLegend::TRecallLegend(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Legend"));
    setAccessibleDescription(
        QStringLiteral("Rout: vergiess, bis %1; giel: %2; gréng: sécher, "
                       "%3. Gro gestreift: nach net gefrot.")
            .arg(Percent(Stops[0].Recall), Percent(Stops[1].Recall), Percent(Stops[2].Recall)));
}

QSize TRecallLegend::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {static_cast<int>(BarWidth + 3 * Gap) +
                metrics.horizontalAdvance(QStringLiteral("nach net gefrot")) + 3 * 14,
            static_cast<int>(BarHeight + Gap) + metrics.height()};
}

QSize TRecallLegend::minimumSizeHint() const
{
    return sizeHint() - QSize(static_cast<int>(BarWidth - ShortestBar), 0);
}

// The bar of the scale with its stops' percentages under it, then the never-asked swatch.
void TRecallLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const double barWidth =
        std::clamp(BarWidth - (sizeHint().width() - width()), ShortestBar, BarWidth);
    const QRectF bar(Gap, 0, barWidth, BarHeight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    const double first = Stops.front().Recall;
    for (const TScaleStop &stop : Stops)
        gradient.setColorAt((stop.Recall - first) / (1 - first), stop.Colour);
    painter.fillRect(bar, gradient);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const TScaleStop &stop : Stops) {
        const QString text = Percent(stop.Recall);
        const double x = bar.left() + bar.width() * (stop.Recall - first) / (1 - first);
        const double width = metrics.horizontalAdvance(text);
        const double left = std::clamp(x - width / 2, 0.0, this->width() - width);
        painter.drawText(QPointF(left, bar.bottom() + Gap / 2 + metrics.ascent()), text);
    }
    const QRectF swatch(bar.right() + 3 * Gap, 0, BarHeight * 1.5, BarHeight);
    painter.fillRect(swatch, NeverAskedColour);
    painter.fillRect(swatch, CommuneHatch());
    painter.drawText(QPointF(swatch.right() + Gap, swatch.center().y() + metrics.capHeight() / 2),
                     QStringLiteral("nach net gefrot"));
}
