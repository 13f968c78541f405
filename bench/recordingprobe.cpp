// Recording probe, in a data folder of its own over the data file of the current folder.
//   bench_recording            writes a store of 100,000 answers over 412 cards, then times
//                              recording one answer (its transaction included) and the due
//                              counts of the five kinds, as "Widderhuelen" counts them; prints
//                              "record_ms=<median> record_p90_ms=<ms> due_ms=<median>
//                              due_max_ms=<ms> answers=<n> cards=<n>".
//   bench_recording --store    only writes such a store, recording on, into $XDG_DATA_HOME.
#include "progressstore.h"
#include "samplestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Answers = 100000;
constexpr int Timed = 1001;

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * double(values.size() - 1))];
}

template <typename Work> std::vector<double> Times(int runs, const Work &work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        work(run);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool storeOnly = argc == 2 && std::strcmp(argv[1], "--store") == 0;
    QTemporaryDir home;
    if (!storeOnly)
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication application(argc, argv);
    WriteSampleStore(Answers, true);
    if (storeOnly)
        return EXIT_SUCCESS;

    const std::vector<TSampleItem> items = SampleItems();
    // The names the due counts look up, as the main window's tables give them.
    std::unordered_map<std::string, int> known;
    for (const TSampleItem &item : items)
        known.emplace(item.Name, 0);
    TProgressStore store;
    if (!store.OpenExisting())
        return EXIT_FAILURE;
    // Counted first, while a year's cards are due as they fell.
    std::array<int, 5> due{};
    const std::vector<double> counting = Times(Timed, [&](int) {
        due.fill(0);
        for (const TItemCard &card : store.DueCards(QDateTime::currentMSecsSinceEpoch()))
            if (card.Kind >= 1 && card.Kind <= 5 && known.count(card.Item))
                ++due[static_cast<std::size_t>(card.Kind - 1)];
    });
    const TMilliseconds start = QDateTime::currentMSecsSinceEpoch();
    const std::vector<double> recording = Times(Timed, [&](int run) {
        const TSampleItem &item = items[static_cast<std::size_t>(run * 7) % items.size()];
        if (!store.Record({item.Kind, item.Name, item.Name, run % 5 != 0, start + run, 1800}))
            std::exit(EXIT_FAILURE);
    });
    std::printf("record_ms=%.3f record_p90_ms=%.3f due_ms=%.3f due_max_ms=%.3f answers=%d "
                "cards=%zu due=%d,%d,%d,%d,%d\n",
                Quantile(recording, 0.5), Quantile(recording, 0.9), Quantile(counting, 0.5),
                Quantile(counting, 1.0), Answers + Timed, store.Cards().size(), due[0], due[1],
                due[2], due[3], due[4]);
    return EXIT_SUCCESS;
}
