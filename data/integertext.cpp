// Conversions of texts to 32-bit signed integers: the data file's number rule, and plain decimals.
#include "integertext.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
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

// The magnitude of an unsigned number in the base, which must fill the whole text, within the
// 32-bit range of the sign; nothing when it does not.
std::optional<std::int32_t> SignedValue(std::string_view digits, int base, bool negative) {
    // from_chars takes the digits of the base in either case and nothing else: no sign,
    // no blank, no prefix; it also reports a magnitude beyond 32 bits.
    std::uint32_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    const std::uint32_t limit =
        negative ? std::uint32_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        magnitude > limit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -std::int64_t{magnitude} : magnitude);
}

// Removes a leading "+" or "-" and reports whether it was a minus.
bool TakeSign(std::string_view &text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return negative;
}

} // namespace

void ThrowInvalidInteger(std::string_view text) {
    throw AppError("\"" + ShownText(text) + "\" is an invalid integer");
}

std::int32_t TextToInteger(std::string_view text) {
    const std::string_view number = text.substr(0, text.find('\0'));

    std::string_view rest = number;
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    const bool negative = TakeSign(rest);
    const int base = TakeBasePrefix(rest);
    const std::optional<std::int32_t> value = SignedValue(rest, base, negative);
    if (!value)
        ThrowInvalidInteger(number);
    return *value;
}

std::int32_t DecimalToInteger(std::string_view text) {
    std::string_view digits = text;
    const bool negative = TakeSign(digits);
    const std::optional<std::int32_t> value = SignedValue(digits, 10, negative);
    if (!value)
        ThrowInvalidInteger(text);
    return *value;
}
