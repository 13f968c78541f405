// Writes a learner's year into the store of the data folder ($XDG_DATA_HOME), for the
// screenshots: answers on most days of the last 365 and on each of the last eight, through the store and its scheduler as
// the quiz records them, of the communes of the data file in the current folder. Most of the
// communes are asked in the canton quiz and the map quiz, a few cantons in the coat-of-arms
// quiz; the rest stay never asked. Fails if a store is there already.
#include "progressstore.h"
#include "townships.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;
constexpr int Days = 365;
constexpr int LastDaysInARow = 8;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "valdora_sample_store: %s\n", message);
    std::exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TCantonNames cantons;
    TTownships communes;
    LoadTownships(cantons, communes);
    TProgressStore store;
    if (store.Exists())
        Fail("a store is there already");
    if (!store.OpenOrCreate() || !store.SetRecording(true))
        Fail("cannot make the store");
    QRandomGenerator random(26);
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    for (int day = Days - 1; day >= 0; --day) {
        if (random.bounded(5) == 0 && day >= LastDaysInARow)
            continue; // a day off
        TMilliseconds at = now - day * Day - 2 * 60 * 60 * 1000;
        const int answers = 10 + random.bounded(40);
        for (int answer = 0; answer < answers; ++answer, at += 20 * 1000) {
            const int pick = random.bounded(10);
            const std::int32_t kind = pick < 6 ? 1 : pick < 9 ? 5 : 4;
            const std::string item =
                kind == 4
                    ? cantons[static_cast<std::size_t>(random.bounded(CantonCount / 2))]
                    : communes[static_cast<std::size_t>(
                                   random.bounded(static_cast<int>(communes.size()) * 3 / 4))]
                          .Name;
            // Better with the days, as practice makes it.
            const bool correct = random.bounded(100) < 55 + 40 * (Days - day) / Days;
            if (!store.Record({kind, item, correct ? item : std::string(), correct, at, 3000}))
                Fail("cannot record an answer");
        }
    }
    return EXIT_SUCCESS;
}
