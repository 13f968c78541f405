// The one correspondence between the commune table and the map, built once.
#include "communelink.h"

#include "namefold.h"
#include "namesets.h"

namespace {

// The entry at the index, or -1 for an index outside the list.
std::int32_t At(const std::vector<std::int32_t> &indexes, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < indexes.size()
               ? indexes[static_cast<std::size_t>(index)]
               : -1;
}

} // namespace

TCommuneLink::TCommuneLink(const TTownships &townships, const TCantonNames &cantons,
                           const TCommuneMap &communeMap)
    : map(communeMap), townshipOfRegion(communeMap.Communes().size(), -1) {
    for (std::size_t township = 0; township < townships.size(); ++township) {
        const std::int32_t region = map.CommuneNamed(townships[township].Name);
        regionOfTownship.push_back(region);
        if (region < 0)
            continue;
        townshipsOnMap.push_back(static_cast<std::int32_t>(township));
        std::int32_t &first = townshipOfRegion[static_cast<std::size_t>(region)];
        if (first < 0)
            first = static_cast<std::int32_t>(township);
    }
    for (const std::string &canton : cantons)
        outlineOfCanton.push_back(map.CantonNamed(canton));
    for (const TMapRegion &region : map.Communes())
        outlineAroundRegion.push_back(map.CantonNamed(region.Canton));
}

std::int32_t TCommuneLink::RegionOf(std::int32_t township) const {
    return At(regionOfTownship, township);
}

std::int32_t TCommuneLink::OutlineOf(std::int32_t canton) const {
    return At(outlineOfCanton, canton);
}

std::int32_t TCommuneLink::OutlineAround(std::int32_t region) const {
    return At(outlineAroundRegion, region);
}

std::int32_t TCommuneLink::TownshipOf(std::int32_t region) const {
    return At(townshipOfRegion, region);
}

TMapFacts MapFactsOf(const TCommuneLink &link, const TTownships &townships) {
    const TCommuneMap &map = link.Map();
    TMapFacts facts;
    for (std::size_t township = 0; township < townships.size(); ++township) {
        std::vector<std::string> neighbours;
        std::string french;
        const std::int32_t region = link.RegionOf(static_cast<std::int32_t>(township));
        if (region >= 0) {
            for (const std::int32_t neighbour : map.Neighbours(region))
                neighbours.push_back(map.Communes()[static_cast<std::size_t>(neighbour)].Name);
            french = map.FrenchName(region);
            // A French name that folds to the commune's own adds nothing to accept or tell.
            if (FoldedName(french) == FoldedName(townships[township].Name))
                french.clear();
        }
        facts.Neighbours.push_back(ReadingOrder(std::move(neighbours)));
        facts.FrenchNames.push_back(std::move(french));
    }
    return facts;
}
