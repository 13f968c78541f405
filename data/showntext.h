// Text from the data file made safe to show in a message.
#pragma once

#include <string>
#include <string_view>

// The bytes as a message shows them: valid UTF-8 characters as they are; control characters,
// line separators and bytes that belong to no valid UTF-8 character written out visibly
// ("\0", "\t", "\n", "\r", "\x1B", "\xE9", "\u0085", "\u2028"), so that nothing is hidden,
// breaks a line or cuts the message short.
std::string ShownText(std::string_view bytes);
