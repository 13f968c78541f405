// Judging an answer, the feedback line it gets, and how many entries a quiz can ask.
#include "judging.h"

#include "quizrules.h"

std::string QuestionText(std::int32_t kind, std::int32_t entry, const TQuizTables &tables) {
    const auto index = static_cast<std::size_t>(entry);
    return RulesOf(kind).AskedFrom == TAskedFrom::Cantons ? tables.Cantons[index]
                                                          : tables.Communes[index].Name;
}

std::string ShownQuestion(std::int32_t kind, std::int32_t entry, const TQuizTables &tables) {
    return RulesOf(kind).QuestionShown ? QuestionText(kind, entry, tables) : std::string();
}

TJudgedQuestion Judge(const TAnswer &answer, const TQuizTables &tables) {
    TJudgedQuestion judged;
    judged.Kind = answer.Kind;
    judged.Number = answer.Number;
    judged.Entry = answer.Entry;
    judged.Question = QuestionText(answer.Kind, answer.Entry, tables);
    judged.Given = answer.Given;
    judged.GivenBy = answer.GivenBy;
    judged.GivenSet = answer.GivenSet;
    RulesOf(answer.Kind).JudgeGiven(judged, tables, answer.Choices);
    return judged;
}

TFeedback FeedbackFor(const TJudgedQuestion &judged, const TQuizTables &tables,
                      const std::string &groupSeparator) {
    const TQuizKindRules &rules = RulesOf(judged.Kind);
    if (judged.Correct) {
        const std::string line = rules.RightLine ? rules.RightLine(judged, tables) : RightAnswer;
        return {line, true, rules.LongLines && line != RightAnswer};
    }
    return {rules.WrongLine(judged, tables, groupSeparator), false, rules.LongLines};
}

std::int32_t PoolSizeOf(std::int32_t kind, const TQuizTables &tables) {
    return RulesOf(kind).AskedFrom == TAskedFrom::Cantons
               ? static_cast<std::int32_t>(tables.Cantons.size())
               : static_cast<std::int32_t>(tables.Communes.size());
}

std::int32_t PoolSizeOf(const std::vector<std::int32_t> &keptEntries) {
    return static_cast<std::int32_t>(keptEntries.size());
}
