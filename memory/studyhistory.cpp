// What the calendar, the streaks and the week's change of what is known read from the store:
// tallies kept by SQLite's triggers, or, in a store that has none yet and is only read, the same
// figures from every answer.
#include "studyhistory.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Its triggers' names tell whether a store keeps the tallies: made with them, in one transaction.
const QString TalliedTrigger = QStringLiteral("review_tallied");

const std::vector<QString> TallyTables = {
    QStringLiteral("CREATE TABLE answer_kind(kind INTEGER PRIMARY KEY, answers INTEGER NOT NULL, "
                   "correct INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE answer_quarter(quarter INTEGER PRIMARY KEY, answers INTEGER NOT "
                   "NULL, correct INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE due_spell(review INTEGER PRIMARY KEY, due INTEGER NOT NULL, "
                   "answered_at INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE card_before(kind INTEGER NOT NULL, item TEXT NOT NULL, until "
                   "INTEGER NOT NULL, state INTEGER NOT NULL, step INTEGER NOT NULL, stability "
                   "REAL NOT NULL, difficulty REAL NOT NULL, due INTEGER NOT NULL, last_review "
                   "INTEGER NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL, PRIMARY "
                   "KEY(kind, item, until)) WITHOUT ROWID")};

// How far back an item's earlier cards are kept: the week the change of what is known looks
// back over, and a day to spare.
constexpr TMilliseconds CardsKept = KnownChangeSpan + 24LL * 60 * 60 * 1000;

// An answer is tallied as it is stored, its card not yet updated: the card's due time then
// opens the spell the answer closes. An answer taken away is taken off again.
std::vector<QString> TallyTriggers() {
    return {QStringLiteral(
                "CREATE TRIGGER %1 AFTER INSERT ON review BEGIN "
                "INSERT INTO answer_kind(kind, answers, correct) VALUES (new.kind, 1, "
                "new.correct <> 0) ON CONFLICT(kind) DO UPDATE SET answers = answers + 1, "
                "correct = correct + excluded.correct; "
                "INSERT INTO answer_quarter(quarter, answers, correct) VALUES (new.answered_at / "
                "%2, 1, new.correct <> 0) ON CONFLICT(quarter) DO UPDATE SET answers = answers + "
                "1, correct = correct + excluded.correct; "
                "INSERT INTO due_spell(review, due, answered_at) SELECT new.id, due, "
                "new.answered_at FROM card WHERE kind = new.kind AND item = new.item AND state "
                "<> 0 AND new.answered_at - due >= %3; END")
                .arg(TalliedTrigger)
                .arg(AnswerQuarter)
                .arg(LongSpell),
            QStringLiteral(
                "CREATE TRIGGER review_untallied AFTER DELETE ON review BEGIN "
                "UPDATE answer_kind SET answers = answers - 1, correct = correct - (old.correct "
                "<> 0) WHERE kind = old.kind; "
                "UPDATE answer_quarter SET answers = answers - 1, correct = correct - "
                "(old.correct <> 0) WHERE quarter = old.answered_at / %1; "
                "DELETE FROM due_spell WHERE review = old.id; END")
                .arg(AnswerQuarter),
            // Each card an answer replaces is kept until the answer's time, for as long as the
            // week's change needs it; of answers at the same moment, the first one's. (The
            // statement that saves the card would decide what a conflict in here does.)
            QStringLiteral(
                "CREATE TRIGGER card_replaced AFTER UPDATE ON card BEGIN "
                "INSERT INTO card_before SELECT old.kind, old.item, new.last_review, old.state, "
                "old.step, old.stability, old.difficulty, old.due, old.last_review, old.reps, "
                "old.lapses WHERE NOT EXISTS (SELECT 1 FROM card_before WHERE kind = old.kind AND "
                "item = old.item AND until = new.last_review); "
                "DELETE FROM card_before WHERE kind = old.kind AND item = old.item AND until < "
                "new.last_review - %1; END")
                .arg(CardsKept)};
}

// The tallies as kept, and as figured from the answers: the same columns either way.
const QString KeptKinds = QStringLiteral("SELECT kind, answers, correct FROM answer_kind");
QString FiguredKinds() {
    return QStringLiteral("SELECT kind, COUNT(*), SUM(correct <> 0) FROM review GROUP BY kind");
}
QString FiguredQuarters() {
    return QStringLiteral("SELECT answered_at / %1, COUNT(*), SUM(correct <> 0) FROM review "
                          "GROUP BY 1 ORDER BY 1")
        .arg(AnswerQuarter);
}

std::string Name(const QVariant &bytes) {
    const QByteArray value = bytes.toByteArray();
    return std::string(value.constData(), std::size_t(value.size()));
}

std::pair<std::int32_t, std::string_view> KeyOf(const TItemCard &item) {
    return {item.Kind, item.Item};
}

// Replays the answers the query gives (kind, item as bytes, rating, correct, answered at), item
// by item and each item's in their order, those at times no clock gives left out, telling each
// with the card it found; gives the cards made.
std::vector<TItemCard>
Replay(QSqlQuery &query, const TParametersAt &parametersAt,
       const std::function<void(const TCard &before, TMilliseconds answeredAt)> &answered) {
    std::vector<TItemCard> cards;
    while (query.next()) {
        const std::int32_t kind = query.value(0).toInt();
        std::string item = Name(query.value(1));
        if (cards.empty() || cards.back().Kind != kind || cards.back().Item != item)
            cards.push_back({kind, std::move(item), TCard()});
        TCard &card = cards.back().Card;
        const TMilliseconds answeredAt = query.value(4).toLongLong();
        if (!IsClockTime(answeredAt))
            continue;
        answered(card, answeredAt);
        card = ReviewCard(card, StoredRating(query, 2), answeredAt, parametersAt(answeredAt));
    }
    return cards;
}

// A card an answer replaced, kept until the answer's time.
struct TCardBefore {
    std::int32_t Kind;
    std::string Item;
    TMilliseconds Until;
    TCard Card;
};

// The long spells of every item's answers, and, when asked for, the cards replaced within the
// time kept before each item's last answer.
bool ReplayAll(QSqlDatabase &database, const TParametersAt &parametersAt,
               std::vector<TDueSpell> &spells, std::vector<TCardBefore> *replaced) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT kind, CAST(item AS BLOB), rating, correct, answered_at "
                                   "FROM review ORDER BY kind, item, answered_at, id")))
        return false;
    std::vector<TCardBefore> all;
    const std::vector<TItemCard> cards =
        Replay(query, parametersAt, [&](const TCard &before, TMilliseconds answeredAt) {
            if (before.State != TCardState::New && answeredAt - before.Due >= LongSpell)
                spells.push_back({before.Due, answeredAt});
            if (replaced && before.State != TCardState::New)
                all.push_back({query.value(0).toInt(), Name(query.value(1)), answeredAt, before});
        });
    if (!replaced)
        return true;
    for (TCardBefore &card : all) {
        const auto last = std::lower_bound(
            cards.begin(), cards.end(), std::pair(card.Kind, std::string_view(card.Item)),
            [](const TItemCard &a, const auto &b) { return KeyOf(a) < b; });
        if (card.Until >= last->Card.LastReview - CardsKept)
            replaced->push_back(std::move(card));
    }
    return true;
}

bool KeepReplacedCards(QSqlQuery &query, const std::vector<TCardBefore> &replaced) {
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO card_before VALUES (:kind, "
                                 "CAST(:item AS TEXT), :until, :state, :step, :stability, "
                                 ":difficulty, :due, :last_review, :reps, :lapses)"));
    for (const TCardBefore &before : replaced) {
        query.bindValue(QStringLiteral(":kind"), before.Kind);
        query.bindValue(QStringLiteral(":item"),
                        QByteArray(before.Item.data(), qsizetype(before.Item.size())));
        query.bindValue(QStringLiteral(":until"), qint64(before.Until));
        query.bindValue(QStringLiteral(":state"), int(before.Card.State));
        query.bindValue(QStringLiteral(":step"), before.Card.Step);
        query.bindValue(QStringLiteral(":stability"), before.Card.Stability);
        query.bindValue(QStringLiteral(":difficulty"), before.Card.Difficulty);
        query.bindValue(QStringLiteral(":due"), qint64(before.Card.Due));
        query.bindValue(QStringLiteral(":last_review"), qint64(before.Card.LastReview));
        query.bindValue(QStringLiteral(":reps"), before.Card.Reps);
        query.bindValue(QStringLiteral(":lapses"), before.Card.Lapses);
        if (!query.exec())
            return false;
    }
    return true;
}

bool ReadTallies(
    QSqlQuery &query, const QString &select,
    const std::function<void(std::int64_t key, std::int64_t answers, std::int64_t right)> &tally) {
    if (!query.exec(select))
        return false;
    while (query.next())
        if (query.value(1).toLongLong() > 0)
            tally(query.value(0).toLongLong(), query.value(1).toLongLong(),
                  query.value(2).toLongLong());
    return true;
}

} // namespace

TRating StoredRating(const QSqlQuery &query, int column) {
    const QVariant rating = query.value(column);
    const qint64 number = rating.toLongLong();
    return rating.typeId() == QMetaType::LongLong && number >= 1 && number <= 4
               ? static_cast<TRating>(number)
               : RatingOf(query.value(column + 1).toInt() != 0);
}

bool KeepsStudyTallies(QSqlDatabase &database) {
    QSqlQuery query(database);
    query.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = :name"));
    query.bindValue(QStringLiteral(":name"), TalliedTrigger);
    return query.exec() && query.next();
}

bool MakeStudyTallies(QSqlDatabase &database, const TParametersAt &parametersAt) {
    QSqlQuery query(database);
    for (const QString &table : TallyTables)
        if (!query.exec(table))
            return false;
    std::vector<TDueSpell> spells;
    std::vector<TCardBefore> replaced;
    if (!query.exec(QStringLiteral("INSERT INTO answer_kind ") + FiguredKinds()) ||
        !query.exec(QStringLiteral("INSERT INTO answer_quarter ") + FiguredQuarters()) ||
        !ReplayAll(database, parametersAt, spells, &replaced) ||
        !KeepReplacedCards(query, replaced))
        return false;
    // Numbered apart from the answers': only answers stored from now on need theirs, to be
    // taken off with them.
    query.prepare(QStringLiteral("INSERT INTO due_spell(review, due, answered_at) VALUES "
                                 "(-:number, :due, :answered_at)"));
    for (std::size_t spell = 0; spell < spells.size(); ++spell) {
        query.bindValue(QStringLiteral(":number"), qint64(spell + 1));
        query.bindValue(QStringLiteral(":due"), qint64(spells[spell].Due));
        query.bindValue(QStringLiteral(":answered_at"), qint64(spells[spell].Answered));
        if (!query.exec())
            return false;
    }
    for (const QString &trigger : TallyTriggers())
        if (!query.exec(trigger))
            return false;
    return true;
}

bool RemakeStudyTallies(QSqlDatabase &database, const TParametersAt &parametersAt) {
    QSqlQuery query(database);
    for (const char *made :
         {"TRIGGER IF EXISTS review_tallied", "TRIGGER IF EXISTS review_untallied",
          "TRIGGER IF EXISTS card_replaced", "TABLE IF EXISTS answer_kind",
          "TABLE IF EXISTS answer_quarter", "TABLE IF EXISTS due_spell",
          "TABLE IF EXISTS card_before"})
        if (!query.exec(QStringLiteral("DROP ") + QLatin1String(made)))
            return false;
    return MakeStudyTallies(database, parametersAt);
}

namespace {

constexpr TMilliseconds Day = 24LL * 60 * 60 * 1000;

// The first and the last moment of the answers, by the tallies or the answers themselves; none
// while there are none.
std::optional<std::pair<TMilliseconds, TMilliseconds>> AnswersSpan(QSqlQuery &query, bool kept) {
    if (!query.exec(
            kept ? QStringLiteral("SELECT MIN(quarter) * %1, MAX(quarter) * %1 FROM "
                                  "answer_quarter WHERE answers > 0")
                       .arg(AnswerQuarter)
                 : QStringLiteral("SELECT MIN(answered_at), MAX(answered_at) FROM review")) ||
        !query.next() || query.value(0).isNull())
        return std::nullopt;
    return std::pair(query.value(0).toLongLong(), query.value(1).toLongLong());
}

// Placeholders of one length, so that none begins another.
QString Numbered(qsizetype number) {
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

// Summed per local day by SQLite itself, each moment moved by the zone's offset from UTC then:
// a year's tallies come back as a row a day. The offsets from the latest on, as most answers
// are recent.
bool ReadAnswersPerDay(QSqlQuery &query, bool kept, const QTimeZone &zone,
                       std::vector<TAnsweredAt> &answers) {
    const auto span = AnswersSpan(query, kept);
    if (!span)
        return true;
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(span->first, Qt::UTC);
    const QTimeZone::OffsetDataList changes =
        zone.transitions(first, QDateTime::fromMSecsSinceEpoch(span->second, Qt::UTC));
    QString offset = QStringLiteral(":initial");
    if (!changes.isEmpty()) {
        offset = QStringLiteral("CASE");
        for (qsizetype change = changes.size() - 1; change >= 0; --change)
            offset += QStringLiteral(" WHEN at >= :from%1 THEN :offset%1").arg(Numbered(change));
        offset += QStringLiteral(" ELSE :initial END");
    }
    const QString moments =
        kept ? QStringLiteral("SELECT quarter * %1 AS at, answers, correct FROM answer_quarter")
                   .arg(AnswerQuarter)
             : QStringLiteral("SELECT answered_at AS at, 1 AS answers, correct <> 0 AS correct "
                              "FROM review");
    query.prepare(QStringLiteral("SELECT (at + %1) / %2 AS day, SUM(answers), SUM(correct) FROM "
                                 "(%3) GROUP BY day ORDER BY day")
                      .arg(offset)
                      .arg(Day)
                      .arg(moments));
    for (qsizetype change = 0; change < changes.size(); ++change) {
        query.bindValue(QStringLiteral(":from%1").arg(Numbered(change)),
                        changes[change].atUtc.toMSecsSinceEpoch());
        query.bindValue(QStringLiteral(":offset%1").arg(Numbered(change)),
                        qint64(changes[change].offsetFromUtc) * 1000);
    }
    query.bindValue(QStringLiteral(":initial"), qint64(zone.offsetFromUtc(first)) * 1000);
    if (!query.exec())
        return false;
    constexpr qint64 FirstJulianDay = 2440588; // 1 January 1970
    while (query.next()) {
        const qint64 answered = query.value(1).toLongLong();
        if (answered <= 0)
            continue;
        const qint64 right = query.value(2).toLongLong();
        const TMilliseconds start =
            QDate::fromJulianDay(FirstJulianDay + query.value(0).toLongLong())
                .startOfDay(zone)
                .toMSecsSinceEpoch();
        answers.push_back({start, true, std::int32_t(right)});
        answers.push_back({start, false, std::int32_t(answered - right)});
    }
    return true;
}

} // namespace

bool ReadStudyHistory(QSqlDatabase &database, const QTimeZone &zone,
                      const TParametersAt &parametersAt, TStudyHistory &history) {
    const bool kept = KeepsStudyTallies(database);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const bool tallied =
        ReadTallies(query, kept ? KeptKinds : FiguredKinds(),
                    [&](std::int64_t kind, std::int64_t answers, std::int64_t right) {
                        history.Tallies.push_back({std::int32_t(kind), answers, right});
                    }) &&
        ReadAnswersPerDay(query, kept, zone, history.Answers);
    if (!tallied)
        return false;
    if (!kept)
        return ReplayAll(database, parametersAt, history.LongSpells, nullptr);
    if (!query.exec(QStringLiteral("SELECT due, answered_at FROM due_spell")))
        return false;
    while (query.next())
        history.LongSpells.push_back({query.value(0).toLongLong(), query.value(1).toLongLong()});
    return true;
}

namespace {

bool ReplayCardsChangedSince(QSqlDatabase &database, TMilliseconds then,
                             const TParametersAt &parametersAt, std::vector<TItemCard> &cards) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT kind, CAST(item AS BLOB) FROM card WHERE last_review > "
                                 ":then ORDER BY kind, item"));
    query.bindValue(QStringLiteral(":then"), qint64(then));
    if (!query.exec())
        return false;
    while (query.next())
        cards.push_back({query.value(0).toInt(), Name(query.value(1)), TCard()});
    query.prepare(QStringLiteral(
        "SELECT kind, CAST(item AS BLOB), rating, correct, answered_at FROM review WHERE (kind, "
        "item) IN (SELECT kind, item FROM card WHERE last_review > :changed) AND answered_at <= "
        ":then ORDER BY kind, item, answered_at, id"));
    query.bindValue(QStringLiteral(":changed"), qint64(then));
    query.bindValue(QStringLiteral(":then"), qint64(then));
    if (!query.exec())
        return false;
    for (TItemCard &replayed : Replay(query, parametersAt, [](const TCard &, TMilliseconds) {})) {
        const auto place = std::lower_bound(
            cards.begin(), cards.end(), KeyOf(replayed),
            [](const TItemCard &a, const std::pair<std::int32_t, std::string_view> &b) {
                return KeyOf(a) < b;
            });
        if (place != cards.end() && KeyOf(*place) == KeyOf(replayed))
            place->Card = replayed.Card;
    }
    return true;
}

// The cards the answers after the time replaced, as kept.
bool KeptCardsChangedSince(QSqlDatabase &database, TMilliseconds then,
                           std::vector<TItemCard> &cards) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT c.kind, CAST(c.item AS BLOB), b.state, b.step, b.stability, b.difficulty, b.due, "
        "b.last_review, b.reps, b.lapses FROM card c LEFT JOIN card_before b ON b.kind = c.kind "
        "AND b.item = c.item AND b.until = (SELECT MIN(until) FROM card_before WHERE kind = "
        "c.kind AND item = c.item AND until > :after) WHERE c.last_review > :then ORDER BY "
        "c.kind, c.item"));
    query.bindValue(QStringLiteral(":after"), qint64(then));
    query.bindValue(QStringLiteral(":then"), qint64(then));
    if (!query.exec())
        return false;
    while (query.next()) {
        TCard card;
        if (!query.value(2).isNull())
            card = {static_cast<TCardState>(query.value(2).toInt()),
                    query.value(3).toInt(),
                    query.value(4).toDouble(),
                    query.value(5).toDouble(),
                    query.value(6).toLongLong(),
                    query.value(7).toLongLong(),
                    query.value(8).toInt(),
                    query.value(9).toInt()};
        cards.push_back({query.value(0).toInt(), Name(query.value(1)), card});
    }
    return true;
}

} // namespace

// Kept, each card changed since is the one the first answer after the time replaced, or new
// when there is none; else each is replayed from its answers up to the time.
bool ReadCardsChangedSince(QSqlDatabase &database, TMilliseconds then,
                           const TParametersAt &parametersAt, std::vector<TItemCard> &cards) {
    return KeepsStudyTallies(database)
               ? KeptCardsChangedSince(database, then, cards)
               : ReplayCardsChangedSince(database, then, parametersAt, cards);
}
