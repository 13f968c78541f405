// A store as a year of practice leaves it, for the benchmarks that read or write one.
#include "samplestore.h"

#include "progressstore.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "townships.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "sample store: %s\n", message);
    std::exit(EXIT_FAILURE);
}

} // namespace

// Every item of the first five kinds, 412 in all: the communes in four, the cantons in one.
std::vector<TSampleItem> SampleItems()
{
    TCantonNames cantons;
    TTownships communes;
    LoadTownships(cantons, communes);
    std::vector<TSampleItem> items;
    for (int kind = 1; kind <= MapQuiz; ++kind) {
        if (RulesOf(kind).AskedFrom == TAskedFrom::Cantons)
            for (const std::string &canton : cantons)
                items.push_back({kind, canton});
        else
            for (const TTownship &commune : communes)
                items.push_back({kind, commune.Name});
    }
    return items;
}

void WriteSampleStore(int answers, bool recording)
{
    TProgressStore store;
    if (!store.OpenOrCreate() || !store.SetRecording(recording))
        Fail("cannot make the store");
    store.Close();
    const std::vector<TSampleItem> items = SampleItems();
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    QRandomGenerator random(17);
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        database.setDatabaseName(TProgressStore::DefaultPath());
        if (!database.open())
            Fail("cannot open the store");
        QSqlQuery query(database);
        query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO review(answered_at, kind, item, given, correct, "
                                     "rating, took_ms) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int answer = 0; answer < answers; ++answer) {
            const TSampleItem &item = items[static_cast<std::size_t>(answer) % items.size()];
            const bool correct = random.bounded(100) < 80;
            query.addBindValue(qint64(now - random.bounded(qint64(365 * Day))));
            query.addBindValue(item.Kind);
            query.addBindValue(QString::fromStdString(item.Name));
            query.addBindValue(QString::fromStdString(item.Name));
            query.addBindValue(correct ? 1 : 0);
            query.addBindValue(correct ? 3 : 1);
            query.addBindValue(2500);
            if (!query.exec())
                Fail("cannot write an answer");
        }
        query.prepare(QStringLiteral("INSERT INTO card VALUES (?, ?, 2, 0, ?, 5, ?, ?, 240, 12)"));
        for (const TSampleItem &item : items) {
            const double stability = 0.5 + random.bounded(60.0);
            const TMilliseconds last = now - random.bounded(qint64(30 * Day));
            query.addBindValue(item.Kind);
            query.addBindValue(QString::fromStdString(item.Name));
            query.addBindValue(stability);
            query.addBindValue(qint64(last + static_cast<TMilliseconds>(stability * Day)));
            query.addBindValue(qint64(last));
            if (!query.exec())
                Fail("cannot write a card");
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
