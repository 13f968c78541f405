// The fit replays the reference's fixture (made by tools/make-fsrsfit-fixture.js with the
// optimiser of fsrs-rs): for each simulated learner the items must be the reference's, the
// figures of the reference's parameters its own, and the fit the reference's fit.
#include <QtTest>

#include "fsrsfit.h"

#include <cmath>
#include <map>

namespace {

// What the fixture says of one learner: the answers to feed in, and the items, parameters and
// figures expected from them. Figures the reference did not have stay empty.
struct TLearner {
    std::vector<TAnswerHistory> Histories;
    std::vector<TFitItem> Items;
    TFsrsParameters Fitted{};
    std::optional<TFitMetrics> DefaultMetrics;
    std::optional<TFitMetrics> FittedMetrics;
};

TFitItem ParseItem(const QList<QByteArray> &cells) {
    TFitItem item;
    // Cell 0 is the word "item"; the others are a rating and the days since the review before:
    // "item 3:0 1:3" gives {3, 0} and {1, 3}.
    for (qsizetype index = 1; index < cells.size(); ++index) {
        const QList<QByteArray> parts = cells[index].split(':');
        item.Reviews.push_back({parts[0].toUInt(), parts[1].toUInt()});
    }
    return item;
}

// Cells 0 and 1 hold the kind of line and whose parameters were measured, so the figures begin at
// cell 2, or "none" stands there.
std::optional<TFitMetrics> ParseMetrics(const QList<QByteArray> &cells) {
    if (cells[2] == "none")
        return std::nullopt;
    return TFitMetrics{cells[2].toDouble(), cells[3].toDouble()};
}

// The fixture's learners by name, in its order.
QList<QPair<QByteArray, TLearner>> ReadFixture() {
    QFile file(QStringLiteral(FIXTURES_DIR "/fsrsfit-expected.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<QPair<QByteArray, TLearner>> learners;
    // From an item's number in the fixture to the place of its history, for the current learner
    // only; it is cleared at each "learner" line, as the numbers may come again.
    std::map<int, std::size_t> historyOfItem;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cells = line.split(' ');
        if (cells[0] == "learner") {
            learners.append({cells[1], {}});
            historyOfItem.clear();
            continue;
        }
        // The other lines belong to the learner named last, so a "learner" line must come before
        // them. The reference is taken anew for each line, as appending may move the learners.
        TLearner &learner = learners.last().second;
        if (cells[0] == "answer") {
            // The place offered is the one a new history would get, and emplace ignores it for an
            // item already known: items 7, 4, 7 go to histories 0, 1, 0.
            const auto [place, added] =
                historyOfItem.emplace(cells[1].toInt(), learner.Histories.size());
            if (added)
                learner.Histories.emplace_back();
            learner.Histories[place->second].push_back(
                {cells[2].toLongLong(), static_cast<TRating>(cells[3].toInt())});
        } else if (cells[0] == "item") {
            learner.Items.push_back(ParseItem(cells));
        } else if (cells[0] == "fitted") {
            for (std::size_t index = 0; index < learner.Fitted.size(); ++index)
                learner.Fitted[index] = cells[static_cast<qsizetype>(index) + 1].toFloat();
        } else if (cells[0] == "metrics") {
            (cells[1] == "defaults" ? learner.DefaultMetrics : learner.FittedMetrics) =
                ParseMetrics(cells);
        } else {
            // An unknown word stops the run, so a change of the fixture's format cannot pass as
            // fewer checks.
            qFatal("a fixture line of no known kind: %s", line.constData());
        }
    }
    return learners;
}

const QList<QPair<QByteArray, TLearner>> &Fixture() {
    // Read at the first call and kept to the end, so the references that LearnerOfRow gives out
    // stay valid.
    static const QList<QPair<QByteArray, TLearner>> learners = ReadFixture();
    return learners;
}

const TLearner &LearnerOfRow() {
    // The row's name is the key to the learner, so this works only in a test whose rows come from
    // AddLearnerRows.
    const QByteArray name = QTest::currentDataTag();
    for (const auto &[learnerName, learner] : Fixture())
        if (learnerName == name)
            return learner;
    qFatal("no learner %s", name.constData());
}

void CompareMetrics(const std::optional<TFitMetrics> &actual,
                    const std::optional<TFitMetrics> &expected, double tolerance) {
    // Past this check and the next, both values are present and may be dereferenced. A failure
    // returns from this function only, and the calling test goes on to its next line.
    QCOMPARE(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    QVERIFY2(std::abs(actual->LogLoss - expected->LogLoss) <= tolerance,
             qPrintable(QStringLiteral("log loss %1, expected %2")
                            .arg(actual->LogLoss, 0, 'g', 10)
                            .arg(expected->LogLoss, 0, 'g', 10)));
    QVERIFY2(std::abs(actual->RmseBins - expected->RmseBins) <= tolerance,
             qPrintable(QStringLiteral("RMSE (bins) %1, expected %2")
                            .arg(actual->RmseBins, 0, 'g', 10)
                            .arg(expected->RmseBins, 0, 'g', 10)));
}

// The fit follows the reference's steps, so its parameters are the reference's but for the
// rounding of sums.
void CompareParameters(const TFsrsParameters &actual, const TFsrsParameters &expected) {
    // The tolerance is relative for values above 1 and absolute below: 20 may be off by 0.0002,
    // and 0.1 by 0.00001.
    for (std::size_t index = 0; index < expected.size(); ++index)
        QVERIFY2(std::abs(actual[index] - expected[index]) <=
                     1e-5f * std::max(1.0f, std::abs(expected[index])),
                 qPrintable(QStringLiteral("w%1 = %2, expected %3")
                                .arg(index)
                                .arg(double(actual[index]), 0, 'g', 9)
                                .arg(double(expected[index]), 0, 'g', 9)));
}

// The parameters apart from the first four are the defaults: the reference fitted those only.
bool OnlyInitialStabilitiesDiffer(const TFsrsParameters &parameters) {
    // Compared exactly, as parameters left out of the fit are copies of the defaults and not
    // results of a sum. It also holds when the first four are defaults.
    return std::equal(parameters.begin() + 4, parameters.end(), DefaultFsrsParameters.begin() + 4);
}

} // namespace

class TFsrsFitTest : public QObject {
    Q_OBJECT

private slots:
    void itemsAreTheReferences();
    void itemsAreTheReferences_data() { AddLearnerRows(); }
    void metricsAreTheReferences();
    void metricsAreTheReferences_data() { AddLearnerRows(); }
    void fitFollowsTheReference();
    void fitFollowsTheReference_data() { AddLearnerRows(); }
    void noAnswersKeepTheDefaults();
    void leavesOutAnswersOfNoRating();

private:
    static void AddLearnerRows();
};

// One row per learner, named as the learner.
void TFsrsFitTest::AddLearnerRows() {
    // Qt Test wants a column before it takes rows, but the value is not read: the tests go by the
    // row's name.
    QTest::addColumn<int>("unused");
    for (const auto &[name, learner] : Fixture())
        QTest::newRow(name.constData()) << 0;
}

void TFsrsFitTest::itemsAreTheReferences() {
    const TLearner &learner = LearnerOfRow();
    const std::vector<TFitItem> items = FitItems(learner.Histories);
    // The sizes come first, since QCOMPARE prints both numbers, while the check of the whole lists
    // says only that they differ.
    QCOMPARE(items.size(), learner.Items.size());
    QVERIFY(items == learner.Items);
}

void TFsrsFitTest::metricsAreTheReferences() {
    const TLearner &learner = LearnerOfRow();
    // The reference's own items are measured here, not those of FitItems, so an error in making
    // items does not show up as wrong figures.
    const std::vector<TFitItem> measured = MeasuredItems(learner.Items);
    CompareMetrics(Evaluate(measured, DefaultFsrsParameters), learner.DefaultMetrics, 1e-6);
    CompareMetrics(Evaluate(measured, learner.Fitted), learner.FittedMetrics, 1e-6);
}

void TFsrsFitTest::fitFollowsTheReference() {
    const TLearner &learner = LearnerOfRow();
    // The whole way from the raw answers, unlike the tests above, which check its parts one by
    // one.
    const TFitResult result = FitToAnswers(learner.Histories);
    QCOMPARE(result.Items, learner.Items.size());
    CompareParameters(result.Parameters, learner.Fitted);
    // The fixture names no outcome, so it is told from the parameters. The order matters:
    // parameters equal to the defaults would pass the second test too, so they are taken out
    // first.
    const TFitOutcome expectedOutcome =
        learner.Fitted == DefaultFsrsParameters        ? TFitOutcome::TooFewItems
        : OnlyInitialStabilitiesDiffer(learner.Fitted) ? TFitOutcome::InitialStabilitiesOnly
                                                       : TFitOutcome::Fitted;
    QCOMPARE(result.Outcome, expectedOutcome);
    // The figures of the defaults do not depend on the fit, so they keep the narrow tolerance;
    // those of the fitted parameters get a wider one below.
    CompareMetrics(result.DefaultMetrics, learner.DefaultMetrics, 1e-6);
    QCOMPARE(result.FittedMetrics.has_value(), learner.FittedMetrics.has_value());
    if (!learner.FittedMetrics)
        return;
    // One percent of the expected figure: a log loss of 0.35 may be off by 0.0035.
    const auto within = [](double actual, double expected) {
        return std::abs(actual - expected) <= 0.01 * expected;
    };
    QVERIFY2(within(result.FittedMetrics->LogLoss, learner.FittedMetrics->LogLoss),
             qPrintable(QStringLiteral("log loss %1, the reference's fit %2")
                            .arg(result.FittedMetrics->LogLoss)
                            .arg(learner.FittedMetrics->LogLoss)));
    QVERIFY2(within(result.FittedMetrics->RmseBins, learner.FittedMetrics->RmseBins),
             qPrintable(QStringLiteral("RMSE (bins) %1, the reference's fit %2")
                            .arg(result.FittedMetrics->RmseBins)
                            .arg(learner.FittedMetrics->RmseBins)));
}

void TFsrsFitTest::noAnswersKeepTheDefaults() {
    const TFitResult result = FitToAnswers({});
    QCOMPARE(result.Outcome, TFitOutcome::TooFewItems);
    QVERIFY(result.Parameters == DefaultFsrsParameters);
    QCOMPARE(result.Items, std::size_t(0));
    // Without items there is nothing to measure, so both figures must be absent, not zero.
    QVERIFY(!result.DefaultMetrics && !result.FittedMetrics);
}

// A damaged store may hold any number as a rating; such an answer counts as never given.
void TFsrsFitTest::leavesOutAnswersOfNoRating() {
    constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;
    const TMilliseconds monday = 1773480413589;
    // The two middle answers have numbers that are no rating, and lie between two valid ones three
    // days apart.
    const std::vector<TAnswerHistory> histories = {{{monday, TRating::Good},
                                                    {monday + Day, static_cast<TRating>(7)},
                                                    {monday + 2 * Day, static_cast<TRating>(0)},
                                                    {monday + 3 * Day, TRating::Again}}};
    const std::vector<TFitItem> items = FitItems(histories);
    QCOMPARE(items.size(), std::size_t(1));
    // The days are counted from the last answer kept: the final one comes 3 days after Monday's,
    // not 1 day after the answer left out before it.
    QVERIFY(items[0] == (TFitItem{{{3, 0}, {1, 3}}}));
    // The item that remains must still be enough for Evaluate to give figures.
    QVERIFY(Evaluate(items, DefaultFsrsParameters));
}

QTEST_APPLESS_MAIN(TFsrsFitTest)
#include "tst_fsrsfit.moc"
