// Which names a map can show at once: each where it fits, none over another.
#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

// A name to place: the box it would take in the view's pixels, and how much it matters.
struct TNameLabel {
    QRectF Box;
    double Priority = 0;
};

// Whether two names' boxes meet; boxes that only touch along an edge do not, their letters
// stay apart.
bool NameBoxesMeet(const QRectF &a, const QRectF &b);

// The labels that are shown, as indexes in ascending order: taken by falling priority (ties in
// the labels' order), each kept only when its box lies inside the area and meets no box kept
// before it nor any of the boxes already taken (names drawn anyway). The rest are left out.
std::vector<std::int32_t> PlaceNames(const std::vector<TNameLabel> &labels,
                                     const std::vector<QRectF> &taken, const QRectF &area);
