// valdora_fsrs_fit STORE: fits the scheduler's parameters to the answers of a learner's store and
// prints, as JSON, how many answers (reviews) and items there are and, for the default and the
// fitted parameters, their 21 values, log loss and RMSE (bins). It opens the store read-only and
// creates no file beside it.
#include "fsrsfit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString ConnectionName = QStringLiteral("fsrs-fit");

[[noreturn]] void Fail(const QString &message) {
    std::fprintf(stderr, "valdora_fsrs_fit: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

// Read-only, and while no other connection has the store open (no write-ahead log beside it)
// also immutable, so that SQLite makes no files of its own.
QSqlDatabase OpenReadOnly(const QString &path) {
    const QFileInfo file(path);
    if (!file.isFile())
        Fail(QStringLiteral("no store at \"%1\"").arg(path));
    const bool logInUse = QFileInfo::exists(path + QStringLiteral("-wal"));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;"
                                              "QSQLITE_BUSY_TIMEOUT=5000"));
    database.setDatabaseName(
        QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
        (logInUse ? QStringLiteral("?mode=ro") : QStringLiteral("?immutable=1")));
    if (!database.open())
        Fail(QStringLiteral("cannot open \"%1\": %2").arg(path, database.lastError().text()));
    return database;
}

// Every item's answers, from the store's review table.
std::vector<TAnswerHistory> ReadHistories(const QSqlDatabase &database, const QString &path) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT kind, item, answered_at, rating FROM review ORDER BY "
                                   "kind, item, answered_at, id")))
        Fail(QStringLiteral("\"%1\" is no store of answers: %2")
                 .arg(path, query.lastError().text()));
    std::vector<TAnswerHistory> histories;
    std::optional<QPair<int, QByteArray>> lastItem;
    while (query.next()) {
        const QPair<int, QByteArray> item{query.value(0).toInt(), query.value(1).toByteArray()};
        const int rating = query.value(3).toInt();
        if (rating < 1 || rating > 4)
            Fail(QStringLiteral("\"%1\" holds an answer of rating %2, not 1 to 4")
                     .arg(path)
                     .arg(rating));
        if (item != lastItem) {
            histories.emplace_back();
            lastItem = item;
        }
        histories.back().push_back({query.value(2).toLongLong(), static_cast<TRating>(rating)});
    }
    if (query.lastError().isValid())
        Fail(QStringLiteral("cannot read \"%1\": %2").arg(path, query.lastError().text()));
    return histories;
}

// The shortest decimal that is the single-precision value, so that 0.212 prints as 0.212.
double Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// A figure in the reference's single precision; null when no item was left to measure.
QJsonValue Figure(const std::optional<TFitMetrics> &metrics, double TFitMetrics::*figure) {
    return metrics ? QJsonValue(Shortest(static_cast<float>((*metrics).*figure))) : QJsonValue();
}

QJsonObject Figures(const TFsrsParameters &parameters, const std::optional<TFitMetrics> &metrics) {
    QJsonArray values;
    for (const float value : parameters)
        values.append(Shortest(value));
    return {{QStringLiteral("parameters"), values},
            {QStringLiteral("log_loss"), Figure(metrics, &TFitMetrics::LogLoss)},
            {QStringLiteral("rmse_bins"), Figure(metrics, &TFitMetrics::RmseBins)}};
}

QString OutcomeName(TFitOutcome outcome) {
    switch (outcome) {
    case TFitOutcome::Fitted:
        return QStringLiteral("fitted");
    case TFitOutcome::InitialStabilitiesOnly:
        return QStringLiteral("initial stabilities only: fewer than 64 items");
    case TFitOutcome::TooFewItems:
        break;
    }
    return QStringLiteral("defaults kept: fewer than 8 items");
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: valdora_fsrs_fit STORE\n");
        return EXIT_FAILURE;
    }
    const QString path = arguments[1];
    TFitResult result;
    {
        const QSqlDatabase database = OpenReadOnly(path);
        result = FitToAnswers(ReadHistories(database, path));
    }
    QSqlDatabase::removeDatabase(ConnectionName);
    const QJsonObject report{
        {QStringLiteral("reviews"), static_cast<qint64>(result.Answers)},
        {QStringLiteral("items"), static_cast<qint64>(result.Items)},
        {QStringLiteral("measured_items"), static_cast<qint64>(result.MeasuredItems)},
        {QStringLiteral("outcome"), OutcomeName(result.Outcome)},
        {QStringLiteral("defaults"), Figures(DefaultFsrsParameters, result.DefaultMetrics)},
        {QStringLiteral("fitted"), Figures(result.Parameters, result.FittedMetrics)}};
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
    return EXIT_SUCCESS;
}
