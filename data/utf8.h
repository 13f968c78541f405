// What counts as a character in the data file's bytes, for the reader and for showing them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Bytes of the character that text begins with (text is not empty): a lead byte 0xC0 to 0xF7
// followed by all the continuation bytes (0x80 to 0xBF) it announces is one character; every
// other byte, a lone lead byte and a stray continuation byte among them, is one by itself.
// Inline, as the reader asks it for every character of the file.
inline std::size_t Utf8CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC0   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF8 ? 4
                                             : 1;
    if (length > text.size())
        return 1;
    for (std::size_t at = 1; at < length; ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) // no continuation byte
            return 1;
    return length;
}

// Bytes of the character that text ends with (text is not empty), as Utf8CharacterLength cuts
// text from its start. Only continuation bytes can follow a lead byte within a character, so
// the nearest byte before them is the only one that can begin it.
inline std::size_t Utf8LastCharacterLength(std::string_view text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const std::size_t length = text.size() - start;
    return Utf8CharacterLength(text.substr(start)) == length ? length : 1;
}

// The code point of a character as Utf8CharacterLength cuts it, or nothing when it is no valid
// UTF-8: a byte of 0x80 or more standing alone, a sequence longer than it needs to be, a
// surrogate or a value above U+10FFFF.
inline std::optional<char32_t> Utf8CodePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;
    // The lead byte's own bits, then six from each continuation byte.
    char32_t codePoint = lead & (0x7Fu >> character.size());
    for (std::size_t at = 1; at < character.size(); ++at)
        codePoint = codePoint << 6 | (static_cast<unsigned char>(character[at]) & 0x3Fu);
    constexpr char32_t ShortestFrom[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < ShortestFrom[character.size()];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return std::nullopt;
    return codePoint;
}
