// valdora_fsrs_fit on small stores: its JSON tells what the fit makes of the store's answers, it
// leaves the store's folder exactly as it was, also while the quiz has the store open, and it
// names what it cannot read.
#include <QtTest>

#include "fsrsfit.h"
#include "storefixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;
constexpr TMilliseconds Start = 1767949200000; // 2026-01-09 09:00 UTC

struct TRun {
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

TRun RunProgram(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral(FSRS_FIT_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        qFatal("valdora_fsrs_fit did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// Forty items in two kinds, each answered on its first day twice, then after 1, 3, 7, 15 and 30
// days, right or wrong by a fixed pattern; each answer also kept as the fit reads it.
std::vector<TAnswerHistory> RecordAnswers(TProgressStore &store) {
    const std::array<TMilliseconds, 7> offsets = {0,       10 * 60 * 1000, Day,     3 * Day,
                                                  7 * Day, 15 * Day,       30 * Day};
    std::vector<TAnswerHistory> histories;
    for (int item = 0; item < 40; ++item) {
        histories.emplace_back();
        for (std::size_t step = 0; step < offsets.size(); ++step) {
            const bool correct = (item * 7 + static_cast<int>(step) * 3) % 5 != 0;
            const TMilliseconds at = Start + offsets[step] + item * 1000;
            if (!store.Record({item % 2 == 0 ? 1 : 3, "Gemeng " + std::to_string(item), "Wolz",
                               correct, at, 1200}))
                qFatal("cannot record into the test store");
            histories.back().push_back({at, RatingOf(correct)});
        }
    }
    return histories;
}

void CompareFigures(const QJsonObject &figures, const TFsrsParameters &parameters,
                    const std::optional<TFitMetrics> &metrics) {
    const QJsonArray values = figures[QStringLiteral("parameters")].toArray();
    QCOMPARE(values.size(), 21);
    for (qsizetype index = 0; index < values.size(); ++index)
        QCOMPARE(static_cast<float>(values[index].toDouble()),
                 parameters[static_cast<std::size_t>(index)]);
    QVERIFY(metrics);
    QCOMPARE(static_cast<float>(figures[QStringLiteral("log_loss")].toDouble()),
             static_cast<float>(metrics->LogLoss));
    QCOMPARE(static_cast<float>(figures[QStringLiteral("rmse_bins")].toDouble()),
             static_cast<float>(metrics->RmseBins));
}

} // namespace

class TFsrsFitProgramTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheFitOfAClosedStoreAndWritesNothing();
    void readsAStoreTheQuizHasOpen();
    void namesWhatItCannotRead_data();
    void namesWhatItCannotRead();
};

void TFsrsFitProgramTest::printsTheFitOfAClosedStoreAndWritesNothing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    std::vector<TAnswerHistory> histories;
    {
        TProgressStore store(path);
        QVERIFY(store.OpenOrCreate());
        histories = RecordAnswers(store);
    }
    const TFolderSnapshot before(folder.path());
    const TRun run = RunProgram({path});
    QCOMPARE(TFolderSnapshot(folder.path()), before);
    QVERIFY2(run.ExitCode == 0, run.Errors.constData());

    const TFitResult expected = FitToAnswers(histories);
    const QJsonObject report = QJsonDocument::fromJson(run.Output).object();
    QCOMPARE(report[QStringLiteral("reviews")].toInteger(), qint64(280));
    QCOMPARE(report[QStringLiteral("items")].toInteger(), qint64(expected.Items));
    QCOMPARE(report[QStringLiteral("outcome")].toString(), QStringLiteral("fitted"));
    CompareFigures(report[QStringLiteral("defaults")].toObject(), DefaultFsrsParameters,
                   expected.DefaultMetrics);
    CompareFigures(report[QStringLiteral("fitted")].toObject(), expected.Parameters,
                   expected.FittedMetrics);
    QCOMPARE(report[QStringLiteral("defaults")]
                 .toObject()[QStringLiteral("parameters")]
                 .toArray()[0]
                 .toDouble(),
             0.212);
}

// With the quiz's connection open the store has its write-ahead log beside it; the program reads
// through it and leaves the store and its log as they were.
void TFsrsFitProgramTest::readsAStoreTheQuizHasOpen() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    TProgressStore store(path);
    QVERIFY(store.OpenOrCreate());
    RecordAnswers(store);
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-wal")));
    QFile database(path);
    QFile log(path + QStringLiteral("-wal"));
    QVERIFY(database.open(QIODevice::ReadOnly) && log.open(QIODevice::ReadOnly));
    const QByteArray databaseBefore = database.readAll();
    const QByteArray logBefore = log.readAll();

    const TRun run = RunProgram({path});
    QVERIFY2(run.ExitCode == 0, run.Errors.constData());
    QCOMPARE(QJsonDocument::fromJson(run.Output).object()[QStringLiteral("reviews")].toInteger(),
             qint64(280));
    QVERIFY(database.seek(0) && log.seek(0));
    QVERIFY(database.readAll() == databaseBefore);
    QVERIFY(log.readAll() == logBefore);
}

void TFsrsFitProgramTest::namesWhatItCannotRead_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("no store at");
    QTest::newRow("text") << QByteArray("Gemeng;Kanton\n")
                          << QStringLiteral("is no store of answers");
}

void TFsrsFitProgramTest::namesWhatItCannotRead() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("progress.sqlite"));
    if (!content.isEmpty())
        WriteStoreFile(path, content);
    const TFolderSnapshot before(folder.path());
    const TRun run = RunProgram({path});
    QCOMPARE(run.ExitCode, 1);
    const QString errors = QString::fromUtf8(run.Errors);
    QVERIFY2(errors.startsWith(QStringLiteral("valdora_fsrs_fit: ")) && errors.contains(message),
             run.Errors.constData());
    QVERIFY(run.Output.isEmpty());
    QCOMPARE(TFolderSnapshot(folder.path()), before);
}

QTEST_GUILESS_MAIN(TFsrsFitProgramTest)
#include "tst_fsrsfitprogram.moc"
