// Tests of adding the answers of a store from another computer: only what is missing is added,
// the cards come out alike whichever store takes the other's, the other file stays as it is, and
// a kill in the middle leaves the store as it was.
#include <QtTest>

#include "carddescription.h"
#include "progressstore.h"
#include "storefixtures.h"

#include <algorithm>
#include <csignal>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;
const TMilliseconds Start = QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

TAnswerRecord Answer(std::int32_t kind, const std::string &item, bool correct, TMilliseconds at) {
    return {kind, item, correct ? item : std::string("Wolz"), correct, at, 800};
}

void Write(const QString &path, const std::vector<TAnswerRecord> &answers) {
    TProgressStore store(path);
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.SetRecording(true));
    for (const TAnswerRecord &answer : answers)
        QVERIFY(store.Record(answer));
}

// Every card and every answer, one line each, in one order.
QStringList Contents(const QString &path) {
    TProgressStore store(path);
    if (!store.OpenToRead())
        return {QStringLiteral("not opened")};
    QStringList lines;
    for (const TItemCard &card : store.Cards())
        lines << QStringLiteral("%1 %2: ").arg(card.Kind).arg(QString::fromStdString(card.Item)) +
                     Describe(card.Card);
    QStringList answers;
    for (const TReviewRecord &review : store.Reviews().value_or(std::vector<TReviewRecord>()))
        answers << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(review.Answer.AnsweredAt)
                       .arg(review.Answer.Kind)
                       .arg(QString::fromStdString(review.Answer.Item))
                       .arg(review.Answer.Correct)
                       .arg(int(review.Rating));
    answers.sort();
    return lines + answers;
}

std::optional<TMergeOutcome> Merge(const QString &into, const QString &from) {
    TProgressStore other(from);
    if (!other.OpenToRead())
        return std::nullopt;
    const std::optional<std::vector<TReviewRecord>> answers = other.Reviews();
    TProgressStore store(into);
    if (!answers || !store.OpenExisting())
        return std::nullopt;
    return store.AddAnswers(*answers);
}

// A laptop's week and a desktop's, on the same communes, with one answer the desktop was given
// as a copy of the laptop's store.
std::vector<TAnswerRecord> Laptop() {
    return {Answer(1, "Ell", true, Start), Answer(1, "Ell", true, Start + 10 * Minute),
            Answer(1, "Ell", false, Start + 3 * Day), Answer(4, "Wolz", true, Start + Day),
            Answer(1, "Biwer", true, Start + 2 * Day)};
}
std::vector<TAnswerRecord> Desktop() {
    return {Answer(1, "Ell", true, Start), Answer(1, "Ell", true, Start + Day),
            Answer(1, "Useldeng", false, Start + Day + Minute),
            Answer(4, "Wolz", false, Start + 2 * Day)};
}

} // namespace

class TestProgressMerge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void addsWhatIsMissingOnce();
    void givesTheSameCardsBothWays();
    void aKillLeavesTheStoreAsItWas();

private:
    QString PathOf(const char *name) const { return home->filePath(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> home;
};

void TestProgressMerge::init() {
    home = std::make_unique<QTemporaryDir>();
}

// The answer both hold is not added again; the cards of the items the others touch are made
// anew, and the other store is only read. The same file a second time adds nothing.
void TestProgressMerge::addsWhatIsMissingOnce() {
    Write(PathOf("laptop/progress.sqlite"), Laptop());
    Write(PathOf("desktop/progress.sqlite"), Desktop());
    const TFolderSnapshot laptop(PathOf("laptop"));
    const std::optional<TMergeOutcome> first =
        Merge(PathOf("desktop/progress.sqlite"), PathOf("laptop/progress.sqlite"));
    QVERIFY(first);
    QCOMPARE(first->Added, std::int64_t(4));
    QCOMPARE(first->CardsChanged, 3); // Ell and Wolz answered anew, Biwer new
    QCOMPARE(TFolderSnapshot(PathOf("laptop")), laptop);
    const QStringList merged = Contents(PathOf("desktop/progress.sqlite"));
    QCOMPARE(merged.filter(QStringLiteral(" 1 Ell ")).size(), 4);

    const std::optional<TMergeOutcome> second =
        Merge(PathOf("desktop/progress.sqlite"), PathOf("laptop/progress.sqlite"));
    QVERIFY(second);
    QCOMPARE(second->Added, std::int64_t(0));
    QCOMPARE(second->CardsChanged, 0);
    QCOMPARE(Contents(PathOf("desktop/progress.sqlite")), merged);
}

// Whichever store takes the other's answers, both end with the same answers and the cards a store
// that had been given all of them in their time order holds.
void TestProgressMerge::givesTheSameCardsBothWays() {
    Write(PathOf("a/progress.sqlite"), Laptop());
    Write(PathOf("b/progress.sqlite"), Desktop());
    Write(PathOf("a2/progress.sqlite"), Laptop());
    Write(PathOf("b2/progress.sqlite"), Desktop());
    QVERIFY(Merge(PathOf("b/progress.sqlite"), PathOf("a/progress.sqlite")));
    QVERIFY(Merge(PathOf("a2/progress.sqlite"), PathOf("b2/progress.sqlite")));
    std::vector<TAnswerRecord> all = Desktop();
    for (const TAnswerRecord &answer : Laptop())
        if (answer.AnsweredAt != Start) // the one both hold
            all.push_back(answer);
    std::sort(all.begin(), all.end(), [](const TAnswerRecord &x, const TAnswerRecord &y) {
        return x.AnsweredAt < y.AnsweredAt;
    });
    Write(PathOf("whole/progress.sqlite"), all);
    const QStringList whole = Contents(PathOf("whole/progress.sqlite"));
    QCOMPARE(Contents(PathOf("b/progress.sqlite")), whole);
    QCOMPARE(Contents(PathOf("a2/progress.sqlite")), whole);
    // The tallies made again count the answers added too.
    TProgressStore merged(PathOf("b/progress.sqlite"));
    QVERIFY(merged.OpenToRead());
    const std::optional<TStudyHistory> history = merged.StudyHistory(QTimeZone("Europe/Luxembourg"));
    QVERIFY(history);
    std::int64_t tallied = 0;
    for (const TAnswerTally &tally : history->Tallies)
        tallied += tally.Answers;
    QCOMPARE(tallied, std::int64_t(all.size()));
}

// Killed at moments spread over the merge, a child leaves the store with none of the other's
// answers or with all of them and the cards made of them, never with a part.
void TestProgressMerge::aKillLeavesTheStoreAsItWas() {
    std::vector<TAnswerRecord> many;
    for (int answer = 0; answer < 6000; ++answer)
        many.push_back(Answer(1, "Gemeng " + std::to_string(answer % 300), answer % 4 != 0,
                              Start + answer * Minute));
    Write(PathOf("other/progress.sqlite"), many);
    Write(PathOf("store/progress.sqlite"), Desktop());
    const QString store = PathOf("store/progress.sqlite");
    QVERIFY(QFile::copy(store, PathOf("before.sqlite")));
    const QStringList before = Contents(store);
    QVERIFY(Merge(store, PathOf("other/progress.sqlite")));
    const QStringList after = Contents(store);
    int killedMidway = 0;
    for (const int delay : {0, 2, 5, 10, 20, 40, 80}) {
        QVERIFY(QFile::remove(store));
        QVERIFY(QFile::copy(PathOf("before.sqlite"), store));
        int started[2];
        QVERIFY(pipe(started) == 0);
        const pid_t child = fork();
        if (child == 0) {
            TProgressStore other(PathOf("other/progress.sqlite"));
            const bool read = other.OpenToRead();
            const auto answers = other.Reviews();
            TProgressStore into(store);
            if (!read || !answers || !into.OpenExisting())
                _exit(1);
            (void)!write(started[1], "s", 1);
            _exit(into.AddAnswers(*answers) ? 0 : 1);
        }
        QVERIFY(child > 0);
        char signal = 0;
        QCOMPARE(read(started[0], &signal, 1), ssize_t(1));
        close(started[0]);
        close(started[1]);
        QTest::qSleep(delay);
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        killedMidway += WIFSIGNALED(status) ? 1 : 0;
        const QStringList left = Contents(store);
        QVERIFY2(left == before || left == after, qPrintable(QString::number(delay)));
    }
    QVERIFY(killedMidway > 0);
}

QTEST_GUILESS_MAIN(TestProgressMerge)
#include "tst_progressmerge.moc"
