// The learner's store as the progress window and the map read it: what was read is kept up to
// date with the answers this program stores, and read afresh once another writer stored some.
#include "progresssource.h"
#include "storefixtures.h"
#include "testclock.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr TMilliseconds Hour = 60 * 60 * 1000;
const std::vector<TProgressKind> Kinds = {{1, 100}, {2, 100}, {4, 12}, {5, 100}};

TAnswerRecord Answer(std::int32_t kind, const char *item, bool correct, TMilliseconds ago = 0) {
    return {kind, item, correct ? item : "Wolz", correct, QDateTime::currentMSecsSinceEpoch() - ago,
            900};
}

// Every figure the progress shows, and every card, as text.
QStringList Shown(TProgressSource &source) {
    QStringList shown;
    const std::optional<TProgressFigures> figures = source.Figures(Kinds);
    if (!figures)
        return {QStringLiteral("unreadable")};
    for (const TKindProgress &kind : figures->Kinds)
        shown << QStringLiteral("kind %1: %2 of %3 seen, %4 known, %5 due, %6 this week, %7/%8")
                     .arg(kind.Kind)
                     .arg(kind.Seen)
                     .arg(kind.Items)
                     .arg(kind.Known)
                     .arg(kind.DueNow)
                     .arg(kind.DueThisWeek)
                     .arg(kind.Right)
                     .arg(kind.Answers);
    for (const TDayAnswers &day : figures->AnswersPerDay)
        shown << day.Day.toString(Qt::ISODate) +
                     QStringLiteral(": %1 right, %2 wrong").arg(day.Right).arg(day.Wrong);
    for (const TDayCount &day : figures->Forecast)
        shown << day.Day.toString(Qt::ISODate) + QStringLiteral(": %1 due").arg(day.Count);
    const std::optional<std::vector<TItemCard>> cards = source.Cards();
    for (const TItemCard &card : *cards)
        shown << QStringLiteral("%1 %2: %3 %4 %5 %6")
                     .arg(card.Kind)
                     .arg(QString::fromStdString(card.Item))
                     .arg(card.Card.Stability)
                     .arg(card.Card.Difficulty)
                     .arg(card.Card.Due)
                     .arg(card.Card.Reps);
    return shown;
}

QStringList ReadAfresh(const QString &path) {
    TProgressStore store(path);
    TProgressSource fresh(store);
    return Shown(fresh);
}

// The answers stored as the recording stores them, each with its card as saved.
std::vector<TRecordedAnswer> Store(TProgressStore &store,
                                   const std::vector<TAnswerRecord> &answers) {
    std::vector<TRecordedAnswer> stored;
    for (const TAnswerRecord &answer : answers)
        if (const std::optional<TCard> card = store.Record(answer))
            stored.push_back({answer, *card});
    return stored;
}

} // namespace

class TestProgressSource : public QObject {
    Q_OBJECT

private slots:
    void keepsUpWithItsOwnAnswersAndReadsOthersAfresh();
    void partsReadLaterCountEachAnswerOnce();
    void readsAStoreItCannotWrite();
    void keepsTheDaysByTheProgramsClock();
};

void TestProgressSource::keepsUpWithItsOwnAnswersAndReadsOthersAfresh() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    TProgressStore recorder(path);
    QVERIFY(recorder.OpenOrCreate());
    for (const TAnswerRecord &answer :
         {Answer(1, "Wolz", true, 50 * Hour), Answer(1, "Mamer", false, 49 * Hour),
          Answer(4, "Dikrech", true, 3 * Hour)})
        QVERIFY(recorder.Record(answer));
    TProgressSource source(recorder);
    QSignalSpy told(&source, &TProgressSource::changed);
    QCOMPARE(Shown(source), ReadAfresh(path));

    // This program's answers, one or two to a judged answer: an item again, a new item, a kind
    // with no answer before, and a card that comes before every other.
    const std::vector<std::vector<TAnswerRecord>> judged = {
        {Answer(1, "Wolz", true)},
        {Answer(1, "Beaufort", false), Answer(2, "Mamer", true)},
        {Answer(5, "Äischen", true)},
        {Answer(1, "Aachen", false)}};
    for (const std::vector<TAnswerRecord> &answers : judged) {
        const std::vector<TRecordedAnswer> stored = Store(recorder, answers);
        QCOMPARE(stored.size(), answers.size());
        source.AnswerHandled(stored);
        QCOMPARE(Shown(source), ReadAfresh(path));
    }
    QCOMPARE(told.size(), qsizetype(judged.size()));

    // Kept, not read again: another writer's answer shows only once an answer is judged.
    const QStringList before = Shown(source);
    TProgressStore other(path);
    QVERIFY(other.OpenExisting());
    QVERIFY(other.Record(Answer(4, "Wolz", true)));
    QCOMPARE(Shown(source), before);
    QVERIFY(ReadAfresh(path) != before);
    source.AnswerHandled({});
    QCOMPARE(Shown(source), ReadAfresh(path));

    // The same when both wrote before the answer was judged.
    const std::vector<TRecordedAnswer> own = Store(recorder, {Answer(1, "Wolz", false)});
    QCOMPARE(own.size(), std::size_t(1));
    QVERIFY(other.Record(Answer(2, "Wolz", true)));
    source.AnswerHandled(own);
    QCOMPARE(Shown(source), ReadAfresh(path));
}

// The map reads the cards alone; the answers' figures, read later, and a part read between an
// answer stored and its judging, count each answer once; a removed store shows nothing.
void TestProgressSource::partsReadLaterCountEachAnswerOnce() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    TProgressStore recorder(path);
    QVERIFY(recorder.OpenOrCreate());
    QVERIFY(recorder.Record(Answer(1, "Wolz", true, 5 * Hour)));
    TProgressSource source(recorder);
    QVERIFY(source.Cards());

    const std::vector<TRecordedAnswer> first = Store(recorder, {Answer(1, "Mamer", false)});
    source.AnswerHandled(first);
    QCOMPARE(Shown(source), ReadAfresh(path));

    const std::vector<TRecordedAnswer> second = Store(recorder, {Answer(2, "Mamer", true)});
    QCOMPARE(Shown(source), ReadAfresh(path));
    source.AnswerHandled(second);
    QCOMPARE(Shown(source), ReadAfresh(path));

    // A store the learner removed is no longer shown from what was kept.
    QVERIFY(QFile::remove(path));
    QVERIFY(!source.Cards());
    QVERIFY(!source.Figures(Kinds));
}

// A store in a folder that cannot be written is read all the same, and nothing is made beside it.
void TestProgressSource::readsAStoreItCannotWrite() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("valdora1"));
    const QString path = folder + QStringLiteral("/progress.sqlite");
    {
        TProgressStore recorder(path);
        QVERIFY(recorder.OpenOrCreate());
        QVERIFY(recorder.Record(Answer(1, "Wolz", true, Hour)));
    }
    const QStringList stored = ReadAfresh(path);
    QVERIFY(stored != QStringList{QStringLiteral("unreadable")});
    const TReadOnlyFolder readOnly(folder);
    const TFolderSnapshot before(folder);
    TProgressStore store(path);
    TProgressSource source(store);
    QCOMPARE(Shown(source), stored);
    QCOMPARE(TFolderSnapshot(folder), before);
}

// Answers kept from before midnight count on their day after it, and those another writer stored
// meanwhile on theirs, by the program's clock, as a fresh reading counts them.
void TestProgressSource::keepsTheDaysByTheProgramsClock() {
    const QDateTime evening(QDate(2026, 6, 10), QTime(23, 58));
    TTestClock clock(evening.toMSecsSinceEpoch());
    const auto at = [](const char *item, TMilliseconds moment) {
        return TAnswerRecord{1, item, item, true, moment, 900};
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    TProgressStore recorder(path);
    QVERIFY(recorder.OpenOrCreate());
    QVERIFY(recorder.Record(at("Wolz", evening.toMSecsSinceEpoch())));
    TProgressSource source(recorder);
    QVERIFY(Shown(source).contains(QStringLiteral("2026-06-10: 1 right, 0 wrong")));

    const TMilliseconds night = evening.addSecs(4 * 60).toMSecsSinceEpoch();
    clock.Set(night);
    source.AnswerHandled(Store(recorder, {at("Mamer", night)}));
    TProgressStore other(path);
    QVERIFY(other.OpenExisting());
    QVERIFY(other.Record(at("Wolz", night + 1)));
    QVERIFY(other.Record(at("Ell", night + 2)));
    source.AnswerHandled(Store(recorder, {at("Mamer", night + 3)}));
    const QStringList shown = Shown(source);
    QCOMPARE(shown, ReadAfresh(path));
    QVERIFY(shown.contains(QStringLiteral("2026-06-10: 1 right, 0 wrong")));
    QVERIFY(shown.contains(QStringLiteral("2026-06-11: 4 right, 0 wrong")));
}

QTEST_GUILESS_MAIN(TestProgressSource)
#include "tst_progresssource.moc"
