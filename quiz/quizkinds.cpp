// One description per quiz kind: what its questions are drawn from, how they are answered and
// how an answer is judged and told.
#include "quizkinds.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "namefold.h"
#include "namesets.h"
#include "quizrules.h"

namespace {

template <typename TFact>
const TFact &FactOf(const TQuizTables &tables, std::vector<TFact> TMapFacts::*facts,
                    std::int32_t entry) {
    static const TFact none{};
    if (!tables.Map || entry < 0 || static_cast<std::size_t>(entry) >= (tables.Map->*facts).size())
        return none;
    return (tables.Map->*facts)[static_cast<std::size_t>(entry)];
}

const TTownship &AskedCommune(const TJudgedQuestion &judged, const TQuizTables &tables) {
    return tables.Communes[static_cast<std::size_t>(judged.Entry)];
}

// The kinds whose answer is the right text itself.
template <std::string TTownship::*Field>
void JudgeByText(TJudgedQuestion &judged, const TQuizTables &tables,
                 const std::vector<std::string> &) {
    judged.Right = AskedCommune(judged, tables).*Field;
    judged.Correct = judged.Given == judged.Right;
}

// The given band is read before the right one is looked for: its own fault is the one told.
void JudgeByBand(TJudgedQuestion &judged, const TQuizTables &tables,
                 const std::vector<std::string> &choices) {
    const std::int32_t inhabitants = AskedCommune(judged, tables).Inhabitants;
    judged.Correct = IsInBand(inhabitants, BandBounds(judged.Given));
    judged.Right = RightBand(inhabitants, choices);
}

// No coat of arms picked is never right, even against a canton without a name.
void JudgeByEmblem(TJudgedQuestion &judged, const TQuizTables &, const std::vector<std::string> &) {
    judged.Right = judged.Question;
    judged.Correct = !judged.Given.empty() && judged.Given == judged.Right;
}

// A typed name is right when it is the commune's name, or its official French one, once both
// are folded.
void JudgeByTypedName(TJudgedQuestion &judged, const TQuizTables &tables,
                      const std::vector<std::string> &) {
    judged.Right = AskedCommune(judged, tables).Name;
    judged.Correct = NamesMatch(judged.Given, judged.Right) ||
                     NamesMatch(judged.Given, FrenchNameOf(tables, judged.Entry));
}

// Right only when the communes chosen are exactly the neighbours; both are listed.
void JudgeByNeighbours(TJudgedQuestion &judged, const TQuizTables &tables,
                       const std::vector<std::string> &) {
    const std::vector<std::string> &neighbours = NeighboursOf(tables, judged.Entry);
    judged.GivenSet = ReadingOrder(judged.GivenSet);
    judged.Given = ListedNames(judged.GivenSet);
    judged.Right = ListedNames(neighbours);
    const TNameSetDifference difference = CompareNameSets(judged.GivenSet, neighbours);
    judged.Correct = difference.Missing.empty() && difference.Extra.empty();
}

std::string WrongCommuneLine(const TJudgedQuestion &judged, const TQuizTables &tables,
                             const std::string &groupSeparator) {
    return WrongTownshipAnswer(judged.Kind, AskedCommune(judged, tables), groupSeparator);
}

std::string WrongEmblemLine(const TJudgedQuestion &judged, const TQuizTables &,
                            const std::string &) {
    return WrongEmblemAnswer(judged.Given);
}

std::string WrongMapLine(const TJudgedQuestion &judged, const TQuizTables &tables,
                         const std::string &) {
    return WrongMapAnswer(judged.Given, judged.GivenBy, AskedCommune(judged, tables));
}

std::string WrongNameLine(const TJudgedQuestion &judged, const TQuizTables &tables,
                          const std::string &) {
    return WrongNameAnswer(AskedCommune(judged, tables));
}

std::string WrongNeighboursLine(const TJudgedQuestion &judged, const TQuizTables &tables,
                                const std::string &) {
    const TNameSetDifference difference =
        CompareNameSets(judged.GivenSet, NeighboursOf(tables, judged.Entry));
    return WrongNeighboursAnswer(difference.Missing, difference.Extra);
}

// A French name typed is right too, and the line tells the Luxembourgish one.
std::string RightNameLine(const TJudgedQuestion &judged, const TQuizTables &) {
    return NamesMatch(judged.Given, judged.Right) ? RightAnswer : RightInFrench(judged.Right);
}

// The canton, ward and coat-of-arms quizzes ignore a canton practised: within one canton
// their answers would all be the same. The neighbours quiz asks a canton's communes, whose
// neighbours may lie outside it.
const std::array<TQuizKindRules, 7> Kinds = {{
    {TAskedFrom::Communes, TAnsweredBy::List, 0, 0, false, false, false, true,
     JudgeByText<&TTownship::Canton>, WrongCommuneLine, nullptr, "&Kantonen"},
    {TAskedFrom::Communes, TAnsweredBy::List, 1, 0, false, true, false, true, JudgeByBand,
     WrongCommuneLine, nullptr, "&Awunner"},
    {TAskedFrom::Communes, TAnsweredBy::List, 2, 0, false, false, false, true,
     JudgeByText<&TTownship::Ward>, WrongCommuneLine, nullptr, "&Wahlbezierker"},
    {TAskedFrom::Cantons, TAnsweredBy::EmblemPicker, -1, CantonCount, false, false, false, true,
     JudgeByEmblem, WrongEmblemLine, nullptr, "W&open"},
    {TAskedFrom::Communes, TAnsweredBy::Map, -1, 0, true, true, true, true,
     JudgeByText<&TTownship::Name>, WrongMapLine, nullptr, "Kaa&rt"},
    {TAskedFrom::Communes, TAnsweredBy::TypedName, -1, 0, true, true, true, false, JudgeByTypedName,
     WrongNameLine, RightNameLine, "&Nimm"},
    {TAskedFrom::Communes, TAnsweredBy::MapSet, -1, 0, true, true, true, true, JudgeByNeighbours,
     WrongNeighboursLine, nullptr, "No&peren"},
}};

} // namespace

const std::vector<std::string> &NeighboursOf(const TQuizTables &tables, std::int32_t entry) {
    return FactOf(tables, &TMapFacts::Neighbours, entry);
}

const std::string &FrenchNameOf(const TQuizTables &tables, std::int32_t entry) {
    return FactOf(tables, &TMapFacts::FrenchNames, entry);
}

bool KnowsKind(std::int32_t kind) {
    return kind >= 1 && kind <= static_cast<std::int32_t>(Kinds.size());
}

const TQuizKindRules &RulesOf(std::int32_t kind) {
    if (!KnowsKind(kind))
        throw std::invalid_argument("no quiz kind " + std::to_string(kind));
    return Kinds[static_cast<std::size_t>(kind - 1)];
}

std::string KindCaption(std::int32_t kind) {
    if (!KnowsKind(kind))
        return std::to_string(kind);
    return Kinds[static_cast<std::size_t>(kind - 1)].Caption;
}

std::string KindName(std::int32_t kind) {
    std::string name = KindCaption(kind);
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    return name;
}
