// The quiz's rules of asking, judging, scoring and rating, free of any widget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "judgedquestion.h"
#include "townships.h"

// Quiz kinds are the plain numbers 1 to 7: canton, inhabitants, electoral ward, coat of arms,
// the map quiz, in which the commune asked is found on the map, the name quiz, in which the
// commune marked on the map is named, and the neighbours quiz, in which the communes that border
// the one marked are chosen on the map.
constexpr std::int32_t CantonQuiz = 1;
constexpr std::int32_t InhabitantsQuiz = 2;
constexpr std::int32_t WardQuiz = 3;
constexpr std::int32_t EmblemQuiz = 4;
constexpr std::int32_t MapQuiz = 5;
constexpr std::int32_t NameQuiz = 6;
constexpr std::int32_t NeighbourQuiz = 7;

// Entry k - 1 belongs to kind k; the texts end without a full stop, or with a question mark.
extern const std::array<std::string, 7> QuizTitles;

// The question total read from the count field's text: empty is 0, below 10 becomes 10,
// above the number of entries that can be asked becomes that number. FieldText is what the
// count field must show afterwards (the text as typed when the total was not changed).
// A text that is not a plain decimal whole number throws AppError and nothing changes.
struct TQuestionTotal {
    std::int32_t Total;
    std::string FieldText;
};
TQuestionTotal ReadQuestionTotal(const std::string &fieldText, std::int32_t askableEntries);

// "Fro n/total."
std::string QuestionCaption(std::int32_t questionsAsked, std::int32_t questionTotal);

// The bounds of a population band, derived from the band's list text; the lower bound is
// exclusive, the upper inclusive. A text of no known form throws AppError.
struct TBandBounds {
    std::int32_t Lower;
    std::int32_t Upper;
};
TBandBounds BandBounds(const std::string &bandText);
bool IsInBand(std::int32_t population, const TBandBounds &band);
// The first of the bands that judges the population right; empty when none does.
std::string RightBand(std::int32_t population, const std::vector<std::string> &bandTexts);

// A whole number with its digits grouped in threes by the given thousands separator.
std::string FormatPopulation(std::int64_t population, const std::string &groupSeparator);

// The feedback line for a wrong answer of kinds 1 to 3 about the given commune.
std::string WrongTownshipAnswer(std::int32_t kind, const TTownship &township,
                                const std::string &groupSeparator);
// The feedback line for a wrong map answer: the commune clicked (empty when none was) and the
// one asked, with its canton.
std::string WrongMapAnswer(const std::string &chosen, TChosenBy chosenBy, const TTownship &asked);
// The feedback line for a wrong name: the commune marked, with its canton.
std::string WrongNameAnswer(const TTownship &asked);
// The feedback line for a wrong neighbours answer: the neighbours not chosen and the communes
// chosen that are none, each list left out when empty.
std::string WrongNeighboursAnswer(const std::vector<std::string> &missing,
                                  const std::vector<std::string> &extra);
// The feedback line for a commune named right in French: "... Op Lëtzebuergesch: Klierf."
std::string RightInFrench(const std::string &luxembourgishName);
// The feedback line for a wrong coat-of-arms answer naming the chosen canton (may be empty).
std::string WrongEmblemAnswer(const std::string &chosenEmblem);

inline const std::string RightAnswer = "Dat ass richteg!";

// One value cell of the score grid.
std::string ScoreCell(std::int32_t value, const std::string &suffix);

// Percentage of right answers, rounded to nearest with halves to even.
std::int32_t ScorePercentage(std::int32_t correctAnswers, std::int32_t questionsAsked);

// The end-of-quiz verdict for the percentage, reworded for the coat-of-arms quiz.
std::string VerdictMessage(std::int32_t percentage, std::int32_t kind);

inline const std::string VerdictCaption = "Enn vum Quiz\"";
