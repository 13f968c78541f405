// A store as a year of practice leaves it, for the benchmarks that read or write one.
#pragma once

#include <string>
#include <vector>

struct TSampleItem {
    int Kind;
    std::string Name;
};

// Every item of the first five kinds in the data file of the current folder, 412 in all with the
// shipped one: the communes in four kinds, the cantons in one.
std::vector<TSampleItem> SampleItems();

// Writes the store of the user's data folder: the answers spread over the last year, evenly over
// the items, and each item's card as such a year would leave it; with recording on or off.
void WriteSampleStore(int answers, bool recording);
