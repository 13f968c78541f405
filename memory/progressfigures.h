// The learner's progress in figures, from their cards and answers: per quiz kind what is seen,
// known and due, the answers per local calendar day, and the cards falling due in the days to
// come. Plain code over plain records, free of widgets and of the store.
#pragma once

#include "fsrs.h"
#include "itemcard.h"

#include <QDate>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A quiz kind as the progress counts it: how many items it can ask (communes or cantons).
struct TProgressKind {
    std::int32_t Kind = 0;
    std::int32_t Items = 0;
};

// How many answers of a kind there are, and how many of them were right.
struct TAnswerTally {
    std::int32_t Kind = 0;
    std::int64_t Answers = 0;
    std::int64_t Right = 0;
};

// One judged answer: when it was given and whether it was right; or as many answers alike as
// counted, all taken as given at that moment.
struct TAnsweredAt {
    TMilliseconds AnsweredAt = 0;
    bool Correct = false;
    std::int32_t Count = 1;
};

// Recall at or above this counts an item as known.
constexpr double KnownRecall = 0.9;

// The recall that every view of the progress tells of a card: none while it is new, and none
// while it is being learnt or relearnt, since right after any answer, wrong ones included, the
// forgetting curve gives nearly 100 %; in review, the curve's value at the time, by the
// parameters the scheduler schedules with.
std::optional<double> RecallShown(const TCard &card, TMilliseconds now,
                                  const TSchedulerParameters &parameters);

struct TKindProgress {
    std::int32_t Kind = 0;
    std::int32_t Seen = 0;  // items with a card
    std::int32_t Items = 0; // items there are to ask
    std::int32_t Known = 0; // as IsKnown counts them
    std::int32_t DueNow = 0;
    std::int32_t DueThisWeek = 0; // within seven days from now, those due now included
    std::int64_t Answers = 0;
    std::int64_t Right = 0;
};

// The figures of each given kind that has cards, in the order of the kinds given.
std::vector<TKindProgress> KindProgress(const std::vector<TProgressKind> &kinds,
                                        const std::vector<TItemCard> &cards,
                                        const std::vector<TAnswerTally> &tallies, TMilliseconds now,
                                        const TSchedulerParameters &parameters);

// Whether the card's item counts as known at the time: in review, not due, and recalled with at
// least KnownRecall.
bool IsKnown(const TCard &card, TMilliseconds now, const TSchedulerParameters &parameters);

struct TDayAnswers {
    QDate Day;
    std::int32_t Right = 0;
    std::int32_t Wrong = 0;
};

// The answers of the given number of local calendar days that end with today's, oldest first.
// Answers outside those days are not counted.
std::vector<TDayAnswers> AnswersPerDay(const std::vector<TAnsweredAt> &answers, TMilliseconds now,
                                       const QTimeZone &zone, std::int32_t days);

// The local days from the first given on, as the moments they begin, with the moment the last
// of them ends: a day of a clock change is as long as the clock makes it.
std::vector<TMilliseconds> DayStarts(QDate first, const QTimeZone &zone, std::int32_t days);

// The first moment of the oldest of those days, from which the answers are needed.
TMilliseconds FirstMomentOfDays(TMilliseconds now, const QTimeZone &zone, std::int32_t days);

struct TDayCount {
    QDate Day;
    std::int32_t Count = 0;
};

// How many cards fall due on each of the given number of local calendar days from today on;
// today's count holds the cards already due. Cards due later are not counted.
std::vector<TDayCount> DueForecast(const std::vector<TItemCard> &cards, TMilliseconds now,
                                   const QTimeZone &zone, std::int32_t days);

// What the progress shows, figured at one moment: the kinds' figures, the answers of the last
// thirty local days and the cards due in the fourteen days from today.
struct TProgressFigures {
    std::vector<TKindProgress> Kinds;
    std::vector<TDayAnswers> AnswersPerDay;
    std::vector<TDayCount> Forecast;
};

constexpr std::int32_t AnswerDays = 30;
constexpr std::int32_t ForecastDays = 14;

// The recent answers need reach back only to FirstMomentOfDays(now, zone, AnswerDays).
TProgressFigures FigureProgress(const std::vector<TProgressKind> &kinds,
                                const std::vector<TItemCard> &cards,
                                const std::vector<TAnswerTally> &tallies,
                                const std::vector<TAnsweredAt> &recentAnswers, TMilliseconds now,
                                const QTimeZone &zone, const TSchedulerParameters &parameters);
