// Progress probe: writes a store of 100,000 answers over 412 cards into a data folder of its
// own, starts the quiz's windows in the run folder, then times "Fortschrëtt" to the end of the
// progress window's first paint, and each switch of the map's layer to the end of the map's
// paint that shows it. Prints "first_ms=<ms> switch_ms=<ms>,<ms>,...".
#include "paintpasses.h"
#include "progressstore.h"
#include "quizkinds.h"
#include "quizrules.h"
#include "startup.h"
#include "tarvo1.h"
#include "townships.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Answers = 100000;
constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "bench_progress: %s\n", message);
    std::exit(EXIT_FAILURE);
}

struct TItem {
    int Kind;
    std::string Name;
};

// Every item of the first five kinds, 412 in all: the communes in four, the cantons in one.
std::vector<TItem> AllItems()
{
    TCantonNames cantons;
    TTownships communes;
    LoadTownships(cantons, communes);
    std::vector<TItem> items;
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

// A year of answers spread evenly, each item's card as a year of reviews would leave it.
void WriteStore()
{
    TProgressStore store;
    if (!store.OpenOrCreate())
        Fail("cannot make the store");
    store.Close();
    const std::vector<TItem> items = AllItems();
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
        for (int answer = 0; answer < Answers; ++answer) {
            const TItem &item = items[static_cast<std::size_t>(answer) % items.size()];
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
        for (const TItem &item : items) {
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

double PaintAfter(TPaintPasses &passes, const std::function<void()> &action)
{
    const std::size_t done = passes.Count();
    const double start = passes.Now();
    action();
    if (!passes.WaitFor(done + 1))
        Fail("no paint");
    return passes.End(done) - start;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    WriteStore();
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        Fail("the main window is not active");
    QTest::qWait(50); // the command looks at the folder once the event loop runs
    const TLearnCommands commands = fTarvo1->Commands();
    if (!commands.Progress->isEnabled())
        Fail("the progress command is disabled");

    TPaintPasses progress(QStringLiteral("fProgress"));
    const double first = PaintAfter(progress, [&] { commands.Progress->trigger(); });

    TPaintPasses map(QStringLiteral("fMap"));
    PaintAfter(map, [&] { commands.Map->trigger(); });
    auto *layers = fTarvo1->findChild<QComboBox *>(QStringLiteral("cobMapLayer"));
    if (!layers || layers->count() < 2)
        Fail("the map offers no layer of what is remembered");
    std::string switches;
    for (int round = 0; round < 2; ++round) {
        for (int entry = 1; entry <= layers->count(); ++entry) {
            const int layer = entry % layers->count(); // each kind, then back to the cantons
            const double took = PaintAfter(map, [&] {
                layers->setCurrentIndex(layer);
                emit layers->activated(layer);
            });
            switches += (switches.empty() ? "" : ",") + std::to_string(took).substr(0, 6);
        }
    }
    std::printf("first_ms=%.3f switch_ms=%s\n", first, switches.c_str());
    DestroyWindows();
    return EXIT_SUCCESS;
}
