// One description per quiz kind: what its questions are drawn from, how they are answered and
// how an answer is judged and told.
#include "quizkinds.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "namefold.h"
#include "quizrules.h"

namespace {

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

// A typed name is right when it is the commune's name once both are folded.
void JudgeByTypedName(TJudgedQuestion &judged, const TQuizTables &tables,
                      const std::vector<std::string> &) {
    judged.Right = AskedCommune(judged, tables).Name;
    judged.Correct = NamesMatch(judged.Given, judged.Right);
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

// The canton, ward and coat-of-arms quizzes ignore a canton practised: within one canton
// their answers would all be the same.
const std::array<TQuizKindRules, 6> Kinds = {{
    {TAskedFrom::Communes, TAnsweredBy::List, 0, 0, false, false, false, true,
     JudgeByText<&TTownship::Canton>, WrongCommuneLine, "&Kantonen"},
    {TAskedFrom::Communes, TAnsweredBy::List, 1, 0, false, true, false, true, JudgeByBand,
     WrongCommuneLine, "&Awunner"},
    {TAskedFrom::Communes, TAnsweredBy::List, 2, 0, false, false, false, true,
     JudgeByText<&TTownship::Ward>, WrongCommuneLine, "&Wahlbezierker"},
    {TAskedFrom::Cantons, TAnsweredBy::EmblemPicker, -1, CantonCount, false, false, false, true,
     JudgeByEmblem, WrongEmblemLine, "W&open"},
    {TAskedFrom::Communes, TAnsweredBy::Map, -1, 0, true, true, true, true,
     JudgeByText<&TTownship::Name>, WrongMapLine, "Kaa&rt"},
    {TAskedFrom::Communes, TAnsweredBy::TypedName, -1, 0, true, true, true, false, JudgeByTypedName,
     WrongNameLine, "&Nimm"},
}};

} // namespace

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
