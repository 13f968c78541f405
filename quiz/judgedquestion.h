// The record of one judged question, as the windows that look back on a quiz show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a commune was chosen on the map: clicked, or reached by the arrow keys.
enum class TChosenBy { Click, Keys };

struct TJudgedQuestion {
    std::int32_t Kind = 0;   // the quiz kind
    std::int32_t Number = 0; // the question's number in its quiz, from 1
    std::int32_t Entry = 0;  // the index into the commune table, or the canton list in kind 4
    std::string Question;    // the commune asked, or the canton in kind 4
    std::string Given;       // the answer as the user gave it; empty when none was given
    TChosenBy GivenBy = TChosenBy::Click; // in the map quiz
    // In the neighbours quiz, the communes chosen, in reading order; Given lists them.
    std::vector<std::string> GivenSet;
    std::string Right; // the right answer
    bool Correct = false;
};

// One question of a quiz that mixes the kinds: its kind and the entry it asks, in the table of
// that kind.
struct TMixedQuestion {
    std::int32_t Kind = 0;
    std::int32_t Entry = 0;
};
