// The figures that the map probe and its baseline print for bench/run-map.
#include "mapfigures.h"

#include <cstdio>

void TMapFigures::Print() const
{
    std::printf("first_ms=%.3f repaint1_ms=%.3f repaint2_ms=%.3f points=%d\n", FirstShowing,
                Repaints[0], Repaints[1], Points);
}
