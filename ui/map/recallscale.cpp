// The colours of what the learner remembers, as the map's knowledge layer fills the communes:
// one scale from light blue (forgotten) to dark blue (sure), whose lightness alone tells the
// two apart for every eye; pale yellow for a commune still being learnt, grey hatched for one
// never asked; and the legend that explains them.
#include "recallscale.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>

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
// A narrow map window shortens the bar, down to this, rather than cut its words.
constexpr double ShortestBar = 80;

QColor Between(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

QString Percent(double recall) { return QStringLiteral("%1 %").arg(qRound(recall * 100)); }

// Where the legend's parts go: the scale's name, its bar with the percentages under it, then the
// two swatches, each with its name, in a column clear of the last percentage where the width
// allows, else under the bar. A narrow map window shortens the bar first.
struct TLegendLayout {
    QRectF Bar;
    QPointF Swatches; // the first swatch row's top left
    double RowHeight; // of a swatch with its name
    QSizeF Size;
};

struct TLegendParts {
    double BarLeft;
    double LastPercent;
    double Names;
    double RowHeight;
    double ScaleHeight; // the bar with its percentages
};

TLegendParts MeasureLegend(const QFontMetricsF &metrics)
{
    return {metrics.horizontalAdvance(ScaleName) + Gap,
            metrics.horizontalAdvance(Percent(Stops.back().Recall)),
            std::max(metrics.horizontalAdvance(LearningName),
                     metrics.horizontalAdvance(NeverAskedName)),
            std::max(BarHeight, metrics.height()), BarHeight + Gap / 2 + metrics.height()};
}

// The width with the swatches beside a bar of the given width.
double WidthSideBySide(const TLegendParts &parts, double barWidth)
{
    return parts.BarLeft + barWidth + parts.LastPercent / 2 + 2 * Gap + SwatchWidth + Gap +
           parts.Names;
}

TLegendLayout LayOutLegend(const QFontMetricsF &metrics, double width)
{
    const TLegendParts parts = MeasureLegend(metrics);
    TLegendLayout layout;
    layout.RowHeight = parts.RowHeight;
    if (width >= WidthSideBySide(parts, ShortestBar)) {
        const double barWidth = std::min(BarWidth, width - WidthSideBySide(parts, 0));
        layout.Bar = QRectF(parts.BarLeft, 0, barWidth, BarHeight);
        layout.Swatches = QPointF(layout.Bar.right() + parts.LastPercent / 2 + 2 * Gap, 0);
        layout.Size = QSizeF(WidthSideBySide(parts, barWidth),
                             std::max(parts.ScaleHeight, 2 * parts.RowHeight));
        return layout;
    }
    const double barWidth =
        std::clamp(width - parts.BarLeft - parts.LastPercent / 2, ShortestBar, BarWidth);
    layout.Bar = QRectF(parts.BarLeft, 0, barWidth, BarHeight);
    layout.Swatches = QPointF(0, parts.ScaleHeight + Gap);
    layout.Size = QSizeF(std::max(layout.Bar.right() + parts.LastPercent / 2,
                                  SwatchWidth + Gap + parts.Names),
                         layout.Swatches.y() + 2 * parts.RowHeight);
    return layout;
}

// The legend's size at the width, as it lays itself out there.
QSize LegendSize(const QFontMetricsF &metrics, double width)
{
    return LayOutLegend(metrics, width).Size.toSize() + QSize(1, 1);
}

} // namespace

// Far from every blue of the scale, from the grey and from both marks, for every eye.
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

TCommuneFill KnowledgeFill(const std::optional<TCard> &card, TMilliseconds now,
                           const TSchedulerParameters &parameters)
{
    if (!card)
        return {NeverAskedColour, true};
    const std::optional<double> recall = RecallShown(*card, now, parameters);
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
    return LegendSize(QFontMetricsF(font()), std::numeric_limits<double>::infinity());
}

QSize TRecallLegend::minimumSizeHint() const { return LegendSize(QFontMetricsF(font()), 0); }

bool TRecallLegend::hasHeightForWidth() const { return true; }

int TRecallLegend::heightForWidth(int width) const
{
    return LegendSize(QFontMetricsF(font()), width).height();
}

void TRecallLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const TLegendLayout layout = LayOutLegend(metrics, width());
    const double textMiddle = metrics.capHeight() / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(0, BarHeight / 2 + textMiddle), ScaleName);

    const QRectF &bar = layout.Bar;
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    const double first = Stops.front().Recall;
    for (const TScaleStop &stop : Stops)
        gradient.setColorAt((stop.Recall - first) / (1 - first), stop.Colour);
    painter.fillRect(bar, gradient);
    for (const TScaleStop &stop : Stops) {
        const QString text = Percent(stop.Recall);
        const double x = bar.left() + bar.width() * (stop.Recall - first) / (1 - first);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2,
                                 bar.bottom() + Gap / 2 + metrics.ascent()),
                         text);
    }

    const auto swatchRow = [&](int row, const QString &name) {
        const QRectF swatch(layout.Swatches.x(),
                            layout.Swatches.y() + row * layout.RowHeight +
                                (layout.RowHeight - BarHeight) / 2,
                            SwatchWidth, BarHeight);
        painter.drawText(QPointF(swatch.right() + Gap, swatch.center().y() + textMiddle), name);
        return swatch;
    };
    painter.fillRect(swatchRow(0, LearningName), LearningColour);
    const QRectF neverAsked = swatchRow(1, NeverAskedName);
    painter.fillRect(neverAsked, NeverAskedColour);
    painter.fillRect(neverAsked, CommuneHatch());
}
