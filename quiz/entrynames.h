// Finding an entry of the tables by its name: the learner's store names what it keeps by the
// names, so that it outlives a change of the data file. Built once, when the tables have loaded.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "townships.h"

class TEntryNames {
public:
    // Knows no name.
    TEntryNames() = default;
    TEntryNames(const TTownships &communes, const TCantonNames &cantons);

    // The entry of the name in the table the kind asks from, the first of that name; -1 for a
    // name the table does not hold.
    std::int32_t EntryOf(std::int32_t kind, const std::string &name) const;

private:
    using TEntriesByName = std::unordered_map<std::string, std::int32_t>;

    TEntriesByName communeEntries;
    TEntriesByName cantonEntries;
};
