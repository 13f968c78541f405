// Fits the 21 parameters of the FSRS-6 scheduler to one learner's answers, as the optimiser of
// fsrs-rs 6.5 does, and measures how well a parameter set predicts them (log loss and RMSE over
// bins). Plain C++: the caller reads the answers and keeps or shows the result.
#pragma once

#include "fsrs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The parameters in the reference's single precision.
using TFsrsParameters = std::array<float, 21>;

// The scheduler's defaults, in single precision.
inline constexpr TFsrsParameters DefaultFsrsParameters = [] {
    TFsrsParameters parameters{};
    for (std::size_t index = 0; index < parameters.size(); ++index)
        parameters[index] = static_cast<float>(DefaultSchedulerParameters[index]);
    return parameters;
}();

// One answer to an item.
struct TFitAnswer {
    TMilliseconds AnsweredAt = 0;
    TRating Rating = TRating::Again;
};

// Every answer to one item (one kind, one commune or canton), in any order.
using TAnswerHistory = std::vector<TFitAnswer>;

// A review as the optimiser sees it: its rating and the whole UTC calendar days since the
// item's previous answer (0 for the first).
struct TFitReview {
    std::uint32_t Rating = 0;
    std::uint32_t DeltaDays = 0;
    bool operator==(const TFitReview &other) const {
        return Rating == other.Rating && DeltaDays == other.DeltaDays;
    }
};

// One prediction to learn from: a review on a later day than the item's previous answer, after
// every answer to that item before it.
struct TFitItem {
    std::vector<TFitReview> Reviews; // the earlier answers, then the review predicted
    bool operator==(const TFitItem &other) const { return Reviews == other.Reviews; }
};

struct TFitMetrics {
    double LogLoss = 0;
    double RmseBins = 0;
};

enum class TFitOutcome {
    Fitted,                 // every parameter fitted
    InitialStabilitiesOnly, // fewer than 64 items: only the first four, the rest the defaults
    TooFewItems,            // fewer than 8 items (or no first answers to start from): the defaults
};

struct TFitResult {
    TFitOutcome Outcome = TFitOutcome::TooFewItems;
    TFsrsParameters Parameters = DefaultFsrsParameters;
    std::size_t Answers = 0;       // answers read
    std::size_t Items = 0;         // items built from them
    std::size_t MeasuredItems = 0; // items left for the figures once outliers are set aside
    // Both on the same items; none when no item is left to measure.
    std::optional<TFitMetrics> DefaultMetrics;
    std::optional<TFitMetrics> FittedMetrics;
};

// The items of the histories, ordered by when the review predicted was given. Answers of no
// rating from Again to Easy are left out.
std::vector<TFitItem> FitItems(const std::vector<TAnswerHistory> &histories);

// The items the figures are measured on: those whose first long-term review is not an outlier
// among the learner's first reviews, in the reference's order.
std::vector<TFitItem> MeasuredItems(const std::vector<TFitItem> &items);

// How well the parameters predict the measured items; none for no items.
std::optional<TFitMetrics> Evaluate(const std::vector<TFitItem> &measured,
                                    const TFsrsParameters &parameters);

// The parameters fitted to the items (in the order FitItems gives), and how far the fit went.
TFsrsParameters FitParameters(const std::vector<TFitItem> &items, TFitOutcome &outcome);

// Everything at once: items, fit, and the figures of the defaults and of the fit.
TFitResult FitToAnswers(const std::vector<TAnswerHistory> &histories);

// The parameters within the published ranges, as the reference schedules with them.
TFsrsParameters WithinRanges(TFsrsParameters parameters);

// The parameters in the scheduler's double precision, and back in the reference's single one.
TSchedulerParameters SchedulerParametersOf(const TFsrsParameters &parameters);
TFsrsParameters FsrsParametersOf(const TSchedulerParameters &parameters);

// A fit weighed against the parameters in use, both measured on the same items.
struct TFitComparison {
    TFitResult Fit;
    std::optional<TFitMetrics> CurrentMetrics;
    // The fit is better only when its RMSE (bins) is lower.
    bool FitIsBetter() const;
};

TFitComparison FitAgainst(const std::vector<TAnswerHistory> &histories,
                          const TFsrsParameters &current);
