// Times the fit of the scheduler's parameters to 5,000 answers on one thread: a simulated learner
// of 400 items, a few new ones a day, answering what is due as the quiz schedules it, right as
// often as a memory 30 % weaker than the defaults recalls. Prints the median, the quickest and
// the slowest of the runs.
#include "fsrsfit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;

struct TSimulatedItem {
    TCard Card;
    TAnswerHistory Answers;
};

std::vector<TAnswerHistory> SimulatedLearner(std::size_t answers)
{
    constexpr std::size_t Items = 400;
    constexpr int NewPerDay = 20;
    std::mt19937 random(5000);
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<TSimulatedItem> items;
    std::size_t given = 0;
    const TMilliseconds start = 1767571200000; // 2026-01-05 00:00 UTC
    for (int day = 0; given < answers; ++day) {
        TMilliseconds now = start + day * Day + 9 * 60 * Minute;
        int fresh = 0;
        while (given < answers) {
            auto due =
                std::min_element(items.begin(), items.end(), [](const auto &a, const auto &b) {
                    return a.Card.Due < b.Card.Due;
                });
            if (due != items.end() && due->Card.Due <= now + 15 * Minute) {
                now = std::max(now, due->Card.Due);
            } else if (fresh < NewPerDay && items.size() < Items) {
                items.push_back({});
                due = items.end() - 1;
                ++fresh;
            } else {
                break;
            }
            const double recall = due->Card.State == TCardState::New
                                      ? 0.45
                                      : std::pow(Retrievability(due->Card, now), 1.3);
            const TRating rating = RatingOf(chance(random) < recall);
            due->Answers.push_back({now, rating});
            due->Card = ReviewCard(due->Card, rating, now);
            ++given;
            now += 15 * 1000;
        }
    }
    std::vector<TAnswerHistory> histories;
    for (const TSimulatedItem &item : items)
        histories.push_back(item.Answers);
    return histories;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 31;
    if (runs < 1) {
        std::fprintf(stderr, "usage: bench_fsrsfit [RUNS]\n");
        return EXIT_FAILURE;
    }
    const std::vector<TAnswerHistory> histories = SimulatedLearner(5000);
    std::vector<double> milliseconds;
    TFitResult result;
    for (int run = 0; run < runs; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        result = FitToAnswers(histories);
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("fit of %zu answers (%zu items, %s): median %.1f ms, min %.1f ms, max %.1f ms "
                "over %d runs\n",
                result.Answers, result.Items,
                result.Outcome == TFitOutcome::Fitted ? "all parameters fitted" : "not fitted",
                milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back(),
                runs);
    if (result.DefaultMetrics && result.FittedMetrics)
        std::printf("log loss %.4f -> %.4f, RMSE (bins) %.4f -> %.4f\n",
                    result.DefaultMetrics->LogLoss, result.FittedMetrics->LogLoss,
                    result.DefaultMetrics->RmseBins, result.FittedMetrics->RmseBins);
    return EXIT_SUCCESS;
}
