// Tests of the progress figures over cards and answers written here at fixed times: the figures
// per kind, recall against the forgetting curve's values, and the counts per local day, across
// the clock changes of spring and autumn.
#include "progressfigures.h"

#include <QDateTime>
#include <QTest>

#include <map>

namespace {

constexpr TMilliseconds Hour = 60 * 60 * 1000;
constexpr TMilliseconds Day = 24 * Hour;

const QTimeZone Luxembourg("Europe/Luxembourg");

// A moment written with its offset, read independently of the code under test.
TMilliseconds At(const char *isoTime) {
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate);
    Q_ASSERT(time.isValid());
    return time.toMSecsSinceEpoch();
}

TItemCard Card(std::int32_t kind, TCardState state, double stability, TMilliseconds lastReview,
               TMilliseconds due) {
    TItemCard item;
    item.Kind = kind;
    item.Item = "Item " + std::to_string(lastReview) + std::to_string(due);
    item.Card.State = state;
    item.Card.Stability = stability;
    item.Card.Difficulty = 5;
    item.Card.LastReview = lastReview;
    item.Card.Due = due;
    item.Card.Reps = 1;
    return item;
}

// Day by day as "yyyy-MM-dd": the counts that are not zero.
using TCounts = std::map<QString, QString>;

QString DayText(QDate day) {
    return day.toString(Qt::ISODate);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<TAnsweredAt>)
Q_DECLARE_METATYPE(TCounts)
Q_DECLARE_METATYPE(TCardState)

class TestProgressFigures : public QObject {
    Q_OBJECT

private slots:
    void figuresPerKind();
    void recallFollowsTheCurve_data();
    void recallFollowsTheCurve();
    void knownOnlyInReview_data();
    void knownOnlyInReview();
    void quizWithWrongAnswers_data();
    void quizWithWrongAnswers();
    void answersPerLocalDay_data();
    void answersPerLocalDay();
    void dueForecast();
    void dayStartsAsTheZoneGivesThem_data();
    void dayStartsAsTheZoneGivesThem();
};

// Kinds 1 and 4 have cards, 2 has none, 3 has answers but no card: only 1 and 4 have rows.
void TestProgressFigures::figuresPerKind() {
    const TMilliseconds now = At("2026-12-25T10:00:00Z");
    const std::vector<TItemCard> cards = {
        // Reviewed two days ago, recalled at 0.9728: known, due in five days.
        Card(1, TCardState::Review, 10, now - 2 * Day, now + 5 * Day),
        // Five days past a stability of one day, recalled at 0.7605: due since four days.
        Card(1, TCardState::Review, 1, now - 5 * Day, now - 4 * Day),
        // Answered wrong an hour ago, the same day: whole days count, so still recalled.
        Card(1, TCardState::Relearning, 0.5, now - Hour, now + 9 * 60 * 1000),
        // Due exactly now, and exactly in a week.
        Card(1, TCardState::Review, 3, now - 4 * Day, now),
        Card(1, TCardState::Review, 20, now - Day, now + 7 * Day),
        Card(1, TCardState::Review, 20, now - Day, now + 7 * Day + 1),
        Card(4, TCardState::Review, 40, now - 3 * Day, now + 30 * Day),
        Card(1, TCardState::New, 0, 0, now),
    };
    const std::vector<TAnswerTally> tallies = {{1, 10, 7}, {3, 5, 5}, {4, 2, 1}};
    const std::vector<TKindProgress> figures =
        KindProgress({{1, 100}, {2, 100}, {3, 100}, {4, 12}, {5, 100}}, cards, tallies, now,
                     DefaultSchedulerParameters);
    QCOMPARE(figures.size(), std::size_t(2));
    const TKindProgress &cantons = figures[0];
    QCOMPARE(cantons.Kind, 1);
    QCOMPARE(cantons.Seen, 6);
    QCOMPARE(cantons.Items, 100);
    // In review, not due and recalled with 90 %: not the one relearning, whatever its recall.
    QCOMPARE(cantons.Known, 3);
    QCOMPARE(cantons.DueNow, 2);
    QCOMPARE(cantons.DueThisWeek, 5);
    QCOMPARE(cantons.Answers, 10);
    QCOMPARE(cantons.Right, 7);
    const TKindProgress &emblems = figures[1];
    QCOMPARE(emblems.Kind, 4);
    QCOMPARE(emblems.Seen, 1);
    QCOMPARE(emblems.Items, 12);
    QCOMPARE(emblems.Known, 1);
    QCOMPARE(emblems.DueNow, 0);
    QCOMPARE(emblems.DueThisWeek, 0);
    QCOMPARE(emblems.Answers, 2);
    QCOMPARE(emblems.Right, 1);
}

// The values are FSRS-6's curve (1 + (0.9^(-1/0.1542) - 1) t / S)^-0.1542, worked out apart.
void TestProgressFigures::recallFollowsTheCurve_data() {
    QTest::addColumn<double>("stability");
    QTest::addColumn<int>("elapsedDays");
    QTest::addColumn<double>("recall");
    QTest::addColumn<bool>("known");
    QTest::newRow("same day") << 0.5 << 0 << 1.0 << true;
    QTest::newRow("a day of 2.5") << 2.5 << 1 << 0.9503 << true;
    QTest::newRow("two days of 10") << 10.0 << 2 << 0.9728 << true;
    QTest::newRow("at the stability") << 3.0 << 3 << 0.9 << true;
    QTest::newRow("a day past it") << 3.0 << 4 << 0.8791 << false;
    QTest::newRow("five days of 1") << 1.0 << 5 << 0.7605 << false;
}

void TestProgressFigures::recallFollowsTheCurve() {
    QFETCH(double, stability);
    QFETCH(int, elapsedDays);
    QFETCH(double, recall);
    const TMilliseconds now = At("2026-12-25T10:00:00Z");
    const TItemCard item =
        Card(2, TCardState::Review, stability, now - elapsedDays * Day, now + Day);
    QCOMPARE(std::round(Retrievability(item.Card, now) * 10000) / 10000, recall);
    QTEST(IsKnown(item.Card, now, DefaultSchedulerParameters), "known");
}

// Every card here was reviewed an hour ago with a stability of ten days, so that the forgetting
// curve alone would give it 100 %.
void TestProgressFigures::knownOnlyInReview_data() {
    QTest::addColumn<TCardState>("state");
    QTest::addColumn<TMilliseconds>("dueIn");
    QTest::addColumn<bool>("recallShown");
    QTest::addColumn<bool>("known");
    QTest::newRow("in review") << TCardState::Review << 9 * Day << true << true;
    QTest::newRow("in review, due now") << TCardState::Review << TMilliseconds(0) << true << false;
    QTest::newRow("in review, overdue") << TCardState::Review << -Hour << true << false;
    QTest::newRow("learning") << TCardState::Learning << 9 * Day << false << false;
    QTest::newRow("answered wrong, relearning")
        << TCardState::Relearning << 9 * Day << false << false;
    QTest::newRow("new") << TCardState::New << 9 * Day << false << false;
}

void TestProgressFigures::knownOnlyInReview() {
    QFETCH(TCardState, state);
    QFETCH(TMilliseconds, dueIn);
    const TMilliseconds now = At("2026-12-25T10:00:00Z");
    const TItemCard item = Card(1, state, 10, now - Hour, now + dueIn);
    const std::optional<double> recall = RecallShown(item.Card, now, DefaultSchedulerParameters);
    QTEST(recall.has_value(), "recallShown");
    if (recall)
        QCOMPARE(*recall, 1.0);
    QTEST(IsKnown(item.Card, now, DefaultSchedulerParameters), "known");
}

// A canton quiz of ten with three wrong, the figures a minute later: items asked for the first
// time are all still being learnt; items in review before keep the seven answered right.
void TestProgressFigures::quizWithWrongAnswers_data() {
    QTest::addColumn<bool>("practisedBefore");
    QTest::addColumn<int>("known");
    QTest::newRow("first quiz") << false << 0;
    QTest::newRow("practised three days before") << true << 7;
}

void TestProgressFigures::quizWithWrongAnswers() {
    QFETCH(bool, practisedBefore);
    const TMilliseconds quiz = At("2026-12-25T10:00:00Z");
    std::vector<TItemCard> cards(10);
    for (std::size_t item = 0; item < cards.size(); ++item) {
        TItemCard &card = cards[item];
        card.Kind = 1;
        card.Item = "Item " + std::to_string(item);
        if (practisedBefore) {
            const TMilliseconds before = quiz - 3 * Day;
            card.Card = ReviewCard(card.Card, TRating::Good, before);
            card.Card = ReviewCard(card.Card, TRating::Good, before + 10 * 60 * 1000);
            QCOMPARE(card.Card.State, TCardState::Review);
        }
        card.Card = ReviewCard(card.Card, RatingOf(item >= 3), quiz);
    }
    const std::vector<TKindProgress> figures =
        KindProgress({{1, 100}}, cards, {{1, 10, 7}}, quiz + 60 * 1000, DefaultSchedulerParameters);
    QCOMPARE(figures.size(), std::size_t(1));
    QCOMPARE(figures[0].Seen, 10);
    QTEST(figures[0].Known, "known");
}

void TestProgressFigures::answersPerLocalDay_data() {
    QTest::addColumn<TMilliseconds>("now");
    QTest::addColumn<std::vector<TAnsweredAt>>("answers");
    QTest::addColumn<TCounts>("expected");
    // The clocks go forward at 2:00 on 29 March 2026: that day has 23 hours.
    QTest::newRow("spring") << At("2026-03-30T12:00:00+02:00")
                            << std::vector<TAnsweredAt>{
                                   {At("2026-03-28T23:30:00+01:00"), true},
                                   {At("2026-03-29T00:30:00+01:00"), true},
                                   {At("2026-03-29T01:59:59+01:00"), false},
                                   {At("2026-03-29T03:00:00+02:00"), true},
                                   {At("2026-03-29T23:59:59+02:00"), false},
                                   {At("2026-03-30T00:00:00+02:00"), true},
                                   {At("2026-03-30T11:00:00+02:00"), false},
                               }
                            << TCounts{{"2026-03-28", "1/0"},
                                       {"2026-03-29", "2/2"},
                                       {"2026-03-30", "1/1"}};
    // They go back at 3:00 on 25 October 2026: that day has 25 hours, 2:30 happens twice.
    QTest::newRow("autumn") << At("2026-10-26T08:00:00+01:00")
                            << std::vector<TAnsweredAt>{
                                   {At("2026-10-24T23:59:59+02:00"), false},
                                   {At("2026-10-25T00:00:00+02:00"), true},
                                   {At("2026-10-25T02:30:00+02:00"), true},
                                   {At("2026-10-25T02:30:00+01:00"), true},
                                   {At("2026-10-25T23:30:00+01:00"), false},
                                   {At("2026-10-26T00:30:00+01:00"), true},
                               }
                            << TCounts{{"2026-10-24", "0/1"},
                                       {"2026-10-25", "3/1"},
                                       {"2026-10-26", "1/0"}};
    // The thirty days begin at midnight of the 27 Nov and end with today; later is not counted.
    QTest::newRow("the edges of thirty days")
        << At("2026-12-26T09:00:00+01:00")
        << std::vector<TAnsweredAt>{
               {At("2026-11-26T23:59:59+01:00"), true},
               {At("2026-11-27T00:00:00+01:00"), false},
               {At("2026-12-26T23:59:59+01:00"), true},
               {At("2026-12-27T00:00:00+01:00"), true},
           }
        << TCounts{{"2026-11-27", "0/1"}, {"2026-12-26", "1/0"}};
}

void TestProgressFigures::answersPerLocalDay() {
    QFETCH(TMilliseconds, now);
    QFETCH(std::vector<TAnsweredAt>, answers);
    QFETCH(TCounts, expected);
    const std::vector<TDayAnswers> perDay = AnswersPerDay(answers, now, Luxembourg, 30);
    QCOMPARE(perDay.size(), std::size_t(30));
    QCOMPARE(perDay.back().Day, QDateTime::fromMSecsSinceEpoch(now, Luxembourg).date());
    TCounts counted;
    for (std::size_t day = 0; day < perDay.size(); ++day) {
        if (day > 0)
            QCOMPARE(perDay[day].Day, perDay[day - 1].Day.addDays(1));
        if (perDay[day].Right + perDay[day].Wrong > 0)
            counted[DayText(perDay[day].Day)] =
                QStringLiteral("%1/%2").arg(perDay[day].Right).arg(perDay[day].Wrong);
    }
    QCOMPARE(counted, expected);
    QCOMPARE(FirstMomentOfDays(now, Luxembourg, 30),
             QDateTime(perDay.front().Day, QTime(0, 0), Luxembourg).toMSecsSinceEpoch());
}

// Fourteen days from today, which holds what is overdue; across the clock change of spring.
void TestProgressFigures::dueForecast() {
    const TMilliseconds now = At("2026-03-28T12:00:00+01:00");
    const auto dueAt = [](const char *time) { return Card(5, TCardState::Review, 5, 0, At(time)); };
    std::vector<TItemCard> cards = {
        dueAt("2026-03-01T08:00:00+01:00"), // overdue
        dueAt("2026-03-28T23:59:59+01:00"), dueAt("2026-03-29T00:00:00+01:00"),
        dueAt("2026-03-29T23:30:00+02:00"), dueAt("2026-03-30T00:30:00+02:00"),
        dueAt("2026-04-10T23:59:59+02:00"), // the last of the fourteen days
        dueAt("2026-04-11T00:00:00+02:00"), // after them
    };
    cards.push_back(Card(5, TCardState::New, 0, 0, now));
    const std::vector<TDayCount> forecast = DueForecast(cards, now, Luxembourg, 14);
    QCOMPARE(forecast.size(), std::size_t(14));
    TCounts counted;
    for (const TDayCount &day : forecast)
        if (day.Count > 0)
            counted[DayText(day.Day)] = QString::number(day.Count);
    QCOMPARE(
        counted,
        (TCounts{
            {"2026-03-28", "2"}, {"2026-03-29", "2"}, {"2026-03-30", "1"}, {"2026-04-10", "1"}}));
    QCOMPARE(forecast.front().Day, QDate(2026, 3, 28));
}

void TestProgressFigures::dayStartsAsTheZoneGivesThem_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("clocks changed at night") << QByteArray("Europe/Luxembourg");
    QTest::newRow("by half an hour") << QByteArray("Australia/Lord_Howe");
    QTest::newRow("at midnight, which is skipped") << QByteArray("America/Santiago");
    QTest::newRow("never changed, off by half an hour") << QByteArray("Asia/Kolkata");
    QTest::newRow("a whole day skipped") << QByteArray("Pacific/Apia");
}

// Two years of days, each beginning where the zone says.
void TestProgressFigures::dayStartsAsTheZoneGivesThem() {
    QFETCH(QByteArray, zone);
    const QTimeZone local(zone);
    QVERIFY(local.isValid());
    const QDate first(2011, 1, 1);
    const std::vector<TMilliseconds> starts = DayStarts(first, local, 730);
    QCOMPARE(starts.size(), std::size_t(731));
    for (std::int32_t day = 0; day <= 730; ++day)
        QCOMPARE(starts[std::size_t(day)],
                 first.addDays(day).startOfDay(local).toMSecsSinceEpoch());
}

QTEST_MAIN(TestProgressFigures)
#include "tst_progressfigures.moc"
