// Tests of the study days over answers and due spells written here at fixed times: the
// calendar's weeks and its counts per local day across the clock changes, the cards due at each
// day's start and answered on it, and the streak rule with gaps and a today not yet practised.
#include "studydays.h"

#include <QDateTime>
#include <QTest>

#include <map>

namespace {

const QTimeZone Luxembourg("Europe/Luxembourg");

// A moment written with its offset, read independently of the code under test.
TMilliseconds At(const char *isoTime) {
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate);
    Q_ASSERT(time.isValid());
    return time.toMSecsSinceEpoch();
}

// Day by day as "yyyy-MM-dd": the days' figures that are not all zero.
using TFigures = std::map<QString, QString>;

QString DayText(QDate day) {
    return day.toString(Qt::ISODate);
}

// Days written as "answers/due at start/due answered", one a word, the last being today.
std::vector<TStudyDay> Days(const QString &written) {
    std::vector<TStudyDay> days;
    for (const QString &day : written.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList figures = day.split(u'/');
        days.push_back({QDate(), figures[0].toInt(), figures[1].toInt(), figures[2].toInt()});
    }
    return days;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<TAnsweredAt>)
Q_DECLARE_METATYPE(TFigures)

class TestStudyDays : public QObject {
    Q_OBJECT

private slots:
    void calendarWeeks_data();
    void calendarWeeks();
    void dueCardsPerDay();
    void streaks_data();
    void streaks();
};

void TestStudyDays::calendarWeeks_data() {
    QTest::addColumn<TMilliseconds>("now");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<std::vector<TAnsweredAt>>("answers");
    QTest::addColumn<TFigures>("expected");
    // A Wednesday after the spring change: the 29th of March had 23 hours. The first day is the
    // Monday 51 weeks before this week's; the answer of the day before it, and one the clock
    // puts after today, are not counted.
    QTest::newRow("spring") << At("2026-04-01T12:00:00+02:00") << QDate(2025, 4, 7)
                            << std::vector<TAnsweredAt>{
                                   {At("2025-04-06T23:59:59+02:00"), true},
                                   {At("2025-04-07T00:00:00+02:00"), false},
                                   {At("2026-03-29T01:59:59+01:00"), true},
                                   {At("2026-03-29T03:00:00+02:00"), true},
                                   {At("2026-03-29T23:59:59+02:00"), false},
                                   {At("2026-03-30T00:00:00+02:00"), true},
                                   {At("2026-04-01T23:59:59+02:00"), true},
                                   {At("2026-04-02T08:00:00+02:00"), true},
                               }
                            << TFigures{{"2025-04-07", "0/1"},
                                        {"2026-03-29", "2/1"},
                                        {"2026-03-30", "1/0"},
                                        {"2026-04-01", "1/0"}};
    // Today is the Sunday of the autumn change, 25 hours long: 2:30 happens twice.
    QTest::newRow("autumn, on the last day of the week")
        << At("2026-10-25T23:30:00+01:00") << QDate(2025, 10, 27)
        << std::vector<TAnsweredAt>{
               {At("2026-10-24T23:59:59+02:00"), false},
               {At("2026-10-25T00:00:00+02:00"), true},
               {At("2026-10-25T02:30:00+02:00"), true},
               {At("2026-10-25T02:30:00+01:00"), false},
               {At("2026-10-25T23:59:59+01:00"), true},
               {At("2026-10-26T00:00:00+01:00"), true},
           }
        << TFigures{{"2026-10-24", "0/1"}, {"2026-10-25", "3/1"}};
    // On a Monday the last week holds today alone.
    QTest::newRow("a Monday") << At("2027-01-04T00:00:00+01:00") << QDate(2026, 1, 12)
                              << std::vector<TAnsweredAt>{
                                     {At("2026-01-11T23:59:59+01:00"), true},
                                     {At("2027-01-04T00:00:00+01:00"), true},
                                 }
                              << TFigures{{"2027-01-04", "1/0"}};
}

void TestStudyDays::calendarWeeks() {
    QFETCH(TMilliseconds, now);
    QFETCH(QDate, firstDay);
    QFETCH(std::vector<TAnsweredAt>, answers);
    QFETCH(TFigures, expected);
    const std::vector<TDayAnswers> days = CalendarDays(answers, now, Luxembourg);
    QCOMPARE(days.size(), std::size_t(52 * 7));
    QCOMPARE(days.front().Day, firstDay);
    QCOMPARE(days.front().Day.dayOfWeek(), int(Qt::Monday));
    QCOMPARE(days.back().Day.dayOfWeek(), int(Qt::Sunday));
    TFigures counted;
    for (std::size_t day = 0; day < days.size(); ++day) {
        if (day > 0)
            QCOMPARE(days[day].Day, days[day - 1].Day.addDays(1));
        if (days[day].Right + days[day].Wrong > 0)
            counted[DayText(days[day].Day)] =
                QStringLiteral("%1/%2").arg(days[day].Right).arg(days[day].Wrong);
    }
    QCOMPARE(counted, expected);
    QCOMPARE(FirstCalendarMoment(now, Luxembourg),
             QDateTime(firstDay, QTime(0, 0), Luxembourg).toMSecsSinceEpoch());
}

// Across the spring change: which cards were due as each day began, and which of those the day
// answered, at the edges of the days.
void TestStudyDays::dueCardsPerDay() {
    const TMilliseconds now = At("2026-03-30T12:00:00+02:00");
    const std::vector<TDueSpell> spells = {
        // Due before the first day, answered on it.
        {At("2026-03-27T08:00:00+01:00"), At("2026-03-28T09:00:00+01:00")},
        // Due overnight, answered on the short day after the clocks went forward.
        {At("2026-03-28T20:00:00+01:00"), At("2026-03-29T03:30:00+02:00")},
        // Due at the very start of the 29th, answered at the very start of the 30th.
        {At("2026-03-29T00:00:00+01:00"), At("2026-03-30T00:00:00+02:00")},
        // Due a moment after the 29th began, still waiting.
        {At("2026-03-29T00:00:00.001+01:00"), NotAnswered},
        // Answered early, before it was due: never waited at a day's start.
        {At("2026-03-31T08:00:00+02:00"), At("2026-03-29T10:00:00+02:00")},
    };
    const std::vector<TAnsweredAt> answers = {
        {At("2026-03-28T10:00:00+01:00"), true},
        {At("2026-03-28T09:00:00+01:00"), true},
        {At("2026-03-29T03:30:00+02:00"), true},
        {At("2026-03-29T10:00:00+02:00"), false},
        {At("2026-03-30T00:00:00+02:00"), true},
        // Put after now by a clock set back: no day of its own.
        {At("2026-04-02T10:00:00+02:00"), true},
    };
    const std::vector<TStudyDay> days = StudyDays(answers, spells, now, Luxembourg);
    QStringList figures;
    for (const TStudyDay &day : days)
        figures << QStringLiteral("%1 %2/%3/%4")
                       .arg(DayText(day.Day))
                       .arg(day.Answers)
                       .arg(day.DueAtStart)
                       .arg(day.DueAnswered);
    QCOMPARE(figures,
             (QStringList{QStringLiteral("2026-03-28 2/1/1"), QStringLiteral("2026-03-29 2/2/1"),
                          QStringLiteral("2026-03-30 1/2/1")}));
    QVERIFY(StudyDays({}, spells, now, Luxembourg).empty());
}

void TestStudyDays::streaks_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("longest");
    QTest::newRow("no answers yet") << QString() << 0 << 0;
    QTest::newRow("today not yet practised") << "10/0/0 12/4/0 3/3/3 0/2/0" << 3 << 3;
    QTest::newRow("today begun, not yet kept") << "10/0/0 12/4/0 3/5/2" << 2 << 2;
    QTest::newRow("today kept") << "10/0/0 12/4/0 3/3/3" << 3 << 3;
    QTest::newRow("a gap yesterday") << "10/0/0 10/0/0 10/0/0 0/0/0 0/0/0" << 0 << 3;
    QTest::newRow("a gap before") << "10/0/0 10/0/0 10/0/0 10/0/0 0/0/0 10/0/0 0/0/0" << 1 << 4;
    // Ten answers keep the day whatever was due; fewer only with all that was due.
    QTest::newRow("a quiz's worth") << "10/30/3 9/30/29 9/30/30" << 1 << 1;
    QTest::newRow("one answer with nothing due") << "1/0/0 1/0/0" << 2 << 2;
    QTest::newRow("nothing due and nothing answered breaks it") << "1/0/0 0/0/0 1/0/0" << 1 << 1;
}

void TestStudyDays::streaks() {
    QFETCH(QString, days);
    const TStreaks streaks = Streaks(Days(days));
    QTEST(streaks.Current, "current");
    QTEST(streaks.Longest, "longest");
}

QTEST_MAIN(TestStudyDays)
#include "tst_studydays.moc"
