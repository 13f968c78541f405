// One description per quiz kind: what its questions are drawn from, how they are answered and
// how an answer is judged and told. The question cycle reads it instead of testing the kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judgedquestion.h"
#include "townships.h"

// What the map tells of the table's communes, for the quizzes asked on it: by entry of the
// commune table, empty where the map lacks the commune.
struct TMapFacts {
    // The communes that border it, by the map's names, in reading order.
    std::vector<std::vector<std::string>> Neighbours;
    // Its official French name where that is not its own name; else empty.
    std::vector<std::string> FrenchNames;
};

// The tables a quiz asks from, as loaded, and what the map tells of them once it has been read.
struct TQuizTables {
    const TTownships &Communes;
    const TCantonNames &Cantons;
    const TMapFacts *Map = nullptr;
};

// The map's facts of the commune; none before the map is read or where it lacks the commune.
const std::vector<std::string> &NeighboursOf(const TQuizTables &tables, std::int32_t entry);
const std::string &FrenchNameOf(const TQuizTables &tables, std::int32_t entry);

// The table a question's entry indexes.
enum class TAskedFrom { Communes, Cantons };
// Where the user gives the answer: MapSet chooses any number of communes on the map.
enum class TAnsweredBy { List, EmblemPicker, Map, TypedName, MapSet };

struct TQuizKindRules {
    TAskedFrom AskedFrom;
    TAnsweredBy AnsweredBy;
    // Which of the main window's answer lists, in the order of the kinds; -1 for none.
    std::int32_t AnswerList;
    // The question total the count field always shows, read-only; 0 where the user sets it.
    std::int32_t FixedTotal;
    // A feedback line other than the plain "Dat ass richteg!" may be longer than the feedback
    // field: it is shown from its start.
    bool LongLines;
    // With one canton practised, the questions are drawn among its communes only.
    bool KeepsToCanton;
    // Asked only about the communes the map shows, on the map, which is shown for it.
    bool AskedOnMap;
    // The question field shows what is asked; not where that is the answer itself.
    bool QuestionShown;
    // Fills in the right answer and whether the given one is right. Choices are the answer
    // list's item texts, which the inhabitants quiz reads its bands from.
    void (*JudgeGiven)(TJudgedQuestion &judged, const TQuizTables &tables,
                       const std::vector<std::string> &choices);
    // The feedback line for a wrong answer.
    std::string (*WrongLine)(const TJudgedQuestion &judged, const TQuizTables &tables,
                             const std::string &groupSeparator);
    // The feedback line for a right answer; null for the plain "Dat ass richteg!".
    std::string (*RightLine)(const TJudgedQuestion &judged, const TQuizTables &tables);
    // What the learner's commands call the kind, its access letter marked by '&': "Kaa&rt".
    const char *Caption;
};

// The description of kind 1 to 7; any other kind throws std::invalid_argument.
const TQuizKindRules &RulesOf(std::int32_t kind);
// Whether this program knows the kind, as a newer one may have stored kinds it does not.
bool KnowsKind(std::int32_t kind);

// The kind's caption as its command shows it, with its access letter marked ("Kaa&rt"), and
// without the mark ("Kaart"). A kind this program does not know, as a newer one may have stored,
// is named by its number.
std::string KindCaption(std::int32_t kind);
std::string KindName(std::int32_t kind);
