// Table tests of the record of a quiz: its summary line, the shown answers, and what the last
// finished quiz missed.
#include <QtTest>

#include <cstdint>

#include "quizrecord.h"

namespace {

QByteArray Bytes(const std::string &text) {
    return QByteArray::fromStdString(text);
}

// Plays one quiz into the record from a script "<kind>:<answers>[!]": an R or W per question,
// "!" when the quiz reached its verdict. Entries are the question's position plus 100 times
// the quiz's place in the run, so that the quizzes' entries differ.
void PlayScript(TQuizRecord &record, const QString &script, int place) {
    const auto kind = static_cast<std::int32_t>(script.section(QLatin1Char(':'), 0, 0).toInt());
    QString answers = script.section(QLatin1Char(':'), 1);
    const bool finished = answers.endsWith(QLatin1Char('!'));
    answers.remove(QLatin1Char('!'));
    record.StartQuiz();
    for (int position = 0; position < answers.size(); ++position) {
        TJudgedQuestion judged;
        judged.Kind = kind;
        judged.Number = position + 1;
        judged.Entry = 100 * place + position;
        judged.Correct = answers[position] == QLatin1Char('R');
        record.Add(judged);
    }
    if (finished)
        record.FinishQuiz();
}

} // namespace

class TestQuizRecord : public QObject {
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void lastMissed_data();
    void lastMissed();
    void lastMissedOfMixedKinds_data();
    void lastMissedOfMixedKinds();
    void shownAnswer_data();
    void shownAnswer();
};

void TestQuizRecord::summary_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QByteArray>("summary");

    QTest::newRow("before the first answer") << QString() << QByteArray();
    QTest::newRow("one right") << QStringLiteral("R") << QByteArray("1 vun 1 richteg (100%)");
    QTest::newRow("one wrong") << QStringLiteral("W") << QByteArray("0 vun 1 richteg (0%)");
    QTest::newRow("two of three") << QStringLiteral("RWR") << QByteArray("2 vun 3 richteg (67%)");
    QTest::newRow("half goes to even")
        << QStringLiteral("RWWWWWWW") << QByteArray("1 vun 8 richteg (12%)");
    QTest::newRow("23 of 40 is 57") << QString(23, QLatin1Char('R')) + QString(17, QLatin1Char('W'))
                                    << QByteArray("23 vun 40 richteg (57%)");
}

void TestQuizRecord::summary() {
    QFETCH(QString, answers);
    QFETCH(QByteArray, summary);

    TQuizRecord record;
    PlayScript(record, QStringLiteral("1:") + answers, 0);
    QCOMPARE(Bytes(record.Summary()), summary);
}

void TestQuizRecord::lastMissed_data() {
    QTest::addColumn<QStringList>("quizzes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("entries");

    QTest::newRow("none finished") << QStringList{QStringLiteral("1:RWW")} << 0 << QList<int>();
    QTest::newRow("finished with misses")
        << QStringList{QStringLiteral("1:RWRW!")} << 1 << QList<int>{1, 3};
    QTest::newRow("finished all right")
        << QStringList{QStringLiteral("2:RRR!")} << 0 << QList<int>();
    QTest::newRow("abandoned quiz keeps the last finished")
        << QStringList{QStringLiteral("3:WR!"), QStringLiteral("1:WW")} << 3 << QList<int>{0};
    QTest::newRow("next finished quiz replaces it")
        << QStringList{QStringLiteral("3:WR!"), QStringLiteral("4:RWW!")} << 4
        << QList<int>{101, 102};
    QTest::newRow("all right clears earlier misses")
        << QStringList{QStringLiteral("1:WW!"), QStringLiteral("1:RR!")} << 0 << QList<int>();
    QTest::newRow("map quiz") << QStringList{QStringLiteral("5:WRW!")} << 5 << QList<int>{0, 2};
}

void TestQuizRecord::lastMissed() {
    QFETCH(QStringList, quizzes);
    QFETCH(int, kind);
    QFETCH(QList<int>, entries);

    TQuizRecord record;
    for (int place = 0; place < quizzes.size(); ++place)
        PlayScript(record, quizzes[place], place);
    QCOMPARE(record.LastMissed().Kind, kind);
    QCOMPARE(QList<int>(record.LastMissed().Entries.begin(), record.LastMissed().Entries.end()),
             entries);
    // Only the last quiz's questions are kept, whether it finished or not.
    const QString lastAnswers =
        quizzes.last().section(QLatin1Char(':'), 1).remove(QLatin1Char('!'));
    QCOMPARE(record.Questions().size(), std::size_t(lastAnswers.size()));
    QCOMPARE(record.Questions().front().Entry, 100 * int(quizzes.size() - 1));
}

void TestQuizRecord::lastMissedOfMixedKinds_data() {
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("entries");
    // Each missed question as "kind:entry".
    QTest::addColumn<QStringList>("mixed");

    QTest::newRow("misses of two kinds") << QList<int>{5, 1, 4, 1} << QStringLiteral("WRWW") << 0
                                         << QList<int>() << QStringList{"5:0", "4:2", "1:3"};
    QTest::newRow("misses of one kind only") << QList<int>{5, 1, 4, 1} << QStringLiteral("RWRW")
                                             << 1 << QList<int>{1, 3} << QStringList{"1:1", "1:3"};
    QTest::newRow("none missed") << QList<int>{5, 1} << QStringLiteral("RR") << 0 << QList<int>()
                                 << QStringList();
}

// A quiz that mixed the kinds: what it missed is repeated as one kind's quiz when all is of one.
void TestQuizRecord::lastMissedOfMixedKinds() {
    QFETCH(QList<int>, kinds);
    QFETCH(QString, answers);
    QFETCH(int, kind);
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, mixed);

    TQuizRecord record;
    record.StartQuiz();
    for (int position = 0; position < answers.size(); ++position) {
        TJudgedQuestion judged;
        judged.Kind = kinds[position];
        judged.Entry = position;
        judged.Correct = answers[position] == QLatin1Char('R');
        record.Add(judged);
    }
    record.FinishQuiz();
    const TMissedQuestions &missed = record.LastMissed();
    QCOMPARE(missed.Kind, kind);
    QCOMPARE(QList<int>(missed.Entries.begin(), missed.Entries.end()), entries);
    QStringList shownMixed;
    for (const TMixedQuestion &question : missed.Mixed)
        shownMixed << QStringLiteral("%1:%2").arg(question.Kind).arg(question.Entry);
    QCOMPARE(shownMixed, mixed);
}

void TestQuizRecord::shownAnswer_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("none") << QByteArray() << QByteArray("\xE2\x80\x93");
    QTest::newRow("a canton") << QByteArray("Wolz") << QByteArray("Wolz");
}

void TestQuizRecord::shownAnswer() {
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, shown);

    QCOMPARE(Bytes(ShownAnswer(answer.toStdString())), shown);
}

QTEST_APPLESS_MAIN(TestQuizRecord)
#include "tst_quizrecord.moc"
