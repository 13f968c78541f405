// Which names a map can show at once: each where it fits, none over another.
#include "namelayout.h"

#include <algorithm>
#include <numeric>

// Names are placed greedily: PlaceNames walks the labels from the highest priority down and keeps
// a box only if NameBoxesMeet finds no overlap with the boxes kept so far, whose strict
// comparisons let neighbours share an edge.
bool NameBoxesMeet(const QRectF &a, const QRectF &b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

std::vector<std::int32_t> PlaceNames(const std::vector<TNameLabel> &labels,
                                     const std::vector<QRectF> &taken, const QRectF &area) {
    std::vector<std::int32_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&labels](std::int32_t a, std::int32_t b) {
        return labels[static_cast<std::size_t>(a)].Priority >
               labels[static_cast<std::size_t>(b)].Priority;
    });
    // The boxes already taken block labels from the start but have no index here, so they do not
    // appear in the result.
    std::vector<QRectF> kept = taken;
    std::vector<std::int32_t> shown;
    for (const std::int32_t index : order) {
        const QRectF &box = labels[static_cast<std::size_t>(index)].Box;
        const bool free = std::none_of(kept.begin(), kept.end(), [&box](const QRectF &other) {
            return NameBoxesMeet(box, other);
        });
        if (area.contains(box) && free) {
            // Only a shown box joins kept; a label left out blocks none after it.
            kept.push_back(box);
            shown.push_back(index);
        }
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}
