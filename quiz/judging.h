// Judging an answer, the feedback line it gets, and how many entries a quiz can ask: the rules
// of a question over plain values, read by the main window's question cycle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judgedquestion.h"
#include "quizkinds.h"

// What the window passes in when it judges: the question asked and the answer as given there.
struct TAnswer {
    std::int32_t Kind = 0;
    std::int32_t Number = 0; // the question's number in its quiz, from 1
    std::int32_t Entry = 0;  // into the table the kind asks from
    std::string Given;       // the list item, the canton picked or the commune chosen; or empty
    TChosenBy GivenBy = TChosenBy::Click; // in the map quiz
    std::vector<std::string> Choices;     // the answer list's item texts, for a list kind
    std::vector<std::string> GivenSet;    // the communes chosen in the neighbours quiz
};

// The commune's name, or the canton's for a kind that asks cantons.
std::string QuestionText(std::int32_t kind, std::int32_t entry, const TQuizTables &tables);

// What the question field shows: the question text, or nothing where that is the answer.
std::string ShownQuestion(std::int32_t kind, std::int32_t entry, const TQuizTables &tables);

// Judges the answer. A band that is no band throws AppError, before anything is judged.
TJudgedQuestion Judge(const TAnswer &answer, const TQuizTables &tables);

// The feedback line of a judged question: its text, right or wrong, and whether it is to be
// read from its start because it may not fit the field.
struct TFeedback {
    std::string Text;
    bool Right = false;
    bool ReadFromStart = false;
};
TFeedback FeedbackFor(const TJudgedQuestion &judged, const TQuizTables &tables,
                      const std::string &groupSeparator);

// How many entries a quiz of the kind can ask: every entry of the table it asks from, or, with
// the pool narrowed to some entries, their number.
std::int32_t PoolSizeOf(std::int32_t kind, const TQuizTables &tables);
std::int32_t PoolSizeOf(const std::vector<std::int32_t> &keptEntries);
