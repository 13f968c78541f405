// What the calendar, the streaks and the week's change of what is known read from the store:
// tallies kept by SQLite's triggers, or, in a store that has none yet and is only read, the same
// figures from every answer.
#include "studyhistory.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <functional>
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
                   "answered_at INTEGER NOT NULL)")};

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
                .arg(AnswerQuarter)};
}

// The tallies as kept, and as figured from the answers: the same columns either way.
const QString KeptKinds = QStringLiteral("SELECT kind, answers, correct FROM answer_kind");
const QString KeptQuarters =
    QStringLiteral("SELECT quarter, answers, correct FROM answer_quarter ORDER BY quarter");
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
Replay(QSqlQuery &query,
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
        card = ReviewCard(card, StoredRating(query, 2), answeredAt);
    }
    return cards;
}

bool ReplayLongSpells(QSqlDatabase &database, std::vector<TDueSpell> &spells) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT kind, CAST(item AS BLOB), rating, correct, answered_at "
                                   "FROM review ORDER BY kind, item, answered_at, id")))
        return false;
    Replay(query, [&spells](const TCard &before, TMilliseconds answeredAt) {
        if (before.State != TCardState::New && answeredAt - before.Due >= LongSpell)
            spells.push_back({before.Due, answeredAt});
    });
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

bool MakeStudyTallies(QSqlDatabase &database) {
    QSqlQuery query(database);
    for (const QString &table : TallyTables)
        if (!query.exec(table))
            return false;
    std::vector<TDueSpell> spells;
    if (!query.exec(QStringLiteral("INSERT INTO answer_kind ") + FiguredKinds()) ||
        !query.exec(QStringLiteral("INSERT INTO answer_quarter ") + FiguredQuarters()) ||
        !ReplayLongSpells(database, spells))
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

bool RemakeStudyTallies(QSqlDatabase &database) {
    QSqlQuery query(database);
    for (const char *made : {"TRIGGER IF EXISTS review_tallied",
                             "TRIGGER IF EXISTS review_untallied", "TABLE IF EXISTS answer_kind",
                             "TABLE IF EXISTS answer_quarter", "TABLE IF EXISTS due_spell"})
        if (!query.exec(QStringLiteral("DROP ") + QLatin1String(made)))
            return false;
    return MakeStudyTallies(database);
}

bool ReadStudyHistory(QSqlDatabase &database, TStudyHistory &history) {
    const bool kept = KeepsStudyTallies(database);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const bool tallied =
        ReadTallies(query, kept ? KeptKinds : FiguredKinds(),
                    [&](std::int64_t kind, std::int64_t answers, std::int64_t right) {
                        history.Tallies.push_back({std::int32_t(kind), answers, right});
                    }) &&
        ReadTallies(query, kept ? KeptQuarters : FiguredQuarters(),
                    [&](std::int64_t quarter, std::int64_t answers, std::int64_t right) {
                        const TMilliseconds start = quarter * AnswerQuarter;
                        history.Answers.push_back({start, true, std::int32_t(right)});
                        history.Answers.push_back({start, false, std::int32_t(answers - right)});
                    });
    if (!tallied)
        return false;
    if (!kept)
        return ReplayLongSpells(database, history.LongSpells);
    if (!query.exec(QStringLiteral("SELECT due, answered_at FROM due_spell")))
        return false;
    while (query.next())
        history.LongSpells.push_back({query.value(0).toLongLong(), query.value(1).toLongLong()});
    return true;
}

bool ReadCardsChangedSince(QSqlDatabase &database, TMilliseconds then,
                           std::vector<TItemCard> &cards) {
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
    for (TItemCard &replayed : Replay(query, [](const TCard &, TMilliseconds) {})) {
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
