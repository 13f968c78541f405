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
        kept = TKept{*lastAnswer,       store.AnswersStoredHere(),
                     ParametersInUse(), std::nullopt,
                     std::nullopt,      std::nullopt};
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

// Read from the tallies the store keeps: as quick with a long history as with a short one.
const TStudyHistory *TProgressSource::KeptHistory() {
    if (!KeptCards())
        return nullptr;
    if (!kept->History)
        kept->History = store.StudyHistory(QTimeZone::systemTimeZone());
    return kept->History ? &*kept->History : nullptr;
}

// Only the cards answered in the week are replayed.
const TProgressSource::TWeekAgo *TProgressSource::KeptWeekAgo() {
    if (!KeptCards())
        return nullptr;
    if (!kept->WeekAgo) {
        const TMilliseconds now = TClock::Now();
        std::optional<std::vector<TItemCard>> changed =
            store.CardsChangedSince(now - KnownChangeSpan);
        if (!changed)
            return nullptr;
        kept->WeekAgo = TWeekAgo{now, std::move(*changed)};
    }
    return &*kept->WeekAgo;
}

std::optional<TProgressFigures> TProgressSource::Figures(const std::vector<TProgressKind> &kinds) {
    const TStudyHistory *history = KeptHistory();
    if (!history)
        return std::nullopt;
    // The days shown may have moved on since the answers were read; older ones are not counted.
    return FigureProgress(kinds, *kept->Cards, history->Tallies, history->Answers, TClock::Now(),
                          QTimeZone::systemTimeZone(), kept->Parameters);
}

// The week's change is told as of the moment its cards were read, the once a minute the window
// reads afresh.
std::optional<TStudyFigures> TProgressSource::Study(const std::vector<TProgressKind> &kinds) {
    const TStudyHistory *history = KeptHistory();
    const TWeekAgo *weekAgo = history ? KeptWeekAgo() : nullptr;
    if (!weekAgo)
        return std::nullopt;
    return FigureStudy(kinds, *kept->Cards, weekAgo->Changed, history->Answers, history->LongSpells,
                       TClock::Now(), QTimeZone::systemTimeZone(), kept->Parameters);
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

namespace {

using TItemKey = std::pair<std::int32_t, std::string_view>;

// The place of the item's card among cards by kind and then name, as the store gives them.
std::vector<TItemCard>::iterator PlaceOf(std::vector<TItemCard> &cards, const TItemKey &item) {
    return std::lower_bound(cards.begin(), cards.end(), item,
                            [](const TItemCard &known, const TItemKey &sought) {
                                return TItemKey(known.Kind, known.Item) < sought;
                            });
}

bool Holds(const std::vector<TItemCard> &cards, std::vector<TItemCard>::iterator place,
           const TItemKey &item) {
    return place != cards.end() && TItemKey(place->Kind, place->Item) == item;
}

void Tally(std::vector<TAnswerTally> &tallies, const TAnswerRecord &answer) {
    auto tally = std::find_if(tallies.begin(), tallies.end(),
                              [&](const TAnswerTally &kind) { return kind.Kind == answer.Kind; });
    if (tally == tallies.end())
        tally = tallies.insert(tally, {answer.Kind, 0, 0});
    ++tally->Answers;
    tally->Right += answer.Correct ? 1 : 0;
}

} // namespace

// The answer counted, and its item's card as saved, in the parts read; the card it replaces
// tells the spell the answer closes, and what the item was a week ago when it had not changed
// since.
void TProgressSource::KeepAnswer(const TRecordedAnswer &stored) {
    const TAnswerRecord &answer = stored.Answer;
    if (!kept->Cards)
        return;
    std::vector<TItemCard> &cards = *kept->Cards;
    const TItemKey item(answer.Kind, answer.Item);
    auto place = PlaceOf(cards, item);
    if (!Holds(cards, place, item))
        place = cards.insert(place, {answer.Kind, answer.Item, TCard()});
    const TCard before = place->Card;
    place->Card = stored.Card;
    if (kept->History) {
        Tally(kept->History->Tallies, answer);
        kept->History->Answers.push_back({answer.AnsweredAt, answer.Correct});
        if (before.State != TCardState::New && answer.AnsweredAt - before.Due >= LongSpell)
            kept->History->LongSpells.push_back({before.Due, answer.AnsweredAt});
    }
    if (kept->WeekAgo) {
        std::vector<TItemCard> &changed = kept->WeekAgo->Changed;
        const auto then = PlaceOf(changed, item);
        if (!Holds(changed, then, item))
            changed.insert(then, {answer.Kind, answer.Item, before});
    }
}
