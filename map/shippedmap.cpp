// The map the program ships, from the tables that tools/mapgen made of Kaart.txt.
#include "shippedmap.h"

extern const TCompiledMap CompiledShippedMap;

const TCommuneMap &ShippedMap() {
    static const TCommuneMap map(CompiledShippedMap);
    return map;
}
