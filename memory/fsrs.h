// The scheduler of the learner's reviews: FSRS-6 with its published default parameters (or
// others given), desired retention 0.9, no fuzz, learning steps of 1 and 10 minutes, a relearning
// step of 10 minutes and a maximum interval of 36500 days. Its results agree with the reference
// scheduler ts-fsrs.
#pragma once

#include "clock.h"

#include <array>
#include <cstdint>

enum class TCardState : std::int32_t { New = 0, Learning = 1, Review = 2, Relearning = 3 };

enum class TRating : std::int32_t { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// What the scheduler knows of one item.
struct TCard {
    TCardState State = TCardState::New;
    std::int32_t Step = 0; // the learning or relearning step reached
    double Stability = 0;  // days until recall falls to 90 %
    double Difficulty = 0; // 1 to 10
    TMilliseconds Due = 0;
    TMilliseconds LastReview = 0; // unused while the card is new
    std::int32_t Reps = 0;
    std::int32_t Lapses = 0; // times forgotten once in review
};

// The 21 parameters of FSRS-6.
using TSchedulerParameters = std::array<double, 21>;

inline constexpr TSchedulerParameters DefaultSchedulerParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// Whole days in the time, rounded down; of a time since 1970, its UTC calendar day.
std::int64_t WholeDays(TMilliseconds time);

// The quiz rates a right answer Good and a wrong one Again.
TRating RatingOf(bool correct);

// The card after an answer so rated at the given time. Elapsed time counts in whole UTC
// calendar days; a clock set back counts as the same day.
TCard ReviewCard(const TCard &card, TRating rating, TMilliseconds now,
                 const TSchedulerParameters &parameters = DefaultSchedulerParameters);

// Whether a clock can give the time: from 1970 to the end of the year 9999. The scheduler takes
// answers at such times.
bool IsClockTime(TMilliseconds time);

// Whether the scheduler can have made the card from answers at clock times. A card another tool
// edited may hold anything; it is then made anew from its answers.
bool IsScheduledCard(const TCard &card);

// The forgetting curve: the probability of recalling the item at the given time, from 0 to 1,
// after the whole days elapsed since its last review (0 for a new card).
double Retrievability(const TCard &card, TMilliseconds now,
                      const TSchedulerParameters &parameters = DefaultSchedulerParameters);
