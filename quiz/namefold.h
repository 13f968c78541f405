// Typed commune names, compared as a learner means them rather than letter for letter.
#pragma once

#include <string>

// The name (UTF-8) with its case folded, its letters' accents and diaereses dropped, and
// everything that is neither a letter nor a digit left out: hyphens, apostrophes, spaces.
std::string FoldedName(const std::string &name);

// Whether the typed text names the commune: equal once both are folded, never when empty.
bool NamesMatch(const std::string &typed, const std::string &name);
