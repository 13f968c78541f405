// The learner's store in SQLite, through Qt SQL. Every value is bound, never written into the
// SQL text. Texts go in and come out as their bytes (CAST to TEXT and back to BLOB), so that a
// name from the data file is kept byte for byte, whatever it holds.
#include "progressstore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>

// Statements prepared on one connection, each at its first use and kept while the connection is:
// every answer runs the same ones again with new values.
class TStatements {
public:
    explicit TStatements(QSqlDatabase handle) : database(std::move(handle)) {}
    QSqlDatabase &Database() { return database; }
    // The statement ready to be bound and run; none when SQLite cannot prepare it, which is not
    // kept, so that a table made later is found.
    QSqlQuery *operator()(const QString &statement) {
        const auto found = prepared.find(statement);
        if (found != prepared.end())
            return &found->second;
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.prepare(statement))
            return nullptr;
        return &prepared.emplace(statement, std::move(query)).first->second;
    }

private:
    QSqlDatabase database;
    std::map<QString, QSqlQuery> prepared;
};

namespace {

constexpr int StoreVersion = 1;

// A column as SQLite describes it: name, declared type, NOT NULL, place in the primary key.
struct TColumn {
    QString Name;
    QString Type;
    int NotNull;
    int KeyPlace;
    bool operator==(const TColumn &other) const {
        return Name == other.Name && Type == other.Type && NotNull == other.NotNull &&
               KeyPlace == other.KeyPlace;
    }
};
using TColumns = std::vector<TColumn>;

struct TTable {
    QString Name;
    TColumns Columns;
};

// The tables, from which they are created and against which a store is checked; outside tools
// rely on these columns.
const std::vector<TTable> Tables = {
    {QStringLiteral("review"),
     {{QStringLiteral("id"), QStringLiteral("INTEGER"), 0, 1},
      {QStringLiteral("answered_at"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("kind"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("item"), QStringLiteral("TEXT"), 1, 0},
      {QStringLiteral("given"), QStringLiteral("TEXT"), 1, 0},
      {QStringLiteral("correct"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("rating"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("took_ms"), QStringLiteral("INTEGER"), 1, 0}}},
    {QStringLiteral("card"),
     {{QStringLiteral("kind"), QStringLiteral("INTEGER"), 1, 1},
      {QStringLiteral("item"), QStringLiteral("TEXT"), 1, 2},
      {QStringLiteral("state"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("step"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("stability"), QStringLiteral("REAL"), 1, 0},
      {QStringLiteral("difficulty"), QStringLiteral("REAL"), 1, 0},
      {QStringLiteral("due"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("last_review"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("reps"), QStringLiteral("INTEGER"), 1, 0},
      {QStringLiteral("lapses"), QStringLiteral("INTEGER"), 1, 0}}},
    {QStringLiteral("setting"),
     {{QStringLiteral("name"), QStringLiteral("TEXT"), 0, 1},
      {QStringLiteral("value"), QStringLiteral("TEXT"), 1, 0}}}};

// The parameters the learner kept, one row per fit kept, the last in use; none for the defaults.
// A row whose parameters are DefaultsAgain brings the defaults back from its time on: the sets
// kept before stay, since a card made anew from its answers replays each by the set it was
// scheduled with.
// It came after the first stores were made and is made in such a store once it is opened to be
// written. Older programs still read and write a store with it: the layout they check is the
// columns of the tables above and the version, and they schedule with the defaults.
const TTable FitTable = {QStringLiteral("scheduler_fit"),
                         {{QStringLiteral("id"), QStringLiteral("INTEGER"), 0, 1},
                          {QStringLiteral("fitted_at"), QStringLiteral("INTEGER"), 1, 0},
                          {QStringLiteral("items"), QStringLiteral("INTEGER"), 1, 0},
                          {QStringLiteral("parameters"), QStringLiteral("TEXT"), 1, 0},
                          {QStringLiteral("log_loss_before"), QStringLiteral("REAL"), 1, 0},
                          {QStringLiteral("rmse_bins_before"), QStringLiteral("REAL"), 1, 0},
                          {QStringLiteral("log_loss_after"), QStringLiteral("REAL"), 1, 0},
                          {QStringLiteral("rmse_bins_after"), QStringLiteral("REAL"), 1, 0}}};

const QString DefaultsAgain = QStringLiteral("[]");

// The indexes, made with the tables; the last came after the first stores were made, and is added
// to such a store once it is opened to be written. Older programs still read a store with it:
// the layout they check is the tables' columns and the version, which an index leaves alone.
const std::vector<QString> Indexes = {
    QStringLiteral("CREATE INDEX card_due ON card(due)"),
    QStringLiteral("CREATE INDEX review_item ON review(kind, item)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS review_answered_at ON review(answered_at)")};

// "CREATE TABLE" of the table, or one that leaves a table there as it is: a key of one column is
// declared with it, as the key of review must be to stand for the row's number.
QString CreateStatement(const TTable &table, bool ifAbsent = false) {
    std::map<int, QString> key; // by place
    for (const TColumn &column : table.Columns)
        if (column.KeyPlace > 0)
            key[column.KeyPlace] = column.Name;
    QStringList parts;
    for (const TColumn &column : table.Columns)
        parts << column.Name + QLatin1Char(' ') + column.Type +
                     (column.NotNull ? QStringLiteral(" NOT NULL") : QString()) +
                     (column.KeyPlace > 0 && key.size() == 1 ? QStringLiteral(" PRIMARY KEY")
                                                             : QString());
    if (key.size() > 1) {
        QStringList names;
        for (const auto &[place, name] : key)
            names << name;
        parts << QStringLiteral("PRIMARY KEY(%1)").arg(names.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1%2(%3)")
        .arg(ifAbsent ? QStringLiteral("IF NOT EXISTS ") : QString(), table.Name,
             parts.join(QStringLiteral(", ")));
}

const QString RecordingSetting = QStringLiteral("recording");

QByteArray Bytes(const std::string &text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string Text(const QVariant &bytes) {
    const QByteArray value = bytes.toByteArray();
    return std::string(value.constData(), std::size_t(value.size()));
}

// The table's columns; false when SQLite cannot read them.
bool ReadColumns(QSqlQuery &query, const QString &table, TColumns &columns) {
    if (!query.prepare(
            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(:table)")))
        return false;
    query.bindValue(QStringLiteral(":table"), table);
    if (!query.exec())
        return false;
    while (query.next())
        columns.push_back({query.value(0).toString(), query.value(1).toString().toUpper(),
                           query.value(2).toInt(), query.value(3).toInt()});
    return true;
}

// The fault of a database that SQLite can open: its version, then its tables; and the
// recording choice it keeps.
TStoreFault LayoutFault(QSqlDatabase &database, bool &recording) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return QueryFault(query.lastError());
    const int version = query.value(0).toInt();
    if (version > StoreVersion)
        return TStoreFault::Newer;
    if (version != StoreVersion)
        return TStoreFault::ForeignLayout;
    for (const TTable &table : Tables) {
        TColumns columns;
        if (!ReadColumns(query, table.Name, columns))
            return QueryFault(query.lastError());
        if (columns != table.Columns)
            return TStoreFault::ForeignLayout;
    }
    // A store from before has no table of kept parameters; one of another layout is not ours.
    TColumns fitColumns;
    if (!ReadColumns(query, FitTable.Name, fitColumns))
        return QueryFault(query.lastError());
    if (!fitColumns.empty() && fitColumns != FitTable.Columns)
        return TStoreFault::ForeignLayout;
    if (!query.prepare(QStringLiteral("SELECT value FROM setting WHERE name = :name")))
        return QueryFault(query.lastError());
    query.bindValue(QStringLiteral(":name"), RecordingSetting);
    if (!query.exec())
        return QueryFault(query.lastError());
    recording = query.next() && query.value(0).toString() == QStringLiteral("1");
    return TStoreFault::None;
}

// A stored integer, when the value is one and within the type's range.
template <typename Integer> std::optional<Integer> StoredInteger(const QVariant &value) {
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qint64 number = value.toLongLong();
    if (number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max())
        return std::nullopt;
    return Integer(number);
}

// A stored real: SQLite gives a REAL column's whole numbers as reals too.
std::optional<double> StoredReal(const QVariant &value) {
    if (value.typeId() != QMetaType::Double)
        return std::nullopt;
    return value.toDouble();
}

// The card of the columns from the first on; none when a value is not of its column's type, or
// the scheduler cannot have made the card.
std::optional<TCard> CardOf(const QSqlQuery &query, int first) {
    const auto state = StoredInteger<std::int32_t>(query.value(first));
    const auto step = StoredInteger<std::int32_t>(query.value(first + 1));
    const auto stability = StoredReal(query.value(first + 2));
    const auto difficulty = StoredReal(query.value(first + 3));
    const auto due = StoredInteger<TMilliseconds>(query.value(first + 4));
    const auto lastReview = StoredInteger<TMilliseconds>(query.value(first + 5));
    const auto reps = StoredInteger<std::int32_t>(query.value(first + 6));
    const auto lapses = StoredInteger<std::int32_t>(query.value(first + 7));
    if (!state || !step || !stability || !difficulty || !due || !lastReview || !reps || !lapses)
        return std::nullopt;
    const TCard card = {static_cast<TCardState>(*state),
                        *step,
                        *stability,
                        *difficulty,
                        *due,
                        *lastReview,
                        *reps,
                        *lapses};
    if (!IsScheduledCard(card))
        return std::nullopt;
    return card;
}

bool ReadParameterHistory(QSqlDatabase &database, TParameterHistory &history);

// The parameters in force by the sets kept, for the replays of the tallies.
TParametersAt InForce(const TParameterHistory &history) {
    return [&history](TMilliseconds at) -> const TSchedulerParameters & {
        return ParametersInForce(history, at);
    };
}

// The order an item's answers are replayed in: as they were stored, or as they were given, since
// answers added from elsewhere come after some given later.
enum class TReplayOrder { Stored, Given };

// The item's card made anew from its answers in the order, those at times no clock gives left
// out: a new card when none is left. Each answer is scheduled with the parameters in force when
// it was given, as it was recorded.
TCard ReplayedCard(QSqlDatabase &database, std::int32_t kind, const std::string &item,
                   TReplayOrder order = TReplayOrder::Stored) {
    TParameterHistory history;
    ReadParameterHistory(database, history);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT answered_at, rating, correct FROM review "
                       "WHERE kind = :kind AND item = CAST(:item AS TEXT) ORDER BY ") +
        (order == TReplayOrder::Given ? QStringLiteral("answered_at, id") : QStringLiteral("id")));
    query.bindValue(QStringLiteral(":kind"), kind);
    query.bindValue(QStringLiteral(":item"), Bytes(item));
    query.exec();
    TCard card;
    while (query.next()) {
        const auto at = StoredInteger<TMilliseconds>(query.value(0));
        if (!at || !IsClockTime(*at))
            continue;
        card = ReviewCard(card, StoredRating(query, 1), *at, ParametersInForce(history, *at));
    }
    return card;
}

// The card as stored, or made anew from the answers when another tool left it such that the
// scheduler cannot have made it.
TCard SoundCard(QSqlDatabase &database, std::int32_t kind, const std::string &item,
                const QSqlQuery &query, int first) {
    const std::optional<TCard> stored = CardOf(query, first);
    return stored ? *stored : ReplayedCard(database, kind, item);
}

const QString CardColumns =
    QStringLiteral("state, step, stability, difficulty, due, last_review, reps, lapses");

// The cards of the query's rows (kind, name, then the card's columns); one left with no answer to
// make it of counts as never answered.
bool StoredCards(QSqlDatabase &database, QSqlQuery &query, std::vector<TItemCard> &cards) {
    while (query.next()) {
        TItemCard card = {query.value(0).toInt(), Text(query.value(1)), {}};
        card.Card = SoundCard(database, card.Kind, card.Item, query, 2);
        if (card.Card.State != TCardState::New)
            cards.push_back(std::move(card));
    }
    return true;
}

// The item's card as stored; a new card for an item never answered.
bool ReadCard(TStatements &statements, std::int32_t kind, const std::string &item, TCard &card) {
    QSqlQuery *query =
        statements(QStringLiteral("SELECT ") + CardColumns +
                   QStringLiteral(" FROM card WHERE kind = :kind AND item = CAST(:item AS TEXT)"));
    if (!query)
        return false;
    query->bindValue(QStringLiteral(":kind"), kind);
    query->bindValue(QStringLiteral(":item"), Bytes(item));
    if (!query->exec())
        return false;
    card = query->next() ? SoundCard(statements.Database(), kind, item, *query, 0) : TCard();
    query->finish();
    return true;
}

// The parameters as kept: a JSON array of the 21 values, each the shortest decimal that reads
// back as its single-precision value.
QString ParametersText(const TSchedulerParameters &parameters) {
    QStringList values;
    for (const float value : FsrsParametersOf(parameters)) {
        std::array<char, 32> text{};
        const char *end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
        values << QString::fromLatin1(text.data(), end - text.data());
    }
    return QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The kept parameters of the text; none unless it holds 21 numbers within the published ranges.
std::optional<TSchedulerParameters> ParametersOf(const QString &text) {
    const QJsonArray values = QJsonDocument::fromJson(text.toUtf8()).array();
    if (values.size() != qsizetype(TSchedulerParameters().size()))
        return std::nullopt;
    TSchedulerParameters parameters{};
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const QJsonValue value = values[qsizetype(index)];
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return std::nullopt;
        parameters[index] = value.toDouble();
    }
    const TFsrsParameters single = FsrsParametersOf(parameters);
    if (WithinRanges(single) != single)
        return std::nullopt;
    return SchedulerParametersOf(single);
}

bool HasFitTable(TStatements &statements, bool &present) {
    QSqlQuery *query = statements(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name)"));
    if (!query)
        return false;
    query->bindValue(QStringLiteral(":name"), FitTable.Name);
    if (!query->exec() || !query->next())
        return false;
    present = query->value(0).toBool();
    query->finish();
    return true;
}

// The query's rows of the kept fits; none, the query not run, in a store from before their
// table. False when they cannot be read.
bool SelectFits(QSqlDatabase &database, const QString &statement, QSqlQuery &query) {
    bool present = false;
    TStatements statements(database);
    if (!HasFitTable(statements, present))
        return false;
    query.setForwardOnly(true);
    return !present || query.exec(statement);
}

// The fit kept last; none when there is none, or its row is unsound. False when it cannot be
// read.
bool ReadKeptFit(TStatements &statements, std::optional<TKeptFit> &fit) {
    fit.reset();
    bool present = false;
    if (!HasFitTable(statements, present))
        return false;
    if (!present)
        return true;
    QSqlQuery *latest = statements(
        QStringLiteral("SELECT fitted_at, items, parameters, log_loss_before, rmse_bins_before, "
                       "log_loss_after, rmse_bins_after FROM scheduler_fit ORDER BY id DESC "
                       "LIMIT 1"));
    if (!latest || !latest->exec())
        return false;
    const bool found = latest->next();
    const QSqlRecord row = latest->record();
    latest->finish();
    if (!found)
        return true;
    const auto fittedAt = StoredInteger<TMilliseconds>(row.value(0));
    const auto items = StoredInteger<std::int64_t>(row.value(1));
    const auto parameters = ParametersOf(row.value(2).toString());
    std::array<std::optional<double>, 4> figures;
    for (int column = 3; column < 7; ++column)
        figures[std::size_t(column - 3)] = StoredReal(row.value(column));
    if (!fittedAt || !items || !parameters ||
        std::any_of(figures.begin(), figures.end(), [](const auto &figure) { return !figure; }))
        return true;
    fit = TKeptFit{
        *fittedAt, *items, *parameters, {*figures[0], *figures[1]}, {*figures[2], *figures[3]}};
    return true;
}

// The sets kept, in the order kept; rows whose time is unsound are left out. False when they
// cannot be read.
bool ReadParameterHistory(QSqlDatabase &database, TParameterHistory &history) {
    history.clear();
    QSqlQuery query(database);
    if (!SelectFits(database,
                    QStringLiteral("SELECT fitted_at, parameters FROM scheduler_fit ORDER BY id"),
                    query))
        return false;
    while (query.next()) {
        const auto fittedAt = StoredInteger<TMilliseconds>(query.value(0));
        if (fittedAt)
            history.push_back(
                {*fittedAt,
                 ParametersOf(query.value(1).toString()).value_or(DefaultSchedulerParameters)});
    }
    return true;
}

bool AddFit(QSqlDatabase &database, const TKeptFit &fit) {
    if (!Execute(database, {CreateStatement(FitTable, true)}))
        return false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO scheduler_fit(fitted_at, items, parameters, log_loss_before, "
        "rmse_bins_before, log_loss_after, rmse_bins_after) VALUES (:fitted_at, :items, "
        ":parameters, :log_loss_before, :rmse_bins_before, :log_loss_after, :rmse_bins_after)"));
    query.bindValue(QStringLiteral(":fitted_at"), qint64(fit.FittedAt));
    query.bindValue(QStringLiteral(":items"), qint64(fit.Items));
    query.bindValue(QStringLiteral(":parameters"), ParametersText(fit.Parameters));
    query.bindValue(QStringLiteral(":log_loss_before"), fit.Before.LogLoss);
    query.bindValue(QStringLiteral(":rmse_bins_before"), fit.Before.RmseBins);
    query.bindValue(QStringLiteral(":log_loss_after"), fit.After.LogLoss);
    query.bindValue(QStringLiteral(":rmse_bins_after"), fit.After.RmseBins);
    return query.exec();
}

bool AddReview(TStatements &statements, const TAnswerRecord &answer, TRating rating) {
    QSqlQuery *query = statements(
        QStringLiteral("INSERT INTO review(answered_at, kind, item, given, correct, rating, "
                       "took_ms) VALUES (:answered_at, :kind, CAST(:item AS TEXT), "
                       "CAST(:given AS TEXT), :correct, :rating, :took_ms)"));
    if (!query)
        return false;
    query->bindValue(QStringLiteral(":answered_at"), qint64(answer.AnsweredAt));
    query->bindValue(QStringLiteral(":kind"), answer.Kind);
    query->bindValue(QStringLiteral(":item"), Bytes(answer.Item));
    query->bindValue(QStringLiteral(":given"), Bytes(answer.Given));
    query->bindValue(QStringLiteral(":correct"), answer.Correct ? 1 : 0);
    query->bindValue(QStringLiteral(":rating"), static_cast<int>(rating));
    query->bindValue(QStringLiteral(":took_ms"), qint64(answer.TookMs));
    return query->exec();
}

bool SaveCard(TStatements &statements, const TAnswerRecord &answer, const TCard &card) {
    QSqlQuery *query = statements(
        QStringLiteral("INSERT INTO card(kind, item, ") + CardColumns +
        QStringLiteral(") VALUES (:kind, CAST(:item AS TEXT), :state, :step, :stability, "
                       ":difficulty, :due, :last_review, :reps, :lapses) ON CONFLICT(kind, item) "
                       "DO UPDATE SET state = excluded.state, step = excluded.step, stability = "
                       "excluded.stability, difficulty = excluded.difficulty, due = excluded.due, "
                       "last_review = excluded.last_review, reps = excluded.reps, lapses = "
                       "excluded.lapses"));
    if (!query)
        return false;
    query->bindValue(QStringLiteral(":kind"), answer.Kind);
    query->bindValue(QStringLiteral(":item"), Bytes(answer.Item));
    query->bindValue(QStringLiteral(":state"), static_cast<int>(card.State));
    query->bindValue(QStringLiteral(":step"), card.Step);
    query->bindValue(QStringLiteral(":stability"), card.Stability);
    query->bindValue(QStringLiteral(":difficulty"), card.Difficulty);
    query->bindValue(QStringLiteral(":due"), qint64(card.Due));
    query->bindValue(QStringLiteral(":last_review"), qint64(card.LastReview));
    query->bindValue(QStringLiteral(":reps"), card.Reps);
    query->bindValue(QStringLiteral(":lapses"), card.Lapses);
    return query->exec();
}

using TAnswerKey = std::tuple<TMilliseconds, std::int32_t, std::string>;

TAnswerKey KeyOf(const TAnswerRecord &answer) {
    return {answer.AnsweredAt, answer.Kind, answer.Item};
}

// How many answers the store holds of each moment, kind and item.
bool HeldAnswers(QSqlDatabase &database, std::map<TAnswerKey, std::int64_t> &held) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT answered_at, kind, CAST(item AS BLOB), COUNT(*) FROM "
                                   "review GROUP BY answered_at, kind, item")))
        return false;
    while (query.next())
        held[{query.value(0).toLongLong(), query.value(1).toInt(), Text(query.value(2))}] =
            query.value(3).toLongLong();
    return true;
}

bool SameCard(const TCard &a, const TCard &b) {
    return std::tie(a.State, a.Step, a.Stability, a.Difficulty, a.Due, a.LastReview, a.Reps,
                    a.Lapses) == std::tie(b.State, b.Step, b.Stability, b.Difficulty, b.Due,
                                          b.LastReview, b.Reps, b.Lapses);
}

} // namespace

const TSchedulerParameters &ParametersInForce(const TParameterHistory &history, TMilliseconds at) {
    const auto kept = std::find_if(history.rbegin(), history.rend(),
                                   [at](const TParametersKept &set) { return set.From <= at; });
    return kept == history.rend() ? DefaultSchedulerParameters : kept->Parameters;
}

QString TProgressStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/valdora1/progress.sqlite");
}

TProgressStore::TProgressStore(const QString &file)
    : path(file), connectionName(QStringLiteral("progress-%1").arg(quintptr(this))) {}

TProgressStore::~TProgressStore() = default;

bool TProgressStore::Exists() const {
    return QFileInfo(path).exists();
}

bool TProgressStore::Fail(TStoreFault why) {
    fault = why;
    return false;
}

// Reads the file without writing a byte.
TStoreFault TProgressStore::Check() {
    const TStoreFault fileFault = FileFault(connectionName + QStringLiteral("-file"), path);
    if (fileFault != TStoreFault::None)
        return fileFault;
    const std::unique_ptr<TStoreConnection> check =
        OpenUnchanged(connectionName + QStringLiteral("-check"), path);
    if (!check)
        return TStoreFault::Unreadable;
    QSqlDatabase handle = check->Database();
    return LayoutFault(handle, recording);
}

bool TProgressStore::OpenToRead() {
    Close();
    fault = TStoreFault::None;
    if (!Exists())
        return false;
    const TStoreFault checked = Check();
    if (checked != TStoreFault::None)
        return Fail(checked);
    readable = true;
    return true;
}

// A store of this version made and never written to: no answer, no card, no choice kept.
bool TProgressStore::HoldsNothing(const QString &file) const {
    const std::unique_ptr<TStoreConnection> reading =
        OpenUnchanged(connectionName + QStringLiteral("-leftover"), file);
    if (!reading)
        return false;
    QSqlDatabase handle = reading->Database();
    bool recordingChoice = false;
    QSqlQuery query(handle);
    return LayoutFault(handle, recordingChoice) == TStoreFault::None &&
           query.exec(
               QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM review) AND NOT EXISTS "
                              "(SELECT 1 FROM card) AND NOT EXISTS (SELECT 1 FROM setting)")) &&
           query.next() && query.value(0).toBool();
}

// Leftovers are cleared only where the store is written, never while it is only read.
bool TProgressStore::OpenExisting() {
    RemoveCreationLeftovers(path, [this](const QString &file) { return HoldsNothing(file); });
    if (!OpenToRead())
        return false;
    database = OpenForWriting(connectionName, path);
    if (!database)
        return Fail(TStoreFault::Unwritable);
    // What came after the first stores were made, added once.
    if (Write([](QSqlDatabase &handle) {
            TParameterHistory history;
            return Execute(handle, {Indexes.back(), CreateStatement(FitTable, true)}) &&
                   (KeepsStudyTallies(handle) || (ReadParameterHistory(handle, history) &&
                                                  MakeStudyTallies(handle, InForce(history))));
        }))
        return true;
    // The index and the tallies only speed reading, and the table of kept parameters is read as
    // empty while it is absent: a store in use now gets them at a later opening, and is read
    // without them meanwhile.
    if (fault != TStoreFault::InUse)
        return false;
    fault = TStoreFault::None;
    return true;
}

void TProgressStore::Close() {
    // Its statements go before the connection they were prepared on.
    writing.reset();
    database.reset();
    readable = false;
}

bool TProgressStore::OpenOrCreate() {
    if (!Exists() && !Create())
        return Fail(TStoreFault::Unwritable);
    return OpenExisting();
}

bool TProgressStore::Create() {
    std::vector<QString> statements = {QStringLiteral("BEGIN")};
    for (const TTable &table : Tables)
        statements.push_back(CreateStatement(table));
    statements.push_back(CreateStatement(FitTable));
    statements.insert(statements.end(), Indexes.begin(), Indexes.end());
    statements.insert(statements.end(),
                      {QStringLiteral("PRAGMA user_version = %1").arg(StoreVersion),
                       QStringLiteral("COMMIT"), QStringLiteral("PRAGMA journal_mode = WAL")});
    return CreateWhole(path, connectionName + QStringLiteral("-new"), statements);
}

bool TProgressStore::SetRecording(bool on) {
    const bool kept = Write([on](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.prepare(QStringLiteral("INSERT INTO setting(name, value) VALUES (:name, :value) "
                                     "ON CONFLICT(name) DO UPDATE SET value = excluded.value"));
        query.bindValue(QStringLiteral(":name"), RecordingSetting);
        query.bindValue(QStringLiteral(":value"), on ? QStringLiteral("1") : QStringLiteral("0"));
        return query.exec();
    });
    if (kept)
        recording = on;
    return kept;
}

std::optional<TCard> TProgressStore::Record(const TAnswerRecord &answer) {
    TCard saved;
    const bool stored = Write([this, &answer, &saved](QSqlDatabase &handle) {
        // Kept with the connection, prepared at its first answer.
        if (!writing)
            writing = std::make_unique<TStatements>(handle);
        TCard card;
        std::optional<TKeptFit> kept;
        if (!ReadKeptFit(*writing, kept) || !ReadCard(*writing, answer.Kind, answer.Item, card) ||
            !AddReview(*writing, answer, RatingOf(answer.Correct)))
            return false;
        saved = ReviewCard(card, RatingOf(answer.Correct), answer.AnsweredAt,
                           kept ? kept->Parameters : DefaultSchedulerParameters);
        return SaveCard(*writing, answer, saved);
    });
    if (!stored)
        return std::nullopt;
    ++answersStoredHere;
    return saved;
}

bool TProgressStore::KeepFit(const TKeptFit &fit) {
    return Write([&fit](QSqlDatabase &handle) { return AddFit(handle, fit); });
}

bool TProgressStore::ForgetFits() {
    return Write([](QSqlDatabase &handle) {
        if (!Execute(handle, {CreateStatement(FitTable, true)}))
            return false;
        QSqlQuery query(handle);
        query.prepare(QStringLiteral(
            "INSERT INTO scheduler_fit(fitted_at, items, parameters, log_loss_before, "
            "rmse_bins_before, log_loss_after, rmse_bins_after) SELECT :fitted_at, 0, "
            ":parameters, 0, 0, 0, 0 WHERE EXISTS (SELECT 1 FROM scheduler_fit)"));
        query.bindValue(QStringLiteral(":fitted_at"), qint64(TClock::Now()));
        query.bindValue(QStringLiteral(":parameters"), DefaultsAgain);
        return query.exec();
    });
}

std::optional<TKeptFit> TProgressStore::KeptFit() const {
    std::optional<TKeptFit> fit;
    Read([&fit](QSqlDatabase &handle) {
        TStatements statements(handle);
        return ReadKeptFit(statements, fit);
    });
    return fit;
}

std::optional<TParameterHistory> TProgressStore::ParameterHistory() const {
    TParameterHistory history;
    if (!Read([&history](QSqlDatabase &handle) { return ReadParameterHistory(handle, history); }))
        return std::nullopt;
    return history;
}

// Each item's answers in the order given, ties in the order stored.
std::optional<std::vector<TAnswerHistory>> TProgressStore::AnswerHistories() const {
    std::vector<TAnswerHistory> histories;
    const bool read = Read([&histories](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT kind, CAST(item AS BLOB), answered_at, rating FROM "
                                       "review ORDER BY kind, item, answered_at, id")))
            return false;
        std::optional<std::pair<int, QByteArray>> lastItem;
        while (query.next()) {
            std::pair<int, QByteArray> item{query.value(0).toInt(), query.value(1).toByteArray()};
            if (item != lastItem) {
                histories.emplace_back();
                lastItem = std::move(item);
            }
            histories.back().push_back(
                {query.value(2).toLongLong(), static_cast<TRating>(query.value(3).toInt())});
        }
        return !query.lastError().isValid();
    });
    if (!read)
        return std::nullopt;
    return histories;
}

// What would go on into a file removed is lost with it: the store is closed then (SQLite, closing
// a file that moved, leaves whatever is at its path alone).
bool TProgressStore::Write(const std::function<bool(QSqlDatabase &)> &work) {
    if (!database)
        return Fail(TStoreFault::Unwritable);
    const TStoreFault written = Transact(work);
    if (written == TStoreFault::Removed)
        Close();
    return written == TStoreFault::None || Fail(written);
}

// One transaction that takes the write lock before it reads: another instance's write in
// between can then neither be lost nor fail this one, which waits for it instead. Committed
// into a file removed meanwhile, it is not kept.
TStoreFault TProgressStore::Transact(const std::function<bool(QSqlDatabase &)> &work) {
    QSqlDatabase handle = database->Database();
    if (!database->StillAtItsPath())
        return TStoreFault::Removed;
    const TStoreFault begun = BeginWriting(handle);
    if (begun != TStoreFault::None)
        return begun;
    if (!work(handle) || !Execute(handle, {QStringLiteral("COMMIT")})) {
        Execute(handle, {QStringLiteral("ROLLBACK")});
        return TStoreFault::Unwritable;
    }
    return database->StillAtItsPath() ? TStoreFault::None : TStoreFault::Removed;
}

// Reading takes no lock until it reads, and never the write lock. While the store is not open to
// be written, each reading has a connection of its own that writes nothing, so that it reads
// what is at the path then.
bool TProgressStore::Read(const std::function<bool(QSqlDatabase &)> &work) const {
    if (!readable)
        return false;
    std::unique_ptr<TStoreConnection> reading;
    if (!database && !(reading = OpenUnchanged(connectionName + QStringLiteral("-read"), path)))
        return false;
    QSqlDatabase handle = (database ? database : reading)->Database();
    if (!Execute(handle, {QStringLiteral("BEGIN")}))
        return false;
    const bool read = work(handle);
    Execute(handle, {QStringLiteral("COMMIT")});
    return read;
}

// Filtered here, not by the index on "due": a card made anew may be due by another time than
// the one stored. A learner's cards are a few hundred.
std::vector<TItemCard> TProgressStore::DueCards(TMilliseconds now) const {
    std::vector<TItemCard> due = Cards();
    due.erase(std::remove_if(due.begin(), due.end(),
                             [now](const TItemCard &card) { return card.Card.Due > now; }),
              due.end());
    std::stable_sort(due.begin(), due.end(), [](const TItemCard &one, const TItemCard &other) {
        return one.Card.Due < other.Card.Due;
    });
    return due;
}

std::optional<std::int64_t> TProgressStore::LastAnswer() const {
    std::optional<std::int64_t> last;
    Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM review")) || !query.next())
            return false;
        last = query.value(0).toLongLong();
        return true;
    });
    return last;
}

std::vector<TItemCard> TProgressStore::Cards() const {
    std::vector<TItemCard> cards;
    Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        return query.exec(QStringLiteral("SELECT kind, CAST(item AS BLOB), ") + CardColumns +
                          QStringLiteral(" FROM card ORDER BY kind, item")) &&
               StoredCards(handle, query, cards);
    });
    return cards;
}

std::optional<TMergeOutcome> TProgressStore::AddAnswers(const std::vector<TReviewRecord> &answers) {
    TMergeOutcome outcome;
    const bool merged = Write([&](QSqlDatabase &handle) {
        std::map<TAnswerKey, std::int64_t> held;
        if (!HeldAnswers(handle, held))
            return false;
        std::set<std::pair<std::int32_t, std::string>> touched;
        TStatements statements(handle);
        for (const TReviewRecord &review : answers) {
            std::int64_t &alike = held[KeyOf(review.Answer)];
            if (alike > 0) {
                --alike;
                continue;
            }
            if (!AddReview(statements, review.Answer, review.Rating))
                return false;
            ++outcome.Added;
            touched.insert({review.Answer.Kind, review.Answer.Item});
        }
        for (const auto &[kind, item] : touched) {
            TCard before;
            if (!ReadCard(statements, kind, item, before))
                return false;
            const TCard after = ReplayedCard(handle, kind, item, TReplayOrder::Given);
            if (!SaveCard(statements, {kind, item, {}, false, 0, 0}, after))
                return false;
            outcome.CardsChanged += SameCard(before, after) ? 0 : 1;
        }
        TParameterHistory history;
        return touched.empty() || (ReadParameterHistory(handle, history) &&
                                   RemakeStudyTallies(handle, InForce(history)));
    });
    if (!merged)
        return std::nullopt;
    return outcome;
}

std::optional<std::vector<TReviewRecord>> TProgressStore::Reviews() const {
    std::vector<TReviewRecord> reviews;
    const bool read = Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral(
                "SELECT answered_at, kind, CAST(item AS BLOB), CAST(given AS BLOB), took_ms, "
                "rating, correct FROM review ORDER BY id")))
            return false;
        while (query.next())
            reviews.push_back({{query.value(1).toInt(), Text(query.value(2)), Text(query.value(3)),
                                query.value(6).toInt() != 0, query.value(0).toLongLong(),
                                query.value(4).toLongLong()},
                               StoredRating(query, 5)});
        return true;
    });
    if (!read)
        return std::nullopt;
    return reviews;
}

std::optional<TStudyHistory> TProgressStore::StudyHistory(const QTimeZone &zone) const {
    TStudyHistory history;
    if (!Read([&](QSqlDatabase &handle) {
            TParameterHistory parameters;
            return ReadParameterHistory(handle, parameters) &&
                   ReadStudyHistory(handle, zone, InForce(parameters), history);
        }))
        return std::nullopt;
    return history;
}

std::optional<std::vector<TItemCard>> TProgressStore::CardsChangedSince(TMilliseconds then) const {
    std::vector<TItemCard> cards;
    if (!Read([&](QSqlDatabase &handle) {
            TParameterHistory parameters;
            return ReadParameterHistory(handle, parameters) &&
                   ReadCardsChangedSince(handle, then, InForce(parameters), cards);
        }))
        return std::nullopt;
    return cards;
}

// Counted on the index by kind, which holds no verdict; the wrong answers, a learner's fewer, on
// the table itself ("+kind" keeps SQLite from fetching each row through the index).
std::vector<TAnswerTally> TProgressStore::AnswerTallies() const {
    std::vector<TAnswerTally> tallies;
    Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT kind, COUNT(*) FROM review GROUP BY kind")))
            return false;
        while (query.next())
            tallies.push_back(
                {query.value(0).toInt(), query.value(1).toLongLong(), query.value(1).toLongLong()});
        if (!query.exec(QStringLiteral(
                "SELECT kind, COUNT(*) FROM review WHERE correct = 0 GROUP BY +kind")))
            return false;
        while (query.next())
            for (TAnswerTally &tally : tallies)
                if (tally.Kind == query.value(0).toInt())
                    tally.Right -= query.value(1).toLongLong();
        return true;
    });
    return tallies;
}

std::vector<TAnsweredAt> TProgressStore::AnswersSince(TMilliseconds from) const {
    std::vector<TAnsweredAt> answers;
    Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        query.prepare(
            QStringLiteral("SELECT answered_at, correct FROM review WHERE answered_at >= :from"));
        query.bindValue(QStringLiteral(":from"), qint64(from));
        if (!query.exec())
            return false;
        while (query.next())
            answers.push_back({query.value(0).toLongLong(), query.value(1).toInt() != 0});
        return true;
    });
    return answers;
}

std::optional<TLaterAnswers> TProgressStore::AnswersAfter(std::int64_t number) const {
    TLaterAnswers later{number, {}};
    const bool read = Read([&](QSqlDatabase &handle) {
        QSqlQuery query(handle);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT id, kind, CAST(item AS BLOB), correct, answered_at "
                                     "FROM review WHERE id > :number ORDER BY id"));
        query.bindValue(QStringLiteral(":number"), qint64(number));
        if (!query.exec())
            return false;
        while (query.next()) {
            later.Last = query.value(0).toLongLong();
            later.Answers.push_back({{query.value(1).toInt(), Text(query.value(2)), std::string(),
                                      query.value(3).toInt() != 0, query.value(4).toLongLong(), 0},
                                     TCard()});
        }
        TStatements statements(handle);
        for (TRecordedAnswer &answer : later.Answers)
            if (!ReadCard(statements, answer.Answer.Kind, answer.Answer.Item, answer.Card))
                return false;
        return true;
    });
    if (!read)
        return std::nullopt;
    return later;
}
