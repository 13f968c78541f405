// The one correspondence between the commune table and the map, built once: which region of
// the map each commune of the table is, which outline each canton of the list is, and back.
#pragma once

#include "communemap.h"
#include "quizkinds.h"
#include "townships.h"

#include <cstdint>
#include <vector>

class TCommuneLink {
public:
    // Matches the table's names with the map's; what the map lacks is off the map. The map
    // must outlive the link; the table and the list are read only here.
    TCommuneLink(const TTownships &townships, const TCantonNames &cantons, const TCommuneMap &map);

    const TCommuneMap &Map() const { return map; }

    // Indexes into Map().Communes() and Map().Cantons(); -1 where the map lacks the commune of
    // the table or the canton of the list.
    std::int32_t RegionOf(std::int32_t township) const;
    std::int32_t OutlineOf(std::int32_t canton) const;
    // The canton outline that a region of the map lies in; -1 for none.
    std::int32_t OutlineAround(std::int32_t region) const;
    // The table's commune that a region of the map is (the first of its name); -1 for none.
    std::int32_t TownshipOf(std::int32_t region) const;

    bool OnMap(std::int32_t township) const { return RegionOf(township) >= 0; }
    // The table's communes that the map shows, in the table's order.
    const std::vector<std::int32_t> &TownshipsOnMap() const { return townshipsOnMap; }

private:
    const TCommuneMap &map;
    std::vector<std::int32_t> regionOfTownship;
    std::vector<std::int32_t> outlineOfCanton;
    std::vector<std::int32_t> outlineAroundRegion;
    std::vector<std::int32_t> townshipOfRegion;
    std::vector<std::int32_t> townshipsOnMap;
};

// What the map tells of each commune of the table, for the quizzes asked on it: its neighbours
// by the map's names and its French name where that is not its own. The table is the link's.
TMapFacts MapFactsOf(const TCommuneLink &link, const TTownships &townships);
