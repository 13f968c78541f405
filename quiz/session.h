// The running quiz: which entries it asks (the pool, narrowed to a canton or to given entries)
// and in what order, the counts and the total, the count the learner set, and the end test.
// Plain code: the main window reads its controls, calls the session and shows what it sets,
// through the few calls of TQuizFrontend.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entrynames.h"
#include "judgedquestion.h"
#include "quizkinds.h"
#include "townships.h"

using TEmblemsDone = std::array<bool, CantonCount>;

// The quiz state as the main window holds it, lent to the session, which changes it there.
struct TQuizFields {
    std::int32_t &QuizKind;
    std::int32_t &EmblemIndex;
    std::int32_t &TownshipIndex;
    std::int32_t &QuestionTotal;
    std::int32_t &QuestionsAsked;
    std::int32_t &CorrectAnswers;
    TEmblemsDone &EmblemsDone;
    TTownshipsDone &TownshipsDone;
    const TTownships &Townships;
    const TCantonNames &CantonNames;
};

// What the session has the window show.
class TQuizFrontend {
public:
    virtual ~TQuizFrontend() = default;
    // The count field shows the text; read-only, the learner cannot change it.
    virtual void ShowCount(const std::string &text, bool readOnly) = 0;
    // The starting state of the kind in QuizKind: the controls as a new quiz shows them, the
    // asked-already flags and both counters cleared.
    virtual void ShowNewQuiz() = 0;
    // The quiz is set up, its pool and its order with it: the listeners may be told.
    virtual void QuizReady() = 0;
    // In a quiz that mixes the kinds, the next question is of another kind, now in QuizKind:
    // its controls and title line, as a new quiz of it shows them; the counts, the score and
    // the count field stay.
    virtual void ShowKind() = 0;
};

class TQuizSession {
public:
    TQuizSession(const TQuizFields &quizFields, TQuizFrontend &quizFrontend);

    // The tables have loaded in full; until then nothing is asked, so that nothing is drawn
    // from a partly loaded table.
    void TablesLoaded();
    bool Loaded() const { return loaded; }
    // The tables' entries by their names, as the learner's store names its items.
    const TEntryNames &EntryNames() const { return entryNames; }
    TQuizTables Tables() const { return {fields.Townships, fields.CantonNames, &mapFacts}; }
    // What the map tells of the communes, once it has been read: the neighbours and French
    // names that the quizzes on the map judge by.
    void MapRead(TMapFacts facts) { mapFacts = std::move(facts); }

    // The canton the kinds that keep to one draw from, from the next quiz on; empty for all.
    void PractiseCanton(const std::string &canton) { practisedCanton = canton; }
    // The canton the running quiz keeps to; empty for the whole country.
    const std::string &KeptCanton() const { return keptCanton; }

    // A quiz of the kind over every entry it asks from, or over the practised canton's
    // communes for a kind that keeps to one.
    void Start(std::int32_t kind);
    // The same among the given communes only: those the map shows.
    void StartOnMap(std::int32_t kind, const std::vector<std::int32_t> &communes);
    // A quiz over exactly the given entries, each asked once, at random (Repeat) or in the
    // order given (Review). The count field shows their number, read-only, below the usual
    // minimum too; the count shown before (countShown, or the one a repeat or a canton's cap
    // keeps) comes back at the verdict or with the next quiz. It keeps to the practised canton
    // only when every entry lies in it, so that what is shown is what is asked.
    void Repeat(std::int32_t kind, const std::vector<std::int32_t> &entries,
                const std::string &countShown);
    void Review(std::int32_t kind, const std::vector<std::int32_t> &entries,
                const std::string &countShown);

    // A quiz over exactly the given questions of any kinds, each asked once, in the order given
    // (ReviewMixed) or at random (RepeatMixed), each as its own kind; the count field as for
    // Review. It keeps to no canton.
    void ReviewMixed(const std::vector<TMixedQuestion> &questions, const std::string &countShown);
    void RepeatMixed(std::vector<TMixedQuestion> questions, const std::string &countShown);
    // Whether the running quiz asks questions of more than one kind.
    bool MixesKinds() const { return kindsMixed; }

    // Whether the running quiz has anything to ask.
    bool CanBePlayed() const { return loaded && poolSize > 0; }

    // The asking step: the question total from the count field's text (AppError for a text that
    // is no number, before anything changes), one more question, and the entry it asks.
    void Ask(const std::string &countText);
    // The entry of the question asked, in the table its kind asks from.
    std::int32_t AskedEntry() const;
    // The answering step: judges the answer given (and the answer list's items, for a list
    // kind, or the communes chosen in the neighbours quiz) and counts a right one.
    TJudgedQuestion Answer(const std::string &given, const std::vector<std::string> &choices,
                           TChosenBy givenBy = TChosenBy::Click,
                           const std::vector<std::string> &givenSet = {});
    // Every question of the quiz has been answered.
    bool IsOver() const { return fields.QuestionsAsked == fields.QuestionTotal; }
    // The verdict has been shown: the count from before a repeat comes back.
    void Finish();
    // The learner has typed a count: it is theirs now, and no canton's cap gives back another.
    void CountTyped() { countBeforeCap.reset(); }

private:
    // Each start: the pool is every entry of the kind, or only the entries given, which keep to
    // the canton; the order given is asked first. With a count from before, the count field
    // shows the pool's size until the verdict.
    // A quiz that mixes the kinds asks the questions of mixed instead.
    void Begin(std::int32_t kind, const std::vector<std::int32_t> *entries,
               const std::string &canton, std::vector<std::int32_t> order,
               const std::optional<std::string> &countBefore,
               std::vector<TMixedQuestion> mixed = {});
    void StartOver(std::int32_t kind, const std::vector<std::int32_t> &entries,
                   std::vector<std::int32_t> order, const std::string &countShown);
    // The practised canton for a kind that keeps to one, else none.
    const std::string &CantonFor(std::int32_t kind) const;
    // What the count field shows again once a repeat or review is over.
    std::string CountBefore(const std::string &countShown) const;
    // The next question of a quiz that mixes the kinds, in its kind.
    void AskMixed();
    // Shows the kept count again and forgets it.
    void GiveBack(std::optional<std::string> &count);

    TQuizFields fields;
    TQuizFrontend &frontend;
    bool loaded = false;
    TEntryNames entryNames;
    TMapFacts mapFacts; // empty until the map is read
    std::string practisedCanton;
    std::string keptCanton;
    // How many entries the running quiz can ask.
    std::int32_t poolSize = 0;
    // The order in which the running quiz asks its entries; empty for a random draw.
    std::vector<std::int32_t> askOrder;
    // The questions of a quiz that mixes the kinds, in asking order; empty for one of one kind.
    std::vector<TMixedQuestion> mixedOrder;
    bool kindsMixed = false;
    // While a repeat runs: what the count field showed before it began.
    std::optional<std::string> countBeforeRepeat;
    // While a canton's communes cap the count field: what the learner had set there.
    std::optional<std::string> countBeforeCap;
};
