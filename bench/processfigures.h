// Figures a probe reports about its own process: the time since it was spawned, peak memory.
#pragma once

#include <cstdint>
#include <optional>

// The parent's clock reading in microseconds since the epoch, taken just before it spawned
// this process and passed in VALDORA_BENCH_SPAWN_US; empty when the variable is missing.
// A value that is no number is reported on stderr and also counts as missing.
std::optional<std::int64_t> SpawnMicroseconds();

// Microseconds since the spawn reading, on the same clock (bash's EPOCHREALTIME).
double MillisecondsSince(std::int64_t spawnMicroseconds);

// The peak resident set size (VmHWM) in KiB; -1 when the system does not report it.
long PeakResidentKiB();

// The minor page faults of the process so far (getrusage).
long MinorPageFaults();

// The resident set size now (VmRSS) in KiB; -1 when the system does not report it.
long ResidentKiB();

// Starts the peak resident set size afresh from the present one; false when the system does not
// allow it.
bool ResetPeakResident();
