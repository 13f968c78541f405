// The learner's study days: the answers of each local calendar day over the last 52 weeks as a
// calendar shows them, and the streak of days in a row on which they studied, with the longest
// so far. Plain code over plain records, free of widgets and of the store.
#pragma once

#include "fsrs.h"
#include "progressfigures.h"

#include <QDate>
#include <QTimeZone>

#include <cstdint>
#include <limits>
#include <vector>

// The calendar's weeks, Monday to Sunday, the last of them holding today.
constexpr std::int32_t CalendarWeeks = 52;
constexpr std::int32_t CalendarDayCount = CalendarWeeks * 7;

// The first moment of the calendar's first day, from which its answers are needed.
TMilliseconds FirstCalendarMoment(TMilliseconds now, const QTimeZone &zone);

// The calendar's days, oldest first: the answers of each up to today; the days after today in
// the last week count nothing. Answers outside the calendar are not counted.
std::vector<TDayAnswers> CalendarDays(const std::vector<TAnsweredAt> &answers, TMilliseconds now,
                                      const QTimeZone &zone);

// The share of the day's answers that were right, in whole percent; 0 for a day without any.
std::int32_t RightPercent(const TDayAnswers &day);

// A time an item's card waited to be answered: from the moment it fell due until the answer
// that followed, or NotAnswered while it still waits. A card answered before it was due leaves
// a spell that ends before it begins, which covers no day.
struct TDueSpell {
    TMilliseconds Due = 0;
    TMilliseconds Answered = 0;
};
constexpr TMilliseconds NotAnswered = std::numeric_limits<TMilliseconds>::max();

struct TStudyDay {
    QDate Day;
    std::int32_t Answers = 0;
    std::int32_t DueAtStart = 0;  // cards due when the day began
    std::int32_t DueAnswered = 0; // of those, the ones answered on the day
};

// The days from the first answer's to today, oldest first; none without answers. Answers and
// spells may come in any order.
std::vector<TStudyDay> StudyDays(const std::vector<TAnsweredAt> &answers,
                                 const std::vector<TDueSpell> &spells, TMilliseconds now,
                                 const QTimeZone &zone);

// A full quiz's worth of answers.
constexpr std::int32_t StreakAnswers = 10;

// Whether the day keeps a streak: a full quiz's worth of answers, or at least one answer and
// every card that was due when the day began answered on it.
bool KeepsStreak(const TStudyDay &day);

struct TStreaks {
    std::int32_t Current = 0; // the days in a row that end today, or yesterday while today has
                              // not kept it yet
    std::int32_t Longest = 0; // the most days in a row so far, the current ones included
};

// The streaks of the days as StudyDays gives them, the last of which is today.
TStreaks Streaks(const std::vector<TStudyDay> &days);

// Of a kind with cards: how many of its items are known now, and how many were a week before.
struct TKnownChange {
    std::int32_t Kind = 0;
    std::int32_t Items = 0;
    std::int32_t Known = 0;
    std::int32_t KnownWeekAgo = 0;
};

constexpr TMilliseconds KnownChangeSpan = 7LL * 24 * 60 * 60 * 1000;

// What the calendar, the streaks and the figure of what is known show, at one moment.
struct TStudyFigures {
    std::vector<TDayAnswers> Calendar;
    TStreaks Streaks;
    std::vector<TKnownChange> Known; // in the order of the kinds given
};

// The cards now, and of those changed since the week began as they were then; the answers and
// the closed due spells as far back as they go (the open ones are the cards' own); known by the
// parameters in use, then as now.
TStudyFigures FigureStudy(const std::vector<TProgressKind> &kinds,
                          const std::vector<TItemCard> &cards,
                          const std::vector<TItemCard> &changedSinceWeekAgo,
                          const std::vector<TAnsweredAt> &answers,
                          const std::vector<TDueSpell> &closedSpells, TMilliseconds now,
                          const QTimeZone &zone, const TSchedulerParameters &parameters);
