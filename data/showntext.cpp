// Text from the data file made safe to show in a message.
#include "showntext.h"

#include <cstdio>

#include "utf8.h"

namespace {

std::string Escaped(const char *format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ShownAscii(char character) {
    switch (character) {
    case '\0':
        return "\\0";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        const auto value = static_cast<unsigned char>(character);
        return value < 0x20 || value == 0x7F ? Escaped("\\x%02X", value)
                                             : std::string(1, character);
    }
}

bool IsInvisible(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

std::string ShownCharacter(std::string_view character) {
    const std::optional<char32_t> codePoint = Utf8CodePoint(character);
    if (!codePoint) {
        std::string bytes;
        for (const char byte : character)
            bytes += Escaped("\\x%02X", static_cast<unsigned char>(byte));
        return bytes;
    }
    if (*codePoint < 0x80)
        return ShownAscii(character.front());
    if (IsInvisible(*codePoint))
        return Escaped("\\u%04X", *codePoint);
    return std::string(character);
}

} // namespace

std::string ShownText(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = Utf8CharacterLength(bytes);
        shown += ShownCharacter(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return shown;
}
