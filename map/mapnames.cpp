// Where the map writes its names, in the view's pixels.
#include "mapnames.h"

#include "namelayout.h"

#include <algorithm>

namespace {

constexpr double NameGap = 6; // between a commune's label point and its name
constexpr double NameAir = 2; // at least between the marked name and a canton name, so that
                              // the two are not read as one

} // namespace

QFont MapNameFont(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QPointF CantonNameOrigin(const QFontMetricsF &metrics, const QString &name, QPointF labelPoint) {
    return labelPoint - QPointF(metrics.horizontalAdvance(name) / 2, -metrics.capHeight() / 2);
}

QRectF NameBox(const QFontMetricsF &metrics, const QString &name, QPointF origin) {
    return metrics.boundingRect(name).translated(origin).adjusted(-1, -1, 1, 1);
}

TMarkedNamePlace PlaceMarkedName(const QFontMetricsF &metrics, const QString &name,
                                 QPointF labelPoint, const std::vector<QRectF> &cantonNames,
                                 const QRectF &area) {
    const double width = metrics.horizontalAdvance(name);
    const double right = labelPoint.x() + NameGap;
    const double left = labelPoint.x() - NameGap - width;
    const double centred = labelPoint.x() - width / 2;
    const double level = labelPoint.y() + metrics.capHeight() / 2;
    const double above = labelPoint.y() - NameGap;
    const double below = labelPoint.y() + NameGap + metrics.capHeight();
    std::vector<QPointF> candidates = {{right, level},   {left, level},  {centred, above},
                                       {centred, below}, {right, above}, {right, below},
                                       {left, above},    {left, below}};
    // Then the same a line or two farther up and down, still near the commune.
    const double line = metrics.capHeight() + NameGap;
    for (const double shift : {-line, line, -2 * line, 2 * line})
        for (std::size_t near = 0; near < 8; ++near)
            candidates.push_back(candidates[near] + QPointF(0, shift));
    const auto place = [&](QPointF origin) {
        return TMarkedNamePlace{origin, NameBox(metrics, name, origin), {}};
    };
    for (const QPointF origin : candidates) {
        const TMarkedNamePlace candidate = place(origin);
        const QRectF aired = candidate.Box.adjusted(-NameAir, -NameAir, NameAir, NameAir);
        const bool free =
            std::none_of(cantonNames.begin(), cantonNames.end(),
                         [&aired](const QRectF &canton) { return NameBoxesMeet(aired, canton); });
        if (free && area.contains(candidate.Box))
            return candidate;
    }
    TMarkedNamePlace fallback = place(candidates[0]);
    if (fallback.Box.right() > area.right())
        fallback = place(candidates[1]);
    for (std::size_t canton = 0; canton < cantonNames.size(); ++canton) {
        if (NameBoxesMeet(fallback.Box, cantonNames[canton]))
            fallback.HiddenCantons.push_back(static_cast<std::int32_t>(canton));
    }
    return fallback;
}
