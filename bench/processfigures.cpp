// Figures a probe reports about its own process: the time since it was spawned, peak memory.
#include "processfigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr char SpawnVariable[] = "VALDORA_BENCH_SPAWN_US";

// The same clock as the parent's reading (bash's EPOCHREALTIME), so the two can be subtracted.
std::int64_t NowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::optional<std::int64_t> SpawnMicroseconds()
{
    const char *text = std::getenv(SpawnVariable);
    char *end = nullptr;
    const long long value = text ? std::strtoll(text, &end, 10) : 0;
    if (!text || end == text || *end != '\0') {
        std::fprintf(stderr,
                     "%s must hold the clock in microseconds since the epoch, read just before "
                     "this probe was started (bench/run sets it)\n",
                     SpawnVariable);
        return std::nullopt;
    }
    return value;
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

void PrintStartupFigures(std::int64_t spawnMicroseconds)
{
    const double milliseconds = static_cast<double>(NowMicroseconds() - spawnMicroseconds) / 1000.0;
    std::printf("startup_ms=%.3f peak_kib=%ld\n", milliseconds, PeakResidentKiB());
    std::fflush(stdout);
}
