// The FSRS-6 scheduler. Each formula rounds where the reference does, in its order of
// operations, so that the cards agree with it to the millisecond.
#include "fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Turns a card, a rating and a time into the card's next state. ReviewCard builds a TModel from
// the parameters, takes the new stability and difficulty from it, then lets NextStep decide
// between a short step in minutes and an interval in days. Nothing is kept between calls but the
// constant step lists: what a card remembers travels in its TCard. IsScheduledCard states the
// limits of these results as a check, so a change to the steps, the clamps or the intervals has to
// be made there as well.
constexpr double DesiredRetention = 0.9;
constexpr std::int32_t MaximumInterval = 36500;
constexpr double MinimumStability = 0.001;
constexpr double MaximumStability = 36500;
const std::vector<std::int32_t> LearningStepMinutes = {1, 10};
const std::vector<std::int32_t> RelearningStepMinutes = {10};

constexpr TMilliseconds MinuteLength = 60 * 1000;
constexpr TMilliseconds DayLength = 24 * 60 * MinuteLength;
constexpr TMilliseconds EndOfYear9999 = 253402300800000;

// Rounds to the nearest whole number, halves upwards, as JavaScript's Math.round does.
double RoundHalfUp(double value) {
    // -2.5 goes to -2 here, where std::round would give -3. Testing the fraction, instead of
    // adding 0.5 before the floor, keeps a value just under a half from being rounded up by the
    // addition itself.
    const double down = std::floor(value);
    return value - down >= 0.5 ? down + 1 : down;
}

// The reference keeps 8 decimals of every intermediate value.
double Round8(double value) {
    return RoundHalfUp(value * 1e8) / 1e8;
}

// A NaN passes through unchanged, since both comparisons with it are false.
double Clamp(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

double Grade(TRating rating) {
    return static_cast<double>(rating);
}

struct TMemory {
    double Stability;
    double Difficulty;
};

// The formulas that depend on the parameters, with the values derived from them.
class TModel {
public:
    // The initialisers build on each other, so W, Decay, Factor and IntervalModifier must stay
    // declared in this order. Factor is chosen so that recall is 0.9 when the elapsed days equal
    // the stability; with a desired retention of 0.9 the modifier is therefore about 1.
    explicit TModel(const TSchedulerParameters &parameters)
        : W(parameters), Decay(-W[20]),
          Factor(Round8(std::exp(std::pow(Decay, -1) * std::log(0.9)) - 1)),
          IntervalModifier(Round8((std::pow(DesiredRetention, 1 / Decay) - 1) / Factor)) {}

    double ForgettingCurve(double elapsedDays, double stability) const;
    TMemory NextMemory(const TCard &card, std::int64_t elapsedDays, TRating rating) const;
    std::int32_t IntervalDays(double stability) const;
    std::int32_t ReviewIntervalDays(const TCard &card, std::int64_t elapsedDays,
                                    TRating rating) const;

private:
    double InitialDifficulty(double grade) const;
    double NextDifficulty(double difficulty, double grade) const;
    double SameDayStability(double stability, double grade) const;
    double ForgottenStability(double difficulty, double stability, double recall) const;
    double RecalledStability(double difficulty, double stability, double recall,
                             double grade) const;

    const TSchedulerParameters W;
    const double Decay;
    const double Factor;
    // Days per unit of stability that bring recall down to the desired retention.
    const double IntervalModifier;
};

// Gives 1 at no elapsed days and about 0.9 once they equal the stability, which must be above 0.
double TModel::ForgettingCurve(double elapsedDays, double stability) const {
    return Round8(std::pow(1 + Factor * elapsedDays / stability, Decay));
}

// Again gives W[4] itself, 6.4133 with the defaults, and Easy about -4.77. The value is left
// unclamped because NextDifficulty pulls toward the raw one; NextMemory clamps it for a first
// answer.
double TModel::InitialDifficulty(double grade) const {
    return Round8(W[4] - std::exp((grade - 1) * W[5]) + 1);
}

double TModel::NextDifficulty(double difficulty, double grade) const {
    const double change = -W[6] * (grade - 3);
    // The nearer the difficulty is to 10, the less an answer moves it. With the defaults, Again at
    // 5 gives a change of 6.0388, a damped value of 8.35 and about 8.34 after the pull toward an
    // Easy start.
    const double damped = difficulty + Round8(change * (10 - difficulty) / 9);
    const double reverted = Round8(W[7] * InitialDifficulty(4) + (1 - W[7]) * damped);
    return Clamp(reverted, 1, 10);
}

double TModel::SameDayStability(double stability, double grade) const {
    const double increase = std::pow(stability, -W[19]) * std::exp(W[17] * (grade - 3 + W[18]));
    // Hard and better never lower the stability on the same day. With the defaults, Good at 2.3065
    // gives an increase of about 0.994, which is lifted to 1, so the stability stays.
    const double bounded = grade >= 2 ? std::max(increase, 1.0) : increase;
    return Round8(Clamp(stability * bounded, MinimumStability, MaximumStability));
}

double TModel::ForgottenStability(double difficulty, double stability, double recall) const {
    const double afterFailure =
        Round8(Clamp(W[11] * std::pow(difficulty, -W[12]) * (std::pow(stability + 1, W[13]) - 1) *
                         std::exp((1 - recall) * W[14]),
                     MinimumStability, MaximumStability));
    const double shortTermFloor = Round8(stability / std::exp(W[17] * W[18]));
    // The smaller of the two values wins, so shortTermFloor works as a ceiling: with the defaults
    // a forgotten card keeps at most its stability divided by about 1.05, unless the minimum holds
    // it.
    return Clamp(shortTermFloor, MinimumStability, afterFailure);
}

double TModel::RecalledStability(double difficulty, double stability, double recall,
                                 double grade) const {
    const double hardPenalty = grade == 2 ? W[15] : 1;
    const double easyBonus = grade == 4 ? W[16] : 1;
    // At a recall of 1 the exponential less 1 is 0 and nothing is gained; the lower the recall at
    // a right answer, the larger the growth. Taking the difficulty from 11 leaves a factor of at
    // least 1 at the hardest.
    return Round8(
        Clamp(stability * (1 + std::exp(W[8]) * (11 - difficulty) * std::pow(stability, -W[9]) *
                                   (std::exp((1 - recall) * W[10]) - 1) * hardPenalty * easyBonus),
              MinimumStability, MaximumStability));
}

TMemory TModel::NextMemory(const TCard &card, std::int64_t elapsedDays, TRating rating) const {
    const double grade = Grade(rating);
    // Both values at 0 mark a card without an answer. Ratings count from 1 and the parameters from
    // 0, hence the index one lower.
    if (card.Stability == 0 && card.Difficulty == 0)
        return {std::max(W[static_cast<std::size_t>(rating) - 1], 0.1),
                Clamp(InitialDifficulty(grade), 1, 10)};
    const double s = card.Stability;
    const double d = card.Difficulty;
    const double recall = ForgettingCurve(static_cast<double>(elapsedDays), s);
    double stability;
    // Tested before the rating, so Again on the same day also takes the same-day formula.
    if (elapsedDays == 0)
        stability = SameDayStability(s, grade);
    else if (rating == TRating::Again)
        stability = ForgottenStability(d, s, recall);
    else
        stability = RecalledStability(d, s, recall, grade);
    return {stability, NextDifficulty(d, grade)};
}

std::int32_t TModel::IntervalDays(double stability) const {
    // The bounds come before the cast, so the number fits the integer.
    const double days = std::min(std::max(1.0, RoundHalfUp(stability * IntervalModifier)),
                                 static_cast<double>(MaximumInterval));
    return static_cast<std::int32_t>(days);
}

// The days until a review card is due again after an answer other than Again: Hard comes no
// later than Good, Good a day after Hard at the earliest, and Easy a day after Good.
std::int32_t TModel::ReviewIntervalDays(const TCard &card, std::int64_t elapsedDays,
                                        TRating rating) const {
    // Works out the interval another rating would have given, since the order between ratings
    // depends on all of them.
    const auto interval = [&](TRating grade) {
        return IntervalDays(NextMemory(card, elapsedDays, grade).Stability);
    };
    const std::int32_t good = interval(TRating::Good);
    const std::int32_t hard = std::min(interval(TRating::Hard), good);
    if (rating == TRating::Hard)
        return hard;
    // With raw intervals of 10 for Hard, 10 for Good and 11 for Easy, the answers give 10, 11 and
    // 12 days.
    const std::int32_t goodAfterHard = std::max(good, hard + 1);
    if (rating == TRating::Good)
        return goodAfterHard;
    return std::max(interval(TRating::Easy), goodAfterHard + 1);
}

// The minutes until the next step of learning or relearning, and the step then; none once the
// card leaves the steps for review.
struct TStep {
    // Zero stands for no step, so the lengths in the step lists must be above 0.
    std::int32_t Minutes = 0;
    std::int32_t Next = 0;
};

const std::vector<std::int32_t> &StepsOf(TCardState state) {
    // A review card takes the relearning list because Again sends it there.
    const bool relearning = state == TCardState::Review || state == TCardState::Relearning;
    return relearning ? RelearningStepMinutes : LearningStepMinutes;
}

TStep NextStep(const TCard &card, TRating rating) {
    const std::vector<std::int32_t> &steps = StepsOf(card.State);
    const auto count = static_cast<std::int32_t>(steps.size());
    // A step beyond the end of its list sends the card to review.
    if (card.Step >= count)
        return {};
    const auto minutes = [&steps](std::int32_t step) {
        return steps[static_cast<std::size_t>(step)];
    };
    if (card.State == TCardState::Review)
        return rating == TRating::Again ? TStep{minutes(std::max(0, card.Step)), 0} : TStep{};
    switch (rating) {
    case TRating::Again:
        return {minutes(0), 0};
    case TRating::Hard:
        // Hard repeats the step. Learning steps of 1 and 10 minutes average 5.5, rounded to 6; the
        // single relearning step of 10 gives 15.
        return {static_cast<std::int32_t>(
                    RoundHalfUp(count == 1 ? minutes(0) * 1.5 : (minutes(0) + minutes(1)) / 2.0)),
                card.Step};
    case TRating::Good:
        // With two learning steps, Good moves from step 0 to step 1, due in 10 minutes, and from
        // step 1 to review.
        return card.Step + 1 < count ? TStep{minutes(card.Step + 1), card.Step + 1} : TStep{};
    default:
        return {};
    }
}

} // namespace

std::int64_t WholeDays(TMilliseconds time) {
    // Division truncates toward zero, so a time of -1 ms needs the correction to fall on day -1.
    return time / DayLength - (time % DayLength < 0 ? 1 : 0);
}

TRating RatingOf(bool correct) {
    return correct ? TRating::Good : TRating::Again;
}

TCard ReviewCard(const TCard &card, TRating rating, TMilliseconds now,
                 const TSchedulerParameters &parameters) {
    const TModel model(parameters);
    const std::int64_t elapsedDays =
        card.State == TCardState::New
            ? 0
            : std::max<std::int64_t>(0, WholeDays(now) - WholeDays(card.LastReview));
    TCard next = card;
    // The model and NextStep both get the card as it was before the answer; passing next would
    // apply the answer to values already changed.
    const TMemory memory = model.NextMemory(card, elapsedDays, rating);
    next.Stability = memory.Stability;
    next.Difficulty = memory.Difficulty;
    next.LastReview = now;
    ++next.Reps;
    if (card.State == TCardState::Review && rating == TRating::Again)
        ++next.Lapses;
    const TStep step = NextStep(card, rating);
    if (step.Minutes > 0) {
        next.State = card.State == TCardState::New      ? TCardState::Learning
                     : card.State == TCardState::Review ? TCardState::Relearning
                                                        : card.State;
        next.Step = step.Next;
        next.Due = now + step.Minutes * MinuteLength;
        return next;
    }
    // A review card answered Again has left through the relearning step by now, so
    // ReviewIntervalDays gets only Hard, Good or Easy. A card leaving the steps takes the interval
    // of its new stability alone.
    const std::int32_t days = card.State == TCardState::Review
                                  ? model.ReviewIntervalDays(card, elapsedDays, rating)
                                  : model.IntervalDays(next.Stability);
    next.State = TCardState::Review;
    next.Step = 0;
    next.Due = now + days * DayLength;
    return next;
}

bool IsClockTime(TMilliseconds time) {
    return time >= 0 && time < EndOfYear9999;
}

// Each answer leaves the card in a step of its list, or in review at step 0; with stability and
// difficulty clamped, one more repetition, a lapse only after the first answer, and due from a
// minute to the maximum interval after the answer (Good and Easy may each pass it by a day).
bool IsScheduledCard(const TCard &card) {
    const auto within = [](auto value, auto low, auto high) {
        return value >= low && value <= high; // false for a NaN
    };
    // A state outside the steps gets the learning list here and is refused by the test of the
    // state below.
    const bool inSteps =
        card.State == TCardState::Review
            ? card.Step == 0
            : within(card.Step, 0, static_cast<std::int32_t>(StepsOf(card.State).size()) - 1);
    return (card.State == TCardState::Learning || card.State == TCardState::Review ||
            card.State == TCardState::Relearning) &&
           inSteps && within(card.Stability, MinimumStability, MaximumStability) &&
           within(card.Difficulty, 1.0, 10.0) &&
           within(card.Reps, 1, std::numeric_limits<std::int32_t>::max() - 1) &&
           within(card.Lapses, 0, card.Reps - 1) && IsClockTime(card.LastReview) &&
           within(card.Due, card.LastReview + MinuteLength,
                  card.LastReview + (MaximumInterval + 2) * DayLength);
}

double Retrievability(const TCard &card, TMilliseconds now,
                      const TSchedulerParameters &parameters) {
    if (card.State == TCardState::New)
        return 0;
    // Counts full 24-hour spans since the answer, unlike ReviewCard's calendar days: from 23:00 to
    // 01:00 UTC is 0 days here and 1 there.
    const std::int64_t days = std::max<std::int64_t>(0, WholeDays(now - card.LastReview));
    return TModel(parameters).ForgettingCurve(static_cast<double>(days), card.Stability);
}
