// Tests of the progress export: fields quoted as RFC 4180 has them, both files read back by
// Python's csv module with names holding commas, quotes and line breaks, and a folder that
// cannot take them, which leaves what was there as it was.
#include "progressexport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 2026-03-29T01:59:59.123Z, the last moment before Luxembourg's clocks went forward.
constexpr TMilliseconds BeforeSpring = 1774749599123;
constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;

// Fitted to a learner who forgets more slowly than the defaults say: another decay.
TSchedulerParameters FittedParameters() {
    TSchedulerParameters parameters = DefaultSchedulerParameters;
    parameters[20] = 0.6;
    return parameters;
}

const std::string AwkwardName = "Bous, \"Waldbriedemes\"\nzweet Linn";

TReviewRecord Review(std::string item, std::string given, bool correct, TMilliseconds at) {
    return {{1, std::move(item), std::move(given), correct, at, 4521}, RatingOf(correct)};
}

const std::vector<TReviewRecord> Reviews = {
    Review("Esch-Uelzecht", "Kanton Esch", true, BeforeSpring),
    Review(AwkwardName, "a\r\nb", false, BeforeSpring + 1),
    Review("Äischen, Sëll", "", true, BeforeSpring + Day),
};

TItemCard Card(std::string item, TCardState state) {
    TItemCard card{5, std::move(item), {}};
    card.Card.State = state;
    if (state != TCardState::New) {
        card.Card.Stability = 3.25;
        card.Card.Difficulty = 6.125;
        card.Card.LastReview = BeforeSpring;
        card.Card.Due = BeforeSpring + 3 * Day;
    }
    return card;
}

const std::vector<TItemCard> Cards = {Card(AwkwardName, TCardState::Review),
                                      Card("\"Wolz\"", TCardState::Relearning),
                                      Card("Mamer", TCardState::New)};

// The files' rows as Python's csv module reads them.
QJsonArray ReadByPython(const QStringList &paths) {
    QProcess python;
    python.start(QStringLiteral(PYTHON), QStringList{QStringLiteral(CSV_READER)} + paths);
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QJsonArray Row(const QStringList &fields) {
    return QJsonArray::fromStringList(fields);
}

QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

// The names in the folder, sorted as the expected ones are.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProgressExport : public QObject {
    Q_OBJECT

private slots:
    void fieldsQuotedAsRfc4180_data();
    void fieldsQuotedAsRfc4180();
    void readBackByPython();
    void folderThatCannotBeWritten_data();
    void folderThatCannotBeWritten();
};

void TestProgressExport::fieldsQuotedAsRfc4180_data() {
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QByteArray("Kanton Esch") << QByteArray("Kanton Esch");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
    QTest::newRow("quotes") << QByteArray("\"Wolz\"") << QByteArray("\"\"\"Wolz\"\"\"");
    QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
    QTest::newRow("UTF-8 as it is") << QByteArray("Äischen") << QByteArray("Äischen");
}

// The header, then the answer: its time in UTC with milliseconds, and CR LF after each line.
void TestProgressExport::fieldsQuotedAsRfc4180() {
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, field);
    const QByteArray csv = AnswersCsv({Review("Mamer", given.toStdString(), false, BeforeSpring)});
    QCOMPARE(csv, "answered_at,kind,item,given,correct,rating,took_ms\r\n"
                  "2026-03-29T01:59:59.123Z,1,Mamer," +
                      field + ",0,1,4521\r\n");
}

void TestProgressExport::readBackByPython() {
    QTemporaryDir folder;
    const TMilliseconds now = BeforeSpring + 5 * Day;
    const TExportOutcome outcome =
        ExportProgress(folder.path(), Reviews, Cards, now, FittedParameters());
    QVERIFY2(outcome.Written, qPrintable(outcome.Message));
    QVERIFY(outcome.Message.isEmpty());
    const QDir into(folder.path());
    QCOMPARE(Sorted(into.entryList(QDir::Files)), Sorted({AnswersFileName, ItemsFileName}));
    const QJsonArray tables =
        ReadByPython({into.filePath(AnswersFileName), into.filePath(ItemsFileName)});
    QCOMPARE(tables.size(), 2);

    QJsonArray answers{
        Row({"answered_at", "kind", "item", "given", "correct", "rating", "took_ms"})};
    answers << Row({"2026-03-29T01:59:59.123Z", "1", "Esch-Uelzecht", "Kanton Esch", "1", "3",
                    "4521"})
            << Row({"2026-03-29T01:59:59.124Z", "1", Text(AwkwardName), "a\r\nb", "0", "1", "4521"})
            << Row({"2026-03-30T01:59:59.123Z", "1", "Äischen, Sëll", "", "1", "3", "4521"});
    QCOMPARE(tables[0].toArray(), answers);

    const QJsonArray items = tables[1].toArray();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0].toArray(),
             Row({"kind", "item", "state", "due", "stability", "difficulty", "recall"}));
    const QStringList names = {Text(AwkwardName), "\"Wolz\"", "Mamer"};
    const QStringList states = {"review", "relearning", "new"};
    for (int item = 1; item < items.size(); ++item) {
        const QJsonArray row = items[item].toArray();
        QCOMPARE(row.size(), 7);
        QCOMPARE(row[1].toString(), names[item - 1]);
        QCOMPARE(row[2].toString(), states[item - 1]);
    }
    // Due three days after the last review, five days ago; a new card has neither field.
    const QJsonArray seen = items[1].toArray();
    QCOMPARE(seen[3].toString(), QStringLiteral("2026-04-01T01:59:59.123Z"));
    QCOMPARE(seen[4].toString().toDouble(), 3.25);
    QCOMPARE(seen[5].toString().toDouble(), 6.125);
    // The recall by the parameters the scheduler schedules with, not by the defaults.
    QCOMPARE(seen[6].toString().toDouble(), Retrievability(Cards[0].Card, now, FittedParameters()));
    QVERIFY(qAbs(seen[6].toString().toDouble() - Retrievability(Cards[0].Card, now)) > 0.005);
    QVERIFY(seen[6].toString().toDouble() < 0.9);
    QCOMPARE(items[3].toArray()[3].toString(), QString());
    QCOMPARE(items[3].toArray()[6].toString(), QString());
}

void TestProgressExport::folderThatCannotBeWritten_data() {
    QTest::addColumn<QString>("folderBelow");
    QTest::addColumn<QString>("blocked");
    // A folder cannot be made below a file, not even by root.
    QTest::newRow("folder below a file")
        << QStringLiteral("a file/folder") << QStringLiteral("a file/folder/") + AnswersFileName;
    // The answers could be written, but the items' file is taken by a folder: neither is.
    QTest::newRow("the second file taken") << QString() << ItemsFileName;
}

void TestProgressExport::folderThatCannotBeWritten() {
    QFETCH(QString, folderBelow);
    QFETCH(QString, blocked);
    QTemporaryDir temporary;
    const QDir root(temporary.path());
    QFile file(root.filePath(QStringLiteral("a file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(root.mkpath(ItemsFileName));
    const QByteArray earlier("an earlier export\r\n");
    QFile old(root.filePath(AnswersFileName));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
    old.close();

    const QString folder = root.filePath(folderBelow);
    const TExportOutcome outcome =
        ExportProgress(folder, Reviews, Cards, BeforeSpring, DefaultSchedulerParameters);
    QVERIFY(!outcome.Written);
    QCOMPARE(outcome.Message, QStringLiteral("An d'Datei „%1“ ka net geschriwwe ginn.")
                                  .arg(QDir::toNativeSeparators(root.filePath(blocked))));
    QCOMPARE(Contents(root.filePath(AnswersFileName)), earlier);
    QCOMPARE(Sorted(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
             Sorted({QStringLiteral("a file"), AnswersFileName, ItemsFileName}));
}

QTEST_GUILESS_MAIN(TestProgressExport)
#include "tst_progressexport.moc"
