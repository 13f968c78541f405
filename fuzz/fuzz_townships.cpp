// libFuzzer entry: any bytes as a commune data file must load or fail with AppError, and
// never crash, hang or touch memory they should not.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "apperror.h"
#include "townships.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char *>(data), size));
    TCantonNames cantonNames;
    TTownships townships;
    try {
        LoadTownshipsFromStream(input, cantonNames, townships);
    } catch (const AppError &) {
        // A refused file is a correct answer; anything else escapes and is reported.
    }
    return 0;
}
