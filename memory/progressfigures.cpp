// The learner's progress in figures, from their cards and answers: per quiz kind what is seen,
// known and due, the answers per local calendar day, and the cards falling due in the days to
// come. Plain code over plain records, free of widgets and of the store.
#include "progressfigures.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr TMilliseconds Week = 7LL * 24 * 60 * 60 * 1000;

// Which of the days the moment falls on; -1 for none.
std::int32_t DayOf(const std::vector<TMilliseconds> &starts, TMilliseconds moment) {
    if (moment < starts.front() || moment >= starts.back())
        return -1;
    return static_cast<std::int32_t>(std::upper_bound(starts.begin(), starts.end(), moment) -
                                     starts.begin()) -
           1;
}

QDate Today(TMilliseconds now, const QTimeZone &zone) {
    return QDateTime::fromMSecsSinceEpoch(now, zone).date();
}

QDate FirstOfDays(TMilliseconds now, const QTimeZone &zone, std::int32_t days) {
    return Today(now, zone).addDays(1 - days);
}

} // namespace

// Asked of the zone only around its clock changes: asking it for every day's start took most of
// the figures' time. Elsewhere a day lasts 24 hours.
std::vector<TMilliseconds> DayStarts(QDate first, const QTimeZone &zone, std::int32_t days) {
    constexpr TMilliseconds Day = 24LL * 60 * 60 * 1000;
    std::vector<TMilliseconds> starts;
    starts.reserve(static_cast<std::size_t>(days) + 1);
    TMilliseconds start = first.startOfDay(zone).toMSecsSinceEpoch();
    starts.push_back(start);
    if (!zone.hasTransitions()) {
        for (std::int32_t day = 1; day <= days; ++day)
            starts.push_back(first.addDays(day).startOfDay(zone).toMSecsSinceEpoch());
        return starts;
    }
    const QTimeZone::OffsetDataList changes =
        zone.transitions(QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                         QDateTime::fromMSecsSinceEpoch(start + (days + 2) * Day, Qt::UTC));
    auto change = changes.begin();
    bool known = true; // whether the last day has a start: a day a zone skipped has none
    for (std::int32_t day = 1; day <= days; ++day) {
        // A change at the very start of a day still makes it shorter or longer.
        while (change != changes.end() && change->atUtc.toMSecsSinceEpoch() < start)
            ++change;
        const bool nearChange =
            change != changes.end() && change->atUtc.toMSecsSinceEpoch() <= start + 2 * Day;
        if (nearChange || !known) {
            const QDateTime exact = first.addDays(day).startOfDay(zone);
            known = exact.isValid();
            start = exact.toMSecsSinceEpoch();
        } else {
            start += Day;
        }
        starts.push_back(start);
    }
    return starts;
}

std::optional<double> RecallShown(const TCard &card, TMilliseconds now,
                                  const TSchedulerParameters &parameters) {
    if (card.State != TCardState::Review)
        return std::nullopt;
    return Retrievability(card, now, parameters);
}

// Whole days elapsed can leave a card due with a recall still above KnownRecall; due, it is
// asked again, so it is not counted known.
bool IsKnown(const TCard &card, TMilliseconds now, const TSchedulerParameters &parameters) {
    const std::optional<double> recall = RecallShown(card, now, parameters);
    return recall && *recall >= KnownRecall && card.Due > now;
}

std::vector<TKindProgress> KindProgress(const std::vector<TProgressKind> &kinds,
                                        const std::vector<TItemCard> &cards,
                                        const std::vector<TAnswerTally> &tallies, TMilliseconds now,
                                        const TSchedulerParameters &parameters) {
    std::vector<TKindProgress> figures;
    for (const TProgressKind &kind : kinds) {
        TKindProgress progress;
        progress.Kind = kind.Kind;
        progress.Items = kind.Items;
        for (const TItemCard &item : cards) {
            if (item.Kind != kind.Kind || item.Card.State == TCardState::New)
                continue;
            ++progress.Seen;
            progress.Known += IsKnown(item.Card, now, parameters);
            progress.DueNow += item.Card.Due <= now;
            progress.DueThisWeek += item.Card.Due <= now + Week;
        }
        if (progress.Seen == 0)
            continue;
        for (const TAnswerTally &tally : tallies) {
            if (tally.Kind == kind.Kind) {
                progress.Answers += tally.Answers;
                progress.Right += tally.Right;
            }
        }
        figures.push_back(progress);
    }
    return figures;
}

TMilliseconds FirstMomentOfDays(TMilliseconds now, const QTimeZone &zone, std::int32_t days) {
    return FirstOfDays(now, zone, days).startOfDay(zone).toMSecsSinceEpoch();
}

std::vector<TDayAnswers> AnswersPerDay(const std::vector<TAnsweredAt> &answers, TMilliseconds now,
                                       const QTimeZone &zone, std::int32_t days) {
    const QDate first = FirstOfDays(now, zone, days);
    const std::vector<TMilliseconds> starts = DayStarts(first, zone, days);
    std::vector<TDayAnswers> perDay(static_cast<std::size_t>(days));
    for (std::int32_t day = 0; day < days; ++day)
        perDay[static_cast<std::size_t>(day)].Day = first.addDays(day);
    for (const TAnsweredAt &answer : answers) {
        const std::int32_t day = DayOf(starts, answer.AnsweredAt);
        if (day < 0)
            continue;
        TDayAnswers &tally = perDay[static_cast<std::size_t>(day)];
        (answer.Correct ? tally.Right : tally.Wrong) += answer.Count;
    }
    return perDay;
}

std::vector<TDayCount> DueForecast(const std::vector<TItemCard> &cards, TMilliseconds now,
                                   const QTimeZone &zone, std::int32_t days) {
    const QDate today = Today(now, zone);
    const std::vector<TMilliseconds> starts = DayStarts(today, zone, days);
    std::vector<TDayCount> perDay(static_cast<std::size_t>(days));
    for (std::int32_t day = 0; day < days; ++day)
        perDay[static_cast<std::size_t>(day)].Day = today.addDays(day);
    for (const TItemCard &item : cards) {
        if (item.Card.State == TCardState::New)
            continue;
        // What is overdue is due today.
        const std::int32_t day = DayOf(starts, std::max(item.Card.Due, starts.front()));
        if (day >= 0)
            ++perDay[static_cast<std::size_t>(day)].Count;
    }
    return perDay;
}

TProgressFigures FigureProgress(const std::vector<TProgressKind> &kinds,
                                const std::vector<TItemCard> &cards,
                                const std::vector<TAnswerTally> &tallies,
                                const std::vector<TAnsweredAt> &recentAnswers, TMilliseconds now,
                                const QTimeZone &zone, const TSchedulerParameters &parameters) {
    return {KindProgress(kinds, cards, tallies, now, parameters),
            AnswersPerDay(recentAnswers, now, zone, AnswerDays),
            DueForecast(cards, now, zone, ForecastDays)};
}
