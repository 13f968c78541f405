// Finding an entry of the tables by its name.
#include "entrynames.h"

#include "quizkinds.h"

namespace {

// Each name once, with the entry of its first occurrence.
template <typename Names, typename NameOf>
std::unordered_map<std::string, std::int32_t> EntriesByName(const Names &names, NameOf nameOf) {
    std::unordered_map<std::string, std::int32_t> entries;
    entries.reserve(names.size());
    std::int32_t entry = 0;
    // emplace leaves a name already present untouched, while entry++ counts on regardless, so
    // later names still get their true index: A, A, B gives A 0 and B 2.
    for (const auto &named : names)
        entries.emplace(nameOf(named), entry++);
    return entries;
}

} // namespace

TEntryNames::TEntryNames(const TTownships &communes, const TCantonNames &cantons)
    : communeEntries(
          EntriesByName(communes, [](const TTownship &commune) { return commune.Name; })),
      cantonEntries(EntriesByName(cantons, [](const std::string &canton) { return canton; })) {}

std::int32_t TEntryNames::EntryOf(std::int32_t kind, const std::string &name) const {
    // One map per table, so a name that is both a canton's and a commune's gives the entry of the
    // table this kind asks from.
    const TEntriesByName &entries =
        RulesOf(kind).AskedFrom == TAskedFrom::Cantons ? cantonEntries : communeEntries;
    const auto found = entries.find(name);
    return found == entries.end() ? -1 : found->second;
}
