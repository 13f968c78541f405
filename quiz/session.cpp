// The running quiz: its pool and order, the counts and the total, the count kept for the
// learner, and the end test.
#include "session.h"

#include <algorithm>

#include "cantonpool.h"
#include "draw.h"
#include "judging.h"
#include "quizrules.h"

namespace {

const std::string WholeCountry;

} // namespace

TQuizSession::TQuizSession(const TQuizFields &quizFields, TQuizFrontend &quizFrontend)
    : fields(quizFields), frontend(quizFrontend) {}

void TQuizSession::TablesLoaded() {
    entryNames = TEntryNames(fields.Townships, fields.CantonNames);
    loaded = true;
}

void TQuizSession::Start(std::int32_t kind) {
    const std::string &canton = CantonFor(kind);
    if (canton.empty()) {
        Begin(kind, nullptr, WholeCountry, {}, std::nullopt);
        return;
    }
    const std::vector<std::int32_t> communes = CommunesOfCanton(fields.Townships, canton);
    Begin(kind, &communes, canton, {}, std::nullopt);
}

void TQuizSession::StartOnMap(std::int32_t kind, const std::vector<std::int32_t> &communes) {
    const std::string &canton = CantonFor(kind);
    const std::vector<std::int32_t> kept = CommunesOfCanton(communes, fields.Townships, canton);
    Begin(kind, &kept, canton, {}, std::nullopt);
}

void TQuizSession::Repeat(std::int32_t kind, const std::vector<std::int32_t> &entries,
                          const std::string &countShown) {
    StartOver(kind, entries, {}, countShown);
}

void TQuizSession::Review(std::int32_t kind, const std::vector<std::int32_t> &entries,
                          const std::string &countShown) {
    StartOver(kind, entries, entries, countShown);
}

void TQuizSession::ReviewMixed(const std::vector<TMixedQuestion> &questions,
                               const std::string &countShown) {
    // The command is disabled then, but a trigger from code still reaches here.
    if (questions.empty())
        return;
    Begin(questions.front().Kind, nullptr, WholeCountry, {}, CountBefore(countShown), questions);
}

void TQuizSession::RepeatMixed(std::vector<TMixedQuestion> questions,
                               const std::string &countShown) {
    std::shuffle(questions.begin(), questions.end(), ProcessRandom());
    ReviewMixed(questions, countShown);
}

// A repeat of a repeat gives back the count from before the first one.
std::string TQuizSession::CountBefore(const std::string &countShown) const {
    return countBeforeRepeat.value_or(countBeforeCap.value_or(countShown));
}

void TQuizSession::StartOver(std::int32_t kind, const std::vector<std::int32_t> &entries,
                             std::vector<std::int32_t> order, const std::string &countShown) {
    const std::string countBefore = CountBefore(countShown);
    const std::string &canton = CantonFor(kind);
    const bool allInCanton =
        CommunesOfCanton(entries, fields.Townships, canton).size() == entries.size();
    Begin(kind, &entries, allInCanton ? canton : WholeCountry, std::move(order), countBefore);
}

void TQuizSession::Begin(std::int32_t kind, const std::vector<std::int32_t> *entries,
                         const std::string &canton, std::vector<std::int32_t> order,
                         const std::optional<std::string> &countBefore,
                         std::vector<TMixedQuestion> mixed) {
    GiveBack(countBeforeRepeat);
    GiveBack(countBeforeCap);
    fields.QuizKind = kind;
    keptCanton = canton;
    askOrder = std::move(order);
    mixedOrder = std::move(mixed);
    kindsMixed = std::any_of(mixedOrder.begin(), mixedOrder.end(),
                             [kind](const TMixedQuestion &question) { return question.Kind != kind; });
    poolSize = !mixedOrder.empty() ? static_cast<std::int32_t>(mixedOrder.size())
               : entries           ? PoolSizeOf(*entries)
                                   : PoolSizeOf(kind, Tables());
    frontend.ShowNewQuiz();
    if (entries) {
        if (RulesOf(kind).AskedFrom == TAskedFrom::Cantons)
            KeepOnly(fields.EmblemsDone, *entries);
        else
            KeepOnly(fields.TownshipsDone, *entries);
    }
    if (countBefore) {
        countBeforeRepeat = countBefore;
        frontend.ShowCount(std::to_string(poolSize), true);
    }
    frontend.QuizReady();
}

const std::string &TQuizSession::CantonFor(std::int32_t kind) const {
    return RulesOf(kind).KeepsToCanton ? practisedCanton : WholeCountry;
}

void TQuizSession::Ask(const std::string &countText) {
    const TQuestionTotal total = ReadQuestionTotal(countText, poolSize);
    fields.QuestionTotal = total.Total;
    if (total.FieldText != countText) {
        if (!keptCanton.empty() && !countBeforeRepeat && !countBeforeCap)
            countBeforeCap = countText;
        frontend.ShowCount(total.FieldText, true);
    }
    ++fields.QuestionsAsked;
    if (!mixedOrder.empty())
        AskMixed();
    else if (RulesOf(fields.QuizKind).AskedFrom == TAskedFrom::Cantons)
        fields.EmblemIndex = NextUnasked(fields.EmblemsDone, askOrder);
    else
        fields.TownshipIndex = NextUnasked(fields.TownshipsDone, askOrder);
}

// The same entry may be due in two kinds, so the asked-already flags, one set per table, do not
// tell what is left: the order does, one question after the other.
void TQuizSession::AskMixed() {
    const TMixedQuestion &next = mixedOrder.at(static_cast<std::size_t>(fields.QuestionsAsked - 1));
    if (next.Kind != fields.QuizKind) {
        fields.QuizKind = next.Kind;
        frontend.ShowKind();
    }
    if (RulesOf(next.Kind).AskedFrom == TAskedFrom::Cantons)
        fields.EmblemIndex = next.Entry;
    else
        fields.TownshipIndex = next.Entry;
}

std::int32_t TQuizSession::AskedEntry() const {
    return RulesOf(fields.QuizKind).AskedFrom == TAskedFrom::Cantons ? fields.EmblemIndex
                                                                     : fields.TownshipIndex;
}

TJudgedQuestion TQuizSession::Answer(const std::string &given,
                                     const std::vector<std::string> &choices, TChosenBy givenBy,
                                     const std::vector<std::string> &givenSet) {
    TAnswer answer;
    answer.Kind = fields.QuizKind;
    answer.Number = fields.QuestionsAsked;
    answer.Entry = AskedEntry();
    answer.Given = given;
    answer.Choices = choices;
    answer.GivenBy = givenBy;
    answer.GivenSet = givenSet;
    const TJudgedQuestion judged = Judge(answer, Tables());
    if (judged.Correct)
        ++fields.CorrectAnswers;
    return judged;
}

// A repeat is over at its verdict or when another quiz starts.
void TQuizSession::Finish() {
    GiveBack(countBeforeRepeat);
}

// A quiz on a canton cuts the learner's count to its communes, and a repeat shows its own; the
// next quiz counts from the learner's number again.
void TQuizSession::GiveBack(std::optional<std::string> &count) {
    if (!count)
        return;
    frontend.ShowCount(*count, false);
    count.reset();
}
