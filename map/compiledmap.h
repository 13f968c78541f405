// The map as the build compiles it into the program: flat tables that tools/mapgen writes from
// Kaart.txt, so that nothing is read or thinned at run time.
#pragma once

#include <cstdint>

struct TCompiledRegion {
    const char *Name;
    const char *Canton; // empty for a canton
    std::int32_t LabelX;
    std::int32_t LabelY;
    std::int32_t FirstRing; // into TCompiledMap::RingStarts
    std::int32_t RingCount;
};

struct TCompiledMap {
    const char *Credit;
    // Arc k has the points ArcStarts[k] to ArcStarts[k + 1] - 1: x and y at Points[2 i] and
    // Points[2 i + 1], and KeepAbove[i], the squared tolerance below which it is kept when the
    // map is simplified.
    std::int32_t ArcCount;
    const std::int32_t *ArcStarts;
    const std::int32_t *Points;
    const double *KeepAbove;
    // Ring r joins the arcs RingArcs[RingStarts[r]] to RingArcs[RingStarts[r + 1] - 1], each k
    // for arc k as written or ~k for it reversed.
    const std::int32_t *RingStarts;
    const std::int32_t *RingArcs;
    std::int32_t CommuneCount;
    const TCompiledRegion *Communes;
    std::int32_t CantonCount;
    const TCompiledRegion *Cantons;
    // Per commune: its official French name and area in km² ("" and 0 where the map file gives
    // none), and its neighbours NeighbourIndexes[NeighbourStarts[c]] to
    // NeighbourIndexes[NeighbourStarts[c + 1] - 1].
    const char *const *FrenchNames;
    const double *AreasKm2;
    const std::int32_t *NeighbourStarts;
    const std::int32_t *NeighbourIndexes;
};
