// libFuzzer entry: any bytes as a commune data file must load or fail with AppError, and
// never crash, hang or touch memory they should not; and they must load alike wherever the
// reader's 64 KiB blocks cut them, since a line cut by a block's end is read another way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apperror.h"
#include "townships.h"

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

struct TLoaded {
    TCantonNames CantonNames;
    TTownships Townships;
    std::string Error;
};

TLoaded Loaded(const std::string &bytes) {
    std::istringstream input(bytes);
    TLoaded loaded;
    try {
        LoadTownshipsFromStream(input, loaded.CantonNames, loaded.Townships);
    } catch (const AppError &error) {
        // A refused file is a correct answer; anything else escapes and is reported.
        loaded.Error = error.what();
    }
    return loaded;
}

bool SameRecords(const TTownships &some, const TTownships &others) {
    if (some.size() != others.size())
        return false;
    for (std::size_t i = 0; i < some.size(); ++i) {
        const TTownship &one = some[i];
        const TTownship &other = others[i];
        if (one.Name != other.Name || one.Canton != other.Canton || one.Ward != other.Ward ||
            one.Inhabitants != other.Inhabitants)
            return false;
    }
    return true;
}

// The message of the same fault one line further down.
std::string OneLineLater(const std::string &message) {
    const std::string prefix = "Line ";
    if (message.compare(0, prefix.size(), prefix) != 0)
        return message;
    std::size_t digits = 0;
    const unsigned long line = std::stoul(message.substr(prefix.size()), &digits);
    return prefix + std::to_string(line + 1) + message.substr(prefix.size() + digits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const TLoaded loaded = Loaded(bytes);
    // A comment line in front moves the first block's end to the middle of the input.
    const std::size_t cut = size / 2 % BlockSize;
    const TLoaded shifted = Loaded(std::string(BlockSize - cut - 1, '#') + "\n" + bytes);
    if (shifted.Error != OneLineLater(loaded.Error) || shifted.CantonNames != loaded.CantonNames ||
        !SameRecords(shifted.Townships, loaded.Townships))
        std::abort();
    return 0;
}
