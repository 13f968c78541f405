// The scheduler replays the reference's tables (made by tools/make-fsrs-table.js with ts-fsrs),
// one with the default parameters and one with a learner's fitted ones: after every answer of
// every sequence, the card must be the reference's.
#include <QtTest>

#include "carddescription.h"
#include "fsrs.h"

#include <cmath>

namespace {

// One answer and the card the reference made of it.
struct TExpectedAnswer {
    TMilliseconds AnsweredAt = 0;
    TRating Rating = TRating::Again;
    TCard Card;
    TMilliseconds RecallAt = 0;
    double Recall = 0;
};

using TSequence = QList<TExpectedAnswer>;

enum TColumn {
    SequenceColumn,
    AnsweredAtColumn,
    RatingColumn,
    StateColumn,
    StepColumn,
    StabilityColumn,
    DifficultyColumn,
    DueColumn,
    LastReviewColumn,
    RepsColumn,
    LapsesColumn,
    RecallAtColumn,
    RecallColumn,
    ColumnCount
};

TExpectedAnswer ExpectedAnswer(const QList<QByteArray> &cells) {
    TExpectedAnswer answer;
    answer.AnsweredAt = cells[AnsweredAtColumn].toLongLong();
    answer.Rating = static_cast<TRating>(cells[RatingColumn].toInt());
    answer.Card.State = static_cast<TCardState>(cells[StateColumn].toInt());
    answer.Card.Step = cells[StepColumn].toInt();
    answer.Card.Stability = cells[StabilityColumn].toDouble();
    answer.Card.Difficulty = cells[DifficultyColumn].toDouble();
    answer.Card.Due = cells[DueColumn].toLongLong();
    answer.Card.LastReview = cells[LastReviewColumn].toLongLong();
    answer.Card.Reps = cells[RepsColumn].toInt();
    answer.Card.Lapses = cells[LapsesColumn].toInt();
    answer.RecallAt = cells[RecallAtColumn].toLongLong();
    answer.Recall = cells[RecallColumn].toDouble();
    return answer;
}

struct TTable {
    TSchedulerParameters Parameters = DefaultSchedulerParameters;
    QList<QPair<QByteArray, TSequence>> Sequences;
};

// The table's parameters (the defaults unless a comment line names them) and its sequences in
// their order, by name; comment lines and the header skipped.
TTable ReadTable(const QString &name) {
    QFile file(QStringLiteral(FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    TTable table;
    const QByteArray parametersLine = "# parameters: ";
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(parametersLine)) {
            const QList<QByteArray> values = line.mid(parametersLine.size()).split(' ');
            if (values.size() != qsizetype(table.Parameters.size()))
                qFatal("a parameters line of %d values", int(values.size()));
            for (std::size_t index = 0; index < table.Parameters.size(); ++index)
                table.Parameters[index] = values[qsizetype(index)].toDouble();
        }
        const QList<QByteArray> cells = line.split('\t');
        if (line.isEmpty() || line.startsWith('#') || cells[0] == "sequence")
            continue;
        if (cells.size() != ColumnCount)
            qFatal("a table line of %d cells: %s", int(cells.size()), line.constData());
        if (table.Sequences.isEmpty() || table.Sequences.last().first != cells[SequenceColumn])
            table.Sequences.append({cells[SequenceColumn], {}});
        table.Sequences.last().second.append(ExpectedAnswer(cells));
    }
    return table;
}

// "To 4 decimals": no further apart than rounding to 4 decimals can make them.
bool AgreeTo4Decimals(double actual, double expected) {
    return std::abs(actual - expected) <= 0.00005 + 1e-12;
}

} // namespace

Q_DECLARE_METATYPE(TSequence)
Q_DECLARE_METATYPE(TSchedulerParameters)

class TestFsrs : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheReference_data();
    void agreesWithTheReference();
    void ratesRightGoodAndWrongAgain();
    void countsAClockSetBackAsTheSameDay();
};

void TestFsrs::agreesWithTheReference_data() {
    QTest::addColumn<TSchedulerParameters>("parameters");
    QTest::addColumn<TSequence>("answers");
    for (const auto &[tableName, rowPrefix] :
         {std::pair{"fsrs-expected.tsv", ""}, {"fsrs-fitted-expected.tsv", "fitted/"}}) {
        const TTable table = ReadTable(QString::fromLatin1(tableName));
        QVERIFY(table.Sequences.size() >= 10);
        for (const auto &[name, answers] : table.Sequences)
            QTest::newRow((rowPrefix + name).constData()) << table.Parameters << answers;
    }
}

void TestFsrs::agreesWithTheReference() {
    QFETCH(TSchedulerParameters, parameters);
    QFETCH(TSequence, answers);
    TCard card;
    for (int index = 0; index < answers.size(); ++index) {
        const TExpectedAnswer &answer = answers[index];
        card = ReviewCard(card, answer.Rating, answer.AnsweredAt, parameters);
        const TCard &expected = answer.Card;
        const QString where = QStringLiteral("answer %1:\n  got  %2\n  want %3")
                                  .arg(index + 1)
                                  .arg(Describe(card), Describe(expected));
        QVERIFY2(card.State == expected.State && card.Step == expected.Step &&
                     card.Due == expected.Due && card.LastReview == expected.LastReview &&
                     card.Reps == expected.Reps && card.Lapses == expected.Lapses &&
                     AgreeTo4Decimals(card.Stability, expected.Stability) &&
                     AgreeTo4Decimals(card.Difficulty, expected.Difficulty),
                 qPrintable(where));
        // A card the scheduler makes is one the store keeps as it is.
        QVERIFY2(IsScheduledCard(card), qPrintable(where));
        const double recall = Retrievability(card, answer.RecallAt, parameters);
        QVERIFY2(AgreeTo4Decimals(recall, answer.Recall),
                 qPrintable(QStringLiteral("answer %1: retrievability %2, want %3")
                                .arg(index + 1)
                                .arg(recall, 0, 'f', 8)
                                .arg(answer.Recall, 0, 'f', 8)));
    }
}

void TestFsrs::ratesRightGoodAndWrongAgain() {
    QCOMPARE(RatingOf(true), TRating::Good);
    QCOMPARE(RatingOf(false), TRating::Again);
}

// The reference refuses a review before the last one; the quiz takes it as one on the same day.
void TestFsrs::countsAClockSetBackAsTheSameDay() {
    const TMilliseconds monday = 1773480413589;
    const TMilliseconds tuesday = monday + 24 * 3600 * 1000;
    TCard card = ReviewCard(ReviewCard(TCard(), TRating::Good, tuesday), TRating::Good, tuesday);
    const TCard sameDay = ReviewCard(card, TRating::Good, tuesday);
    const TCard setBack = ReviewCard(card, TRating::Good, monday);
    QCOMPARE(setBack.Stability, sameDay.Stability);
    QCOMPARE(setBack.Difficulty, sameDay.Difficulty);
    QCOMPARE(setBack.Due - monday, sameDay.Due - tuesday);
    QCOMPARE(Retrievability(setBack, monday - 1000), 1.0);
}

QTEST_APPLESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
