// What the calendar, the streaks and the week's change of what is known read from the store,
// without reading every answer: tallies kept beside the answers by SQLite's triggers, so that
// they hold every program's answers, older ones' included. Free of widgets.
#pragma once

#include "itemcard.h"
#include "progressfigures.h"
#include "studydays.h"

#include <QSqlDatabase>
#include <QTimeZone>

class QSqlQuery;

#include <functional>
#include <vector>

// The answers are kept per quarter-hour of UTC: every time zone's days begin on a quarter-hour,
// so the local days, a clock change's included, are summed from them exactly.
constexpr TMilliseconds AnswerQuarter = 15 * 60 * 1000;

// The spells a card waited a day or more: only those can leave a card due at a day's start
// unanswered that day, and so break a streak on a day of fewer than StreakAnswers answers (the
// shortest day of a clock change lasts 23 hours). Shorter spells count alike on both sides of
// the rule and change no day's verdict.
constexpr TMilliseconds LongSpell = 22LL * 60 * 60 * 1000;

struct TStudyHistory {
    std::vector<TAnsweredAt> Answers;  // per local day, right and wrong, at its start, oldest first
    std::vector<TDueSpell> LongSpells; // of cards answered since, in no order
    std::vector<TAnswerTally> Tallies; // per kind
};

// The parameters an answer at the time was scheduled with, by which a card is replayed.
using TParametersAt = std::function<const TSchedulerParameters &(TMilliseconds at)>;

// Whether the store keeps the tallies.
bool KeepsStudyTallies(QSqlDatabase &database);
// Makes the tallies from the answers there are, and the triggers that keep them; within the
// caller's transaction.
bool MakeStudyTallies(QSqlDatabase &database, const TParametersAt &parametersAt);
// Makes them again, as after answers were added out of their order.
bool RemakeStudyTallies(QSqlDatabase &database, const TParametersAt &parametersAt);
// From the tallies when kept, else from every answer; the days those of the zone.
bool ReadStudyHistory(QSqlDatabase &database, const QTimeZone &zone,
                      const TParametersAt &parametersAt, TStudyHistory &history);

// The rating of the answer in the query's column, or the one of the verdict in the next when
// another tool left a rating the scheduler does not know.
TRating StoredRating(const QSqlQuery &query, int column);

// The cards changed since the time as they were then, replayed from their answers up to it; a
// card not answered by then is new.
bool ReadCardsChangedSince(QSqlDatabase &database, TMilliseconds then,
                           const TParametersAt &parametersAt, std::vector<TItemCard> &cards);
