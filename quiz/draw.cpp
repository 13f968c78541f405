// The process-wide random generator.
#include "draw.h"

#include <ctime>

std::mt19937 &ProcessRandom() {
    static std::mt19937 generator;
    return generator;
}

void SeedProcessRandom(std::uint32_t seed) {
    ProcessRandom().seed(seed);
}

std::uint32_t TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

std::int32_t RandomBelow(std::int32_t n) {
    std::uniform_int_distribution<std::int32_t> distribution(0, n - 1);
    return distribution(ProcessRandom());
}
