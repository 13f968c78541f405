// Where the map writes its names, in the view's pixels.
#include "mapnames.h"

#include "namelayout.h"

#include <algorithm>
#include <optional>

namespace {

constexpr double NameGap = 6; // between a commune's label point and its name
constexpr double NameAir = 2; // at least between the marked name and a canton name, so that
                              // the two are not read as one

constexpr double CoverStep = 3; // pixels between the points where a name's cover is counted

// How many points of a grid over the box lie on the commune.
int Cover(const QRectF &box, const std::function<bool(QPointF)> &onCommune) {
    int cover = 0;
    for (double y = box.top() + CoverStep / 2; y < box.bottom(); y += CoverStep)
        for (double x = box.left() + CoverStep / 2; x < box.right(); x += CoverStep)
            cover += onCommune(QPointF(x, y));
    return cover;
}

// The box of letters measured once (their bounds from a base line at 0) at the origin, with
// NameBox's pixel of rim.
QRectF LettersBox(const QRectF &letters, QPointF origin) {
    return letters.translated(origin).adjusted(-1, -1, 1, 1);
}

} // namespace

QFont MapNameFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QPointF CantonNameOrigin(const QFontMetricsF &metrics, const QString &name, QPointF labelPoint) {
    return labelPoint - QPointF(metrics.horizontalAdvance(name) / 2, -metrics.capHeight() / 2);
}

QRectF NameBox(const QFontMetricsF &metrics, const QString &name, QPointF origin) {
    return LettersBox(metrics.boundingRect(name), origin);
}

TMarkedNamePlace PlaceMarkedName(const QFontMetricsF &metrics, const QString &name,
                                 QPointF labelPoint, const std::vector<QRectF> &cantonNames,
                                 const QRectF &area,
                                 const std::function<bool(QPointF)> &onCommune) {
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
    // The name is measured once; each place only moves its box.
    const QRectF letters = metrics.boundingRect(name);
    const auto place = [&](QPointF origin) {
        return TMarkedNamePlace{origin, LettersBox(letters, origin), {}};
    };
    const auto free = [&](const TMarkedNamePlace &candidate) {
        const QRectF aired = candidate.Box.adjusted(-NameAir, -NameAir, NameAir, NameAir);
        return area.contains(candidate.Box) &&
               std::none_of(cantonNames.begin(), cantonNames.end(), [&aired](const QRectF &canton) {
                   return NameBoxesMeet(aired, canton);
               });
    };
    TMarkedNamePlace beside = place(candidates[0]);
    if (beside.Box.right() > area.right())
        beside = place(candidates[1]);
    if (free(beside))
        return beside;
    std::optional<TMarkedNamePlace> best;
    int bestCover = 0;
    for (const QPointF origin : candidates) {
        const TMarkedNamePlace candidate = place(origin);
        if (!free(candidate))
            continue;
        const int cover = Cover(candidate.Box, onCommune);
        if (!best || cover < bestCover) {
            best = candidate;
            bestCover = cover;
        }
    }
    if (best)
        return *best;
    for (std::size_t canton = 0; canton < cantonNames.size(); ++canton) {
        if (NameBoxesMeet(beside.Box, cantonNames[canton]))
            beside.HiddenCantons.push_back(static_cast<std::int32_t>(canton));
    }
    return beside;
}
