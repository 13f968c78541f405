// Figures a probe reports about its own process: the time since it was spawned, peak memory.
#pragma once

#include <cstdint>
#include <optional>

// The parent's clock reading in microseconds since the epoch, taken just before it spawned
// this process and passed in VALDORA_BENCH_SPAWN_US. Empty, after a message on stderr,
// when the variable is missing or no number.
std::optional<std::int64_t> SpawnMicroseconds();

// The peak resident set size (VmHWM) in KiB; -1 when the system does not report it.
long PeakResidentKiB();

// Prints "startup_ms=<time since spawn> peak_kib=<peak memory>" for bench/run.
void PrintStartupFigures(std::int64_t spawnMicroseconds);
