// Sets of commune names, as the neighbours quiz is answered and judged in them.
#include "namesets.h"

#include <algorithm>

#include "namefold.h"

namespace {

// Compares lists of names as sets, by exact spelling, and puts them in order and into one text for
// the neighbours quiz. CompareNameSets runs Lacking once in each direction, while ReadingOrder
// sorts by the folded names and ListedNames joins what it is given without sorting.
bool Holds(const std::vector<std::string> &names, const std::string &name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The names of one list that the other lacks, each once.
std::vector<std::string> Lacking(const std::vector<std::string> &names,
                                 const std::vector<std::string> &other) {
    std::vector<std::string> lacking;
    for (const std::string &name : names) {
        // The second test keeps a repeated name from being reported twice: Bech, Bech, Biwer
        // against Biwer yields Bech once.
        if (!Holds(other, name) && !Holds(lacking, name))
            lacking.push_back(name);
    }
    return lacking;
}

} // namespace

TNameSetDifference CompareNameSets(const std::vector<std::string> &given,
                                   const std::vector<std::string> &right) {
    return {Lacking(right, given), Lacking(given, right)};
}

std::vector<std::string> ReadingOrder(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string foldedA = FoldedName(a);
        const std::string foldedB = FoldedName(b);
        // Names that fold alike fall back to their exact spelling, which keeps the order definite
        // and puts identical names side by side.
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    // std::unique drops only adjacent equals, so it must follow the sort. Different spellings with
    // the same folded form both stay.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string ListedNames(const std::vector<std::string> &names) {
    std::string listed;
    for (const std::string &name : names)
        listed += (listed.empty() ? "" : ", ") + name;
    return listed;
}
