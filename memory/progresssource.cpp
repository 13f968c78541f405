// The learner's store as the progress window and the map's knowledge layer read it: opened to be
// read when first read, never on the way to the first paint, and kept up to date with each answer
// judged.
#include "progresssource.h"

#include "clock.h"

#include <algorithm>
#include <string_view>
#include <utility>

TProgressSource::TProgressSource(TProgressStore &lent, QObject *parent)
    : QObject(parent), store(lent) {}

// The store as it is at its path: one that has gone since is no longer read, one that came is
// opened to be read.
bool TProgressSource::Readable() {
    if (store.Exists() && (store.IsOpen() || store.OpenToRead()))
        return true;
    kept.reset();
    return false;
}

// From a store that can still be read, as the learner may have removed it; with the number of
// its last answer, read before anything else, so that an answer stored while the rest is read
// is read again.
TProgressSource::TKept *TProgressSource::Kept() {
    if (!Readable())
        return nullptr;
    // A part read now would hold the answers stored and not yet handled, the others not: all
    // afresh.
    if (kept && kept->StoredHere != store.AnswersStoredHere())
        kept.reset();
    if (!kept) {
        const std::optional<std::int64_t> lastAnswer = store.LastAnswer();
        if (!lastAnswer)
            return nullptr;
        kept = TKept{*lastAnswer, store.AnswersStoredHere(), ParametersInUse(), std::nullopt,
                     std::nullopt};
    }
    return &*kept;
}

TSchedulerParameters TProgressSource::ParametersInUse() const {
    const std::optional<TKeptFit> fit = store.KeptFit();
    return fit ? fit->Parameters : DefaultSchedulerParameters;
}

const std::vector<TItemCard> *TProgressSource::KeptCards() {
    TKept *read = Kept();
    if (!read)
        return nullptr;
    if (!read->Cards)
        read->Cards = store.Cards();
    return &*read->Cards;
}

const TProgressSource::TAnswers *TProgressSource::KeptAnswers() {
    TKept *read = Kept();
    if (!read)
        return nullptr;
    if (!read->Answers) {
        const TMilliseconds now = TClock::Now();
        read->Answers = TAnswers{
            store.AnswerTallies(),
            store.AnswersSince(FirstMomentOfDays(now, QTimeZone::systemTimeZone(), AnswerDays))};
    }
    return &*read->Answers;
}

std::optional<TProgressFigures> TProgressSource::Figures(const std::vector<TProgressKind> &kinds) {
    const TAnswers *answers = KeptAnswers();
    const std::vector<TItemCard> *cards = answers ? KeptCards() : nullptr;
    if (!cards)
        return std::nullopt;
    // The days shown may have moved on since the answers were read; older ones are not counted.
    return FigureProgress(kinds, *cards, answers->Tallies, answers->Recent, TClock::Now(),
                          QTimeZone::systemTimeZone(), kept->Parameters);
}

std::optional<std::vector<TItemCard>> TProgressSource::Cards() {
    const std::vector<TItemCard> *cards = KeptCards();
    if (!cards)
        return std::nullopt;
    return *cards;
}

TSchedulerParameters TProgressSource::Parameters() {
    const TKept *read = Kept();
    return read ? read->Parameters : DefaultSchedulerParameters;
}

void TProgressSource::ParametersChanged() {
    if (kept)
        kept->Parameters = ParametersInUse();
    emit changed();
}

void TProgressSource::AnswerHandled(const std::vector<TRecordedAnswer> &stored) {
    if (kept && !KeepUpToDate(stored))
        kept.reset();
    emit changed();
}

// With the answers this program stored, when the store holds no others since it was read; else
// with what the store's log holds since then. Either way only what came since is read, so that an
// answer costs the same however long the history. All afresh when answers were taken away.
bool TProgressSource::KeepUpToDate(const std::vector<TRecordedAnswer> &stored) {
    const std::optional<std::int64_t> lastAnswer = store.LastAnswer();
    const std::int64_t ownOnly = kept->LastAnswer + std::int64_t(stored.size());
    if (!lastAnswer || *lastAnswer < ownOnly)
        return false;
    const std::optional<TLaterAnswers> later = *lastAnswer == ownOnly
                                                   ? TLaterAnswers{ownOnly, stored}
                                                   : store.AnswersAfter(kept->LastAnswer);
    if (!later)
        return false;
    for (const TRecordedAnswer &answer : later->Answers)
        KeepAnswer(answer);
    kept->LastAnswer = later->Last;
    kept->StoredHere = store.AnswersStoredHere();
    return true;
}

// The answer counted, and its item's card as saved, in the parts read.
void TProgressSource::KeepAnswer(const TRecordedAnswer &stored) {
    const TAnswerRecord &answer = stored.Answer;
    if (kept->Answers) {
        std::vector<TAnswerTally> &tallies = kept->Answers->Tallies;
        auto tally = std::find_if(tallies.begin(), tallies.end(), [&](const TAnswerTally &kind) {
            return kind.Kind == answer.Kind;
        });
        if (tally == tallies.end())
            tally = tallies.insert(tally, {answer.Kind, 0, 0});
        ++tally->Answers;
        tally->Right += answer.Correct ? 1 : 0;
        kept->Answers->Recent.push_back({answer.AnsweredAt, answer.Correct});
    }
    if (!kept->Cards)
        return;
    // By kind and then name, as the store gives them.
    std::vector<TItemCard> &cards = *kept->Cards;
    const auto place = std::lower_bound(
        cards.begin(), cards.end(), std::pair(answer.Kind, std::string_view(answer.Item)),
        [](const TItemCard &known, const std::pair<std::int32_t, std::string_view> &sought) {
            return std::pair(known.Kind, std::string_view(known.Item)) < sought;
        });
    if (place != cards.end() && place->Kind == answer.Kind && place->Item == answer.Item)
        place->Card = stored.Card;
    else
        cards.insert(place, {answer.Kind, answer.Item, stored.Card});
}
