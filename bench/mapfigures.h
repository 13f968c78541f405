// The figures that the map probe and its baseline print for bench/run-map.
#pragma once

#include <array>

struct TMapFigures {
    // Milliseconds from the menu command to the end of the window's first paint.
    double FirstShowing = 0;
    // Milliseconds of each paint pass after an answer (in the baseline, after an update).
    std::array<double, 2> Repaints{};
    // Points of the lines drawn.
    int Points = 0;

    // "first_ms=<ms> repaint1_ms=<ms> repaint2_ms=<ms> points=<n>"
    void Print() const;
};
