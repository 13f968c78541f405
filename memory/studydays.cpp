// The learner's study days: the answers of each local calendar day over the last 52 weeks as a
// calendar shows them, and the streak of days in a row on which they studied, with the longest
// so far. Plain code over plain records, free of widgets and of the store.
#include "studydays.h"

#include <QDateTime>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

QDate Today(TMilliseconds now, const QTimeZone &zone) {
    return QDateTime::fromMSecsSinceEpoch(now, zone).date();
}

// The calendar's days up to today: from the Monday 51 weeks before this week's.
std::int32_t CalendarDaysUpToToday(TMilliseconds now, const QTimeZone &zone) {
    const QDate today = Today(now, zone);
    return 7 * (CalendarWeeks - 1) + today.dayOfWeek();
}

// Counts, on the days whose starts are given, the cards due as each day began and those of
// them answered on it. A spell covers a day when the card was due at its start and not yet
// answered before it; an answer at the very first moment of the day still clears it.
void CountDueCards(const std::vector<TDueSpell> &spells, const std::vector<TMilliseconds> &starts,
                   std::vector<TStudyDay> &days) {
    // The changes of the due count from day to day, summed up afterwards.
    std::vector<std::int32_t> change(days.size() + 1, 0);
    const auto dayStarts = starts.begin();
    const auto daysEnd = starts.end() - 1;
    for (const TDueSpell &spell : spells) {
        const auto first = std::lower_bound(dayStarts, daysEnd, spell.Due);
        const auto afterLast = std::upper_bound(dayStarts, daysEnd, spell.Answered);
        if (first >= afterLast)
            continue;
        ++change[static_cast<std::size_t>(first - dayStarts)];
        --change[static_cast<std::size_t>(afterLast - dayStarts)];
        if (spell.Answered < starts.back())
            ++days[static_cast<std::size_t>(afterLast - dayStarts) - 1].DueAnswered;
    }
    std::int32_t due = 0;
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day].DueAtStart = due += change[day];
}

} // namespace

TMilliseconds FirstCalendarMoment(TMilliseconds now, const QTimeZone &zone) {
    return FirstMomentOfDays(now, zone, CalendarDaysUpToToday(now, zone));
}

std::vector<TDayAnswers> CalendarDays(const std::vector<TAnsweredAt> &answers, TMilliseconds now,
                                      const QTimeZone &zone) {
    std::vector<TDayAnswers> days =
        AnswersPerDay(answers, now, zone, CalendarDaysUpToToday(now, zone));
    const QDate today = days.back().Day;
    for (std::int32_t later = 1; days.size() < CalendarDayCount; ++later)
        days.push_back({today.addDays(later), 0, 0});
    return days;
}

std::int32_t RightPercent(const TDayAnswers &day) {
    const std::int32_t answers = day.Right + day.Wrong;
    return answers == 0 ? 0
                        : static_cast<std::int32_t>((200LL * day.Right + answers) / (2 * answers));
}

std::vector<TStudyDay> StudyDays(const std::vector<TAnsweredAt> &answers,
                                 const std::vector<TDueSpell> &spells, TMilliseconds now,
                                 const QTimeZone &zone) {
    const auto earliest = std::min_element(
        answers.begin(), answers.end(),
        [](const TAnsweredAt &a, const TAnsweredAt &b) { return a.AnsweredAt < b.AnsweredAt; });
    if (earliest == answers.end() || earliest->AnsweredAt > now)
        return {};
    const QDate first = Today(earliest->AnsweredAt, zone);
    const auto count = static_cast<std::int32_t>(first.daysTo(Today(now, zone)) + 1);
    std::vector<TStudyDay> days;
    days.reserve(static_cast<std::size_t>(count));
    for (const TDayAnswers &day : AnswersPerDay(answers, now, zone, count))
        days.push_back({day.Day, day.Right + day.Wrong, 0, 0});
    CountDueCards(spells, DayStarts(first, zone, count), days);
    return days;
}

bool KeepsStreak(const TStudyDay &day) {
    return day.Answers >= StreakAnswers || (day.Answers > 0 && day.DueAnswered >= day.DueAtStart);
}

TStreaks Streaks(const std::vector<TStudyDay> &days) {
    TStreaks streaks;
    std::int32_t run = 0;
    for (const TStudyDay &day : days) {
        run = KeepsStreak(day) ? run + 1 : 0;
        streaks.Longest = std::max(streaks.Longest, run);
    }
    auto day = days.rbegin();
    // Today still has time to keep the streak of the days before it.
    if (day != days.rend() && !KeepsStreak(*day))
        ++day;
    for (; day != days.rend() && KeepsStreak(*day); ++day)
        ++streaks.Current;
    return streaks;
}

namespace {

// The card as it was a week ago: among those changed since, by kind and then name, or as now.
const TCard &CardWeekAgo(const TItemCard &item, const std::vector<TItemCard> &changed) {
    const auto key = [](const TItemCard &card) {
        return std::pair(card.Kind, std::string_view(card.Item));
    };
    const auto then = std::lower_bound(
        changed.begin(), changed.end(), key(item),
        [&](const TItemCard &card, const auto &sought) { return key(card) < sought; });
    return then != changed.end() && key(*then) == key(item) ? then->Card : item.Card;
}

std::vector<TKnownChange> KnownChanges(const std::vector<TProgressKind> &kinds,
                                       const std::vector<TItemCard> &cards,
                                       const std::vector<TItemCard> &changedSinceWeekAgo,
                                       TMilliseconds now, const TSchedulerParameters &parameters) {
    const TMilliseconds weekAgo = now - KnownChangeSpan;
    std::vector<TKnownChange> known;
    for (const TProgressKind &kind : kinds) {
        TKnownChange change{kind.Kind, kind.Items, 0, 0};
        bool seen = false;
        for (const TItemCard &item : cards) {
            if (item.Kind != kind.Kind || item.Card.State == TCardState::New)
                continue;
            seen = true;
            change.Known += IsKnown(item.Card, now, parameters);
            change.KnownWeekAgo +=
                IsKnown(CardWeekAgo(item, changedSinceWeekAgo), weekAgo, parameters);
        }
        if (seen)
            known.push_back(change);
    }
    return known;
}

} // namespace

TStudyFigures FigureStudy(const std::vector<TProgressKind> &kinds,
                          const std::vector<TItemCard> &cards,
                          const std::vector<TItemCard> &changedSinceWeekAgo,
                          const std::vector<TAnsweredAt> &answers,
                          const std::vector<TDueSpell> &closedSpells, TMilliseconds now,
                          const QTimeZone &zone, const TSchedulerParameters &parameters) {
    std::vector<TDueSpell> spells = closedSpells;
    for (const TItemCard &item : cards)
        if (item.Card.State != TCardState::New)
            spells.push_back({item.Card.Due, NotAnswered});
    return {CalendarDays(answers, now, zone), Streaks(StudyDays(answers, spells, now, zone)),
            KnownChanges(kinds, cards, changedSinceWeekAgo, now, parameters)};
}
