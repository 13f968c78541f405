// Sets of commune names, as the neighbours quiz is answered and judged in them.
#pragma once

#include <string>
#include <vector>

// What a set given lacks of the right one, and what it holds beyond it.
struct TNameSetDifference {
    std::vector<std::string> Missing;
    std::vector<std::string> Extra;
};

// Each list in its own order; a name stands in a set once however often it is listed.
TNameSetDifference CompareNameSets(const std::vector<std::string> &given,
                                   const std::vector<std::string> &right);

// The names once each, in the order a reader looks them up: by their folded form, so that
// "Éischen" stands among the E.
std::vector<std::string> ReadingOrder(std::vector<std::string> names);

// "Bech, Biwer, Manternach"; empty for none.
std::string ListedNames(const std::vector<std::string> &names);
