// Reader probe: the time LoadTownshipsFromFile takes on the named file, and the peak memory.
#include "apperror.h"
#include "processfigures.h"
#include "townships.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_reader <data file>\n");
        return EXIT_FAILURE;
    }
    TCantonNames cantonNames;
    TTownships townships;
    const auto start = std::chrono::steady_clock::now();
    try {
        LoadTownshipsFromFile(argv[1], cantonNames, townships);
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return EXIT_FAILURE;
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("load_ms=%.3f records=%zu peak_kib=%ld\n", elapsed.count(), townships.size(),
                PeakResidentKiB());
    std::fflush(stdout);
    // The program keeps its table until it ends and never frees it, so neither does this.
    std::_Exit(EXIT_SUCCESS);
}
