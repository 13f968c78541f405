// The process-wide random generator, the draw of entries not yet asked, and narrowing them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>

// The one generator of the process; seeded once at start-up.
std::mt19937 &ProcessRandom();
void SeedProcessRandom(std::uint32_t seed);

// Milliseconds since system start, cut to 32 bits.
std::uint32_t TickCount();

// A whole number drawn uniformly from 0 to n - 1 (n > 0).
std::int32_t RandomBelow(std::int32_t n);

// Draws again until an entry whose flag is clear comes up, sets that flag and returns its
// index. Throws std::logic_error when no flag is clear, instead of drawing for ever.
template <typename Flags> std::int32_t DrawUnasked(Flags &done) {
    bool anyLeft = false;
    for (bool flag : done)
        anyLeft = anyLeft || !flag;
    if (!anyLeft)
        throw std::logic_error("nothing left to draw");
    const auto n = static_cast<std::int32_t>(done.size());
    std::int32_t index;
    do
        index = RandomBelow(n);
    while (done[static_cast<std::size_t>(index)]);
    done[static_cast<std::size_t>(index)] = true;
    return index;
}

// Marks every entry but the given ones as asked already, so that a draw finds only those.
template <typename Flags, typename Entries> void KeepOnly(Flags &done, const Entries &entries) {
    std::fill(done.begin(), done.end(), true);
    for (const auto entry : entries)
        done[static_cast<std::size_t>(entry)] = false;
}

// The entry asked next: the first of the order whose flag is clear, or a draw when none is (an
// empty order asks at random). Sets that entry's flag.
template <typename Flags, typename Entries>
std::int32_t NextUnasked(Flags &done, const Entries &order) {
    for (const auto entry : order) {
        if (!done[static_cast<std::size_t>(entry)]) {
            done[static_cast<std::size_t>(entry)] = true;
            return static_cast<std::int32_t>(entry);
        }
    }
    return DrawUnasked(done);
}
