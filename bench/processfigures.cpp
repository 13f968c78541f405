// Figures a probe reports about its own process: the time since it was spawned, peak memory.
#include "processfigures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (!text)
        return std::nullopt;
    char *end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0') {
        std::fprintf(stderr,
                     "%s must hold the clock in microseconds since the epoch, read just before "
                     "this process was started (bench/run sets it)\n",
                     SpawnVariable);
        return std::nullopt;
    }
    return value;
}

double MillisecondsSince(std::int64_t spawnMicroseconds)
{
    return static_cast<double>(NowMicroseconds() - spawnMicroseconds) / 1000.0;
}

namespace {

// A figure in KiB of /proc/self/status, by its name with the colon ("VmHWM:"); -1 when the
// system does not report it. Plain reads, so that measuring touches no stream or locale code
// the measured program lacks.
long StatusKiB(const char *name)
{
    const int file = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    char status[8192];
    const ssize_t length = read(file, status, sizeof status - 1);
    close(file);
    if (length <= 0)
        return -1;
    status[length] = '\0';
    const char *figure = std::strstr(status, name);
    return figure ? std::strtol(figure + std::strlen(name), nullptr, 10) : -1;
}

} // namespace

long PeakResidentKiB() { return StatusKiB("\nVmHWM:"); }

long ResidentKiB() { return StatusKiB("\nVmRSS:"); }

bool ResetPeakResident()
{
    const int file = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = write(file, "5", 1) == 1;
    close(file);
    return written;
}

long MinorPageFaults()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : -1;
}
