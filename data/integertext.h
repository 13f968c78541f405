// Conversions of texts to 32-bit signed integers: the data file's number rule, and plain decimals.
#pragma once

#include <cstdint>
#include <string_view>

// Leading blanks and tabs, an optional sign, an optional base prefix ("$", "x", "X", "0x",
// "0X" for 16, "%" for 2, "&" for 8) and one or more digits of that base up to the end.
// A NUL byte ends the text. Anything else, or a value outside 32 bits, throws AppError
// with the message "\"<text>\" is an invalid integer", control characters in the text shown
// visibly (see ShownText).
std::int32_t TextToInteger(std::string_view text);

// A plain decimal whole number: an optional sign and one or more decimal digits, nothing
// else, within 32 bits. Anything else throws the same AppError as TextToInteger.
std::int32_t DecimalToInteger(std::string_view text);

// Throws the error that TextToInteger gives for the text, for callers that find a text they
// cannot convert before they get to converting it.
[[noreturn]] void ThrowInvalidInteger(std::string_view text);
