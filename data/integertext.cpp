// Conversion of a text to a 32-bit signed integer by the quiz's number rule.
#include "integertext.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "apperror.h"
#include "showntext.h"

namespace {

// Removes a base prefix from the front of text and returns its base, or 10 without one.
int TakeBasePrefix(std::string_view &text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        return 16;
    }
    const int base = text.empty()                                         ? 10
                     : text[0] == '$' || text[0] == 'x' || text[0] == 'X' ? 16
                     : text[0] == '%'                                     ? 2
                     : text[0] == '&'                                     ? 8
                                                                          : 10;
    if (base != 10)
        text.remove_prefix(1);
    return base;
}

} // namespace

void ThrowInvalidInteger(std::string_view text) {
    throw AppError("\"" + ShownText(text) + "\" is an invalid integer");
}

std::int32_t TextToInteger(std::string_view text) {
    const std::string_view number = text.substr(0, text.find('\0'));

    std::string_view rest = number;
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    const int base = TakeBasePrefix(rest);

    // from_chars takes the digits of the base in either case and nothing else: no sign,
    // no blank, no prefix; it also reports a magnitude beyond 32 bits.
    std::uint32_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    const std::uint32_t limit =
        negative ? std::uint32_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() ||
        magnitude > limit)
        ThrowInvalidInteger(number);
    return static_cast<std::int32_t>(negative ? -std::int64_t{magnitude} : magnitude);
}
