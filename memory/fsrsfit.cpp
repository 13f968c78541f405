// The optimiser of fsrs-rs 6.5 for FSRS-6, ported: the memory model runs in single precision
// with the reference's order of operations, so that its predictions and figures agree with the
// reference's; the gradients are written out by hand (backpropagation through each review) in
// double precision.
#include "fsrsfit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <utility>

namespace {

// Fits the parameters to a learner's answers and measures how well they predict recall. FitItems
// cuts the histories into items, each a run of reviews whose last one is to be predicted;
// FitParameters drops outliers, estimates the first four parameters directly and, with enough
// items, refines all of them in Train. Train replays each item forward with Step, then backward
// through the recorded steps with StepGradient, and TAdam applies the sums. Evaluate scores
// parameters on MeasuredItems. The order of the items matters throughout, since their weights come
// from their positions, and the fixed seed makes a fit repeatable.
constexpr float MinimumStability = 0.001f;
constexpr float MaximumStability = 36500.0f;
constexpr float MinimumDifficulty = 1.0f;
constexpr float MaximumDifficulty = 10.0f;
constexpr float MaximumInitialStability = 100.0f;

// The reference's minimums: below them it keeps the defaults, or fits the first four only.
constexpr std::size_t ItemsForAnyFit = 8;
// Counted after the outliers are gone: 63 remaining items get new initial stabilities only, 64 can
// get a full fit.
constexpr std::size_t ItemsForFullFit = 64;

// The published training settings.
constexpr int Epochs = 5;
constexpr std::size_t BatchSize = 512;
constexpr std::uint64_t Seed = 2023;
constexpr double LearningRate = 0.04;
// Train skips longer items; Evaluate still scores them.
constexpr std::size_t MaximumReviews = 256;
constexpr double Gamma = 1.0;
// The pull toward the starting parameters: how far each one usually lies from the defaults.
constexpr std::array<float, 21> ParameterSpread = {
    6.43f, 9.66f, 17.58f, 27.85f, 0.57f, 0.28f, 0.6f,  0.12f, 0.39f, 0.18f, 0.33f,
    0.3f,  0.09f, 0.16f,  0.57f,  0.25f, 1.03f, 0.31f, 0.32f, 0.14f, 0.27f};

float Clamp(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

// 1 inside the open range, 0 where a clamp holds the value.
double InsideRange(float value, float low, float high) {
    // A value exactly on a limit counts as held, so no gradient passes through it.
    return value > low && value < high ? 1.0 : 0.0;
}

// The model's values that depend on the parameters only, each rounded as the reference does.
struct TModel {
    // Everything here is derived from the copy of w, decay before factor, which needs it. A model
    // does not follow later changes to the parameters, so Train makes a new one for each batch.
    explicit TModel(const TFsrsParameters &parameters) : w(parameters) {
        decay = -w[20];
        factor = std::exp(std::log(0.9f) / decay) - 1.0f;
        expW8 = std::exp(w[8]);
        easyDifficulty = InitialDifficulty(4);
        failureFloorDivisor = std::exp(w[17] * w[18]);
        // Indexed by the rating itself; place 0 stays unused.
        for (int rating = 1; rating <= 4; ++rating)
            shortTermFactor[rating] = std::exp(w[17] * (static_cast<float>(rating) - 3.0f + w[18]));
    }

    // Not clamped: Step clamps it for a first review, while easyDifficulty keeps the raw value as
    // the target of the pull on the difficulty.
    float InitialDifficulty(int rating) const {
        return w[4] - std::exp(w[5] * static_cast<float>(rating - 1)) + 1.0f;
    }

    // Hands out the base of the power on request, because CurveGradient needs it again. The
    // stability must be above 0.
    float Recall(float days, float stability, float *base = nullptr) const {
        const float curveBase = std::max(days, 0.0f) / stability * factor + 1.0f;
        if (base)
            *base = curveBase;
        return std::pow(curveBase, decay);
    }

    TFsrsParameters w;
    float decay;
    float factor;
    float expW8;
    float easyDifficulty;
    float failureFloorDivisor;
    std::array<float, 5> shortTermFactor{};
};

struct TMemory {
    float Stability = 0;
    float Difficulty = 0;
};

// Records which formula gave the new stability, so that StepGradient differentiates the same one.
enum class TBranch { First, SameDay, Forgotten, ForgottenFloor, Recalled };

// One review's step of the memory model, with what its gradient needs.
struct TStep {
    TMemory Before;
    float LastS = 0;
    float LastD = 0;
    float Days = 0;
    float Base = 0;
    float Recall = 0;
    int Rating = 0;
    // Tells which of the values specific to a formula are valid. ItemLoss reuses its steps without
    // clearing them, so the others can still hold what an earlier item left.
    TBranch Branch = TBranch::First;
    float PowS = 0;      // s^-w9
    float ExpRecall = 0; // exp((1 - r) w10)
    float PowD = 0;      // d^-w12
    float PowS1 = 0;     // (s + 1)^w13
    float ExpLapse = 0;  // exp((1 - r) w14)
    float Forgotten = 0;
    float ShortRaw = 0;
    float ShortValue = 0;
    float NewS = 0; // before its clamp
    float MeanD = 0;
};

// Takes the memory before a review to the memory after it, and leaves in step what the way back
// needs. The unclamped results are stored too, since the gradient depends on whether a clamp took
// hold.
TMemory Step(const TModel &model, TMemory before, const TFitReview &review, std::size_t nth,
             TStep &step) {
    const TFsrsParameters &w = model.w;
    step.Before = before;
    step.Rating = static_cast<int>(review.Rating);
    step.Days = static_cast<float>(review.DeltaDays);
    const float rating = static_cast<float>(review.Rating);
    // A first review has no earlier memory: the stability is one of the first four parameters and
    // the gap plays no part.
    if (nth == 0 && before.Stability == 0.0f) {
        const int first = std::clamp(step.Rating, 1, 4);
        step.Branch = TBranch::First;
        step.NewS = w[static_cast<std::size_t>(first - 1)];
        step.MeanD = model.InitialDifficulty(first);
        return {Clamp(step.NewS, MinimumStability, MaximumStability),
                Clamp(step.MeanD, MinimumDifficulty, MaximumDifficulty)};
    }
    const float s = Clamp(before.Stability, MinimumStability, MaximumStability);
    const float d = Clamp(before.Difficulty, MinimumDifficulty, MaximumDifficulty);
    step.LastS = s;
    step.LastD = d;
    step.Recall = model.Recall(step.Days, s, &step.Base);
    const float r = step.Recall;
    // Tested before the rating, so a failure on the same day is handled here and not as a
    // forgotten review.
    if (step.Days == 0.0f) {
        step.Branch = TBranch::SameDay;
        step.ShortRaw =
            model.shortTermFactor[static_cast<std::size_t>(step.Rating)] * std::pow(s, -w[19]);
        // Hard and better cannot lower the stability: a raw factor of 0.97 becomes 1 for Good but
        // stays 0.97 for Again.
        step.ShortValue = rating >= 2.0f ? std::max(step.ShortRaw, 1.0f) : step.ShortRaw;
        step.NewS = s * step.ShortValue;
    } else if (step.Rating == 1) {
        step.PowD = std::pow(d, -w[12]);
        step.PowS1 = std::pow(s + 1.0f, w[13]);
        step.ExpLapse = std::exp((1.0f - r) * w[14]);
        step.Forgotten = w[11] * step.PowD * (step.PowS1 - 1.0f) * step.ExpLapse;
        const float floor = s / model.failureFloorDivisor;
        // The smaller value is the result, so the floor caps the stability after a failure. The
        // branch must agree with the minimum taken below, or the gradient would go to the wrong
        // parameters.
        step.Branch = floor < step.Forgotten ? TBranch::ForgottenFloor : TBranch::Forgotten;
        step.NewS = std::min(step.Forgotten, floor);
    } else {
        step.Branch = TBranch::Recalled;
        const float hardPenalty = step.Rating == 2 ? w[15] : 1.0f;
        const float easyBonus = step.Rating == 4 ? w[16] : 1.0f;
        step.PowS = std::pow(s, -w[9]);
        step.ExpRecall = std::exp((1.0f - r) * w[10]);
        // At a recall of 1 the bracket is 1 and the stability stays; a lower recall at a right
        // answer makes it grow more.
        step.NewS = s * (model.expW8 * (11.0f - d) * step.PowS * (step.ExpRecall - 1.0f) *
                             hardPenalty * easyBonus +
                         1.0f);
    }
    // The difficulty moves in each branch but the first, on the same day too. Good gives a change
    // of 0 and leaves only the pull toward easyDifficulty.
    const float change = -w[6] * (rating - 3.0f);
    const float damped = d + (10.0f - d) * change / 9.0f;
    // Equal in exact arithmetic to w7 * easy + (1 - w7) * damped; rewriting it would change the
    // last digits in single precision.
    step.MeanD = w[7] * (model.easyDifficulty - damped) + damped;
    return {Clamp(step.NewS, MinimumStability, MaximumStability),
            Clamp(step.MeanD, MinimumDifficulty, MaximumDifficulty)};
}

// The gradient of the forgetting curve at the step's stability; adds the decay's share.
double CurveGradient(const TModel &model, float days, float stability, float base, float recall,
                     double gRecall, std::array<double, 21> &gw) {
    // Same-day and capped steps do not depend on recall and come with 0 here.
    if (gRecall == 0.0)
        return 0.0;
    const double r = recall;
    const double b = base;
    const double decay = model.decay;
    const double t = std::max(days, 0.0f);
    const double s = stability;
    const double factor = model.factor;
    const double c = std::log(0.9);
    // Recall is b^decay with b = 1 + t * factor / s, so its slope in s is r * decay / b times the
    // slope of b, which is -t * factor / s^2.
    const double gS = gRecall * r * decay / b * (-t * factor / (s * s));
    const double dFactor = std::exp(c / decay) * (-c / (decay * decay));
    // The decay acts twice, as the exponent and through factor, which is exp(c / decay) - 1. The
    // share is subtracted because decay is -w20.
    gw[20] -= gRecall * r * (std::log(b) + decay / b * (t / s * dFactor));
    return gS;
}

struct TMemoryGradient {
    double Stability = 0;
    double Difficulty = 0;
};

// Backpropagates through one step: from the gradients of its stability and difficulty to those
// of the memory before it, adding the parameters' shares.
TMemoryGradient StepGradient(const TModel &model, const TStep &step, double gS, double gD,
                             std::array<double, 21> &gw) {
    const TFsrsParameters &w = model.w;
    // Where the forward clamp held a result, a small change of the parameters does not move it, so
    // its gradient stops here.
    const double gNewS = gS * InsideRange(step.NewS, MinimumStability, MaximumStability);
    const double gMeanD = gD * InsideRange(step.MeanD, MinimumDifficulty, MaximumDifficulty);
    if (step.Branch == TBranch::First) {
        const int first = std::clamp(step.Rating, 1, 4);
        gw[static_cast<std::size_t>(first - 1)] += gNewS;
        const double offset = first - 1;
        gw[4] += gMeanD;
        gw[5] += gMeanD * -offset * std::exp(offset * w[5]);
        // Nothing lies before a first review, so no gradient goes further back.
        return {};
    }
    const double s = step.LastS;
    const double d = step.LastD;
    const double r = step.Recall;
    double gLastS = 0;
    double gLastD = 0;
    double gRecall = 0;
    switch (step.Branch) {
    case TBranch::SameDay:
        gLastS = gNewS * step.ShortValue;
        // When the lower limit of 1 replaced the raw factor, the new stability is s itself: the
        // gradient passes to s alone and w17 to w19 get nothing.
        if (!(step.Rating >= 2 && step.ShortRaw < 1.0f)) {
            const double raw = step.ShortRaw;
            const double gRaw = gNewS * s;
            gw[17] += gRaw * raw * (step.Rating - 3.0 + w[18]);
            gw[18] += gRaw * raw * w[17];
            gw[19] += gRaw * raw * -std::log(s);
            gLastS += gRaw * raw * (-w[19] / s);
        }
        break;
    case TBranch::ForgottenFloor: {
        // The floor is s / exp(w17 * w18), so raising either parameter lowers it, hence the minus
        // signs.
        const double floor = s / model.failureFloorDivisor;
        gw[17] += gNewS * floor * -w[18];
        gw[18] += gNewS * floor * -w[17];
        gLastS = gNewS * floor / s;
        break;
    }
    case TBranch::Forgotten: {
        const double raw = step.Forgotten;
        // The product without its factor (PowS1 - 1). The slopes in w13 and s come from PowS1
        // alone, as the 1 is constant, so they cannot be taken from raw.
        const double common = w[11] * static_cast<double>(step.PowD) * step.ExpLapse;
        // Dividing by w11 needs it above 0, which its lower limit in ClipParameters keeps.
        gw[11] += gNewS * raw / w[11];
        gw[12] += gNewS * raw * -std::log(d);
        gw[13] += gNewS * common * step.PowS1 * std::log(s + 1.0);
        gw[14] += gNewS * raw * (1.0 - r);
        gLastS = gNewS * common * w[13] * step.PowS1 / (s + 1.0);
        gLastD = gNewS * raw * (-w[12] / d);
        gRecall = gNewS * raw * -w[14];
        break;
    }
    // Only recalled reviews get here, a first review having returned above.
    default: {
        const double a = model.expW8;
        const double b = 11.0 - d;
        const double cs = step.PowS;
        const double e = static_cast<double>(step.ExpRecall) - 1.0;
        const double hard = step.Rating == 2 ? w[15] : 1.0;
        const double easy = step.Rating == 4 ? w[16] : 1.0;
        const double increase = a * b * cs * e * hard * easy;
        const double gIncrease = gNewS * s;
        gLastS = gNewS * (increase + 1.0) + gIncrease * increase * (-w[9] / s);
        // b is 11 - d, so a higher difficulty lowers the growth; the factor b itself drops out of
        // the slope.
        gLastD = -gIncrease * a * cs * e * hard * easy;
        gRecall = gIncrease * a * b * cs * hard * easy * (-w[10] * step.ExpRecall);
        gw[8] += gIncrease * increase;
        gw[9] += gIncrease * increase * -std::log(s);
        gw[10] += gIncrease * a * b * cs * hard * easy * (1.0 - r) * step.ExpRecall;
        // The penalty's own factor is left out of the product rather than divided away, since w15
        // may be 0. The Easy bonus below works the same way.
        if (step.Rating == 2)
            gw[15] += gIncrease * a * b * cs * e * easy;
        if (step.Rating == 4)
            gw[16] += gIncrease * a * b * cs * e * hard;
    }
    }
    // Zero for the last step of a history, whose difficulty the prediction does not use, and
    // wherever the difficulty was clamped.
    if (gMeanD != 0.0) {
        const double ratingOffset = step.Rating - 3.0;
        const double change = -w[6] * ratingOffset;
        const double damped = d + (10.0 - d) * change / 9.0;
        gw[7] += gMeanD * (model.easyDifficulty - damped);
        // easyDifficulty is w4 - exp(3 * w5) + 1, so w4 and w5 also share in each later
        // difficulty, scaled by w7.
        gw[4] += gMeanD * w[7];
        gw[5] += gMeanD * w[7] * -3.0 * std::exp(3.0 * w[5]);
        const double gDamped = gMeanD * (1.0 - w[7]);
        gw[6] += gDamped * (10.0 - d) * -ratingOffset / 9.0;
        gLastD += gDamped * (1.0 - change / 9.0);
    }
    // Adds the way through recall, which itself depends on the stability before the review.
    gLastS += CurveGradient(model, step.Days, step.LastS, step.Base, step.Recall, gRecall, gw);
    // Step clamps the memory it is given as well, and that clamp stops the gradient in the same
    // way.
    return {gLastS * InsideRange(step.Before.Stability, MinimumStability, MaximumStability),
            gLastD * InsideRange(step.Before.Difficulty, MinimumDifficulty, MaximumDifficulty)};
}

std::uint32_t LongTermReviews(const TFitItem &item) {
    return static_cast<std::uint32_t>(
        std::count_if(item.Reviews.begin(), item.Reviews.end(),
                      [](const TFitReview &r) { return r.DeltaDays > 0; }));
}

// The item must hold a review after at least a day, or there is nothing to dereference. Those
// FitItems makes end in one.
std::uint32_t FirstLongTermDays(const TFitItem &item) {
    return std::find_if(item.Reviews.begin(), item.Reviews.end(),
                        [](const TFitReview &r) { return r.DeltaDays > 0; })
        ->DeltaDays;
}

// The answer to be predicted; the reviews before it are the history the model replays.
const TFitReview &Current(const TFitItem &item) {
    return item.Reviews.back();
}

// The reference's outlier filter over the items with a single long-term review, grouped by
// their first rating and the days before the review predicted: the smallest groups, 5 % of each
// rating's items (at least 20), go, and so do groups of fewer than six or with gaps over 100
// days (365 after Easy).
struct TOutliers {
    std::array<std::set<std::uint32_t>, 5> RemovedDays; // by first rating
    // MeasuredItems puts these first, so their order affects the weights in Evaluate.
    std::vector<std::size_t> KeptFirstReviews;          // item indexes, in the reference's order

    // Also applies to items with more long-term reviews: they go with the group in which their
    // card began.
    bool Removes(const TFitItem &item) const {
        return RemovedDays[item.Reviews[0].Rating].count(FirstLongTermDays(item)) > 0;
    }
};

TOutliers FindOutliers(const std::vector<TFitItem> &items) {
    std::map<std::uint32_t, std::map<std::uint32_t, std::vector<std::size_t>>> groups;
    // FitItems ends each item with a long-term review, so with a single one the last gap is also
    // the first long-term gap.
    for (std::size_t index = 0; index < items.size(); ++index)
        if (LongTermReviews(items[index]) == 1)
            groups[items[index].Reviews[0].Rating][Current(items[index]).DeltaDays].push_back(
                index);
    TOutliers outliers;
    for (auto &[rating, byDays] : groups) {
        std::vector<std::pair<std::uint32_t, std::vector<std::size_t>>> subGroups(byDays.begin(),
                                                                                  byDays.end());
        // The smallest first, and of equal size the shortest gap first.
        std::sort(subGroups.begin(), subGroups.end(), [](const auto &a, const auto &b) {
            return a.second.size() != b.second.size() ? a.second.size() < b.second.size()
                                                      : a.first < b.first;
        });
        std::size_t total = 0;
        for (const auto &subGroup : subGroups)
            total += subGroup.second.size();
        // A rating with 1000 items may lose up to its smallest 50; up to 400 items the limit stays
        // at 20. With fewer than 20 items in all, no group reaches it and the whole rating goes.
        const std::size_t toRemove = std::max<std::size_t>(20, total / 20);
        std::size_t removed = 0;
        for (const auto &[days, indexes] : subGroups) {
            // The group that would reach the limit is not counted as removed. For sizes 3, 5, 12
            // and 80 the limit is 20: 3 and 5 go, while 12 would make exactly 20 and is judged by
            // its size and gap instead, as is 80. Since sizes rise, each group after the first
            // that reaches the limit reaches it too.
            if (removed + indexes.size() >= toRemove) {
                if (indexes.size() >= 6 && days <= (rating != 4 ? 100u : 365u))
                    outliers.KeptFirstReviews.insert(outliers.KeptFirstReviews.end(),
                                                     indexes.begin(), indexes.end());
                else
                    outliers.RemovedDays[rating].insert(days);
            } else {
                removed += indexes.size();
                outliers.RemovedDays[rating].insert(days);
            }
        }
    }
    return outliers;
}

// The reference weighs the later items more: from 0.25 for the first to 1 for the last.
float RecencyWeight(std::size_t index, std::size_t count) {
    // The length is at least 1, so a single item does not divide by zero and weighs 0.25. Of 101
    // items the middle one has a share of 0.5 and weighs 0.25 + 0.75 * 0.125, about 0.34.
    const float length = std::max(static_cast<float>(count) - 1.0f, 1.0f);
    const float share = static_cast<float>(index) / length;
    return 0.25f + 0.75f * (share * share * share);
}

// Replays all but the last review without keeping the steps, then reads the curve at the last gap.
// An item needs an earlier review, since the stability would otherwise be 0.
float PredictedRecall(const TModel &model, const TFitItem &item) {
    TMemory memory;
    TStep step;
    for (std::size_t index = 0; index + 1 < item.Reviews.size(); ++index)
        memory = Step(model, memory, item.Reviews[index], index, step);
    return model.Recall(static_cast<float>(Current(item).DeltaDays), memory.Stability);
}

// The bin of an item for RMSE (bins): by the gap, the number of long-term reviews and lapses,
// each rounded as the reference rounds it (the gap's scaled by 100 last).
std::array<std::uint32_t, 3> RecallBin(const TFitItem &item) {
    // Values between two powers of the base share a bin. The value must be above 0 for the
    // logarithm.
    const auto bin = [](double value, double base, double scale) {
        return static_cast<std::uint32_t>(
            std::round(scale * std::pow(base, std::floor(std::log(value) / std::log(base)))));
    };
    const double days = Current(item).DeltaDays;
    // A gap of 10 days lies between 3.62 and 3.62^2, so it gives 2.48 * 3.62 * 100, rounded to
    // 898, as do the gaps from 4 to 13 days.
    const std::uint32_t daysBin = static_cast<std::uint32_t>(
        std::round(2.48 * std::pow(3.62, std::floor(std::log(days) / std::log(3.62))) * 100.0));
    const std::uint32_t lengthBin = bin(LongTermReviews(item) + 1.0, 1.89, 1.99);
    // The last answer is left out, as it is the one being predicted and must not choose its own
    // bin. No lapses get bin 0, because their logarithm does not exist.
    const auto lapses =
        std::count_if(item.Reviews.begin(), item.Reviews.end() - 1,
                      [](const TFitReview &r) { return r.Rating == 1 && r.DeltaDays > 0; });
    return {daysBin, lengthBin, lapses == 0 ? 0u : bin(static_cast<double>(lapses), 1.73, 1.65)};
}

// The pre-fit of the initial stabilities: for each first rating, the stability whose forgetting
// curve (default decay) best predicts the recall at each first long-term gap, with a pull of
// |s - default| / 16 toward the default.
struct TRecallAtGap {
    double Days;
    double Recall;
    double Count;
};

// Gives the first and second derivative in s of the cross-entropy summed over the gaps, without
// the pull toward the default. With p the predicted recall, b is the slope of log p and a * b the
// slope of one answer's loss. The gaps must be above 0, or p would be 1 and the division fail.
std::pair<double, double> LossSlopeAndCurvature(const std::vector<TRecallAtGap> &data, double s) {
    const double decay = DefaultFsrsParameters[20];
    const double factor = std::pow(0.9, -1.0 / decay) - 1.0;
    double slope = 0;
    double curvature = 0;
    for (const TRecallAtGap &point : data) {
        const double c = point.Days * factor;
        const double p = std::pow(1.0 + c / s, -decay);
        const double b = decay * c / (s * (s + c));
        const double a = (p - point.Recall) / (1.0 - p);
        slope += point.Count * a * b;
        curvature += point.Count * ((1.0 - point.Recall) * p * std::pow(b / (1.0 - p), 2) -
                                    a * b * (1.0 / s + 1.0 / (s + c)));
    }
    return {slope, curvature};
}

float InitialStability(const std::vector<TRecallAtGap> &data, double initial) {
    constexpr double PriorSlope = 1.0 / 16.0;
    const double slope = LossSlopeAndCurvature(data, initial).first;
    // On either side of the default the pull has a slope of 1/16 toward it. If the data push less
    // than that, the minimum lies at the default itself.
    if (std::abs(slope) <= PriorSlope)
        return static_cast<float>(initial);
    // A rising loss puts the minimum below the default, a falling one above it. The search then
    // stays on that side, where the pull's slope keeps one sign.
    double low = slope > 0 ? MinimumStability : initial;
    double high = slope > 0 ? initial : MaximumInitialStability;
    const double prior = slope > 0 ? -PriorSlope : PriorSlope;
    const double boundary = slope > 0 ? low : high;
    const double boundarySlope = LossSlopeAndCurvature(data, boundary).first + prior;
    // If the total slope has not changed sign at the far end of the range, no minimum lies between
    // and the end is the answer.
    if ((slope > 0 && boundarySlope >= 0) || (slope < 0 && boundarySlope <= 0))
        return static_cast<float>(boundary);
    double s = initial;
    // Newton's method inside a bracket: the slope's sign moves one end to s, and a Newton step
    // that leaves the bracket, or comes from a curvature not above 0, is replaced by the middle.
    // It stops once two values agree in single precision.
    for (int round = 0; round < 80; ++round) {
        const auto [rawSlope, curvature] = LossSlopeAndCurvature(data, s);
        const double total = rawSlope + prior;
        (total > 0 ? high : low) = s;
        if (static_cast<float>(low) == static_cast<float>(high))
            break;
        const double newton = s - total / curvature;
        const double next =
            curvature > 0 && newton > low && newton < high ? newton : (low + high) / 2;
        if (static_cast<float>(next) == static_cast<float>(s))
            return static_cast<float>(next);
        s = next;
    }
    return static_cast<float>((low + high) / 2);
}

using TByRating = std::map<std::uint32_t, float>;

// Orders the stabilities by rating (the rarer rating takes the other's value) and fills the
// ratings never given first from those that were.
std::array<float, 4> SmoothAndFill(TByRating stability,
                                   const std::map<std::uint32_t, std::uint32_t> &counts) {
    // Ratings without a first review are dropped, even when a value is given. This matters after
    // training, which passes all four: those without data are filled in again from the others.
    for (auto it = stability.begin(); it != stability.end();)
        it = counts.count(it->first) ? std::next(it) : stability.erase(it);
    // Changing one pair can put another out of order, so the passes repeat until one changes
    // nothing.
    for (bool changed = true; changed;) {
        changed = false;
        // Neighbours come first; the wider pairs count when a rating between them is missing.
        for (const auto &[small, big] :
             {std::pair{1u, 2u}, {2u, 3u}, {3u, 4u}, {1u, 3u}, {2u, 4u}, {1u, 4u}}) {
            if (!stability.count(small) || !stability.count(big) ||
                stability[small] <= stability[big])
                continue;
            // With Again at 3.0 from 40 reviews and Hard at 2.0 from 10, Hard becomes 3.0. With
            // equal counts the lower rating takes the higher one's value.
            if (counts.at(small) > counts.at(big))
                stability[big] = stability[small];
            else
                stability[small] = stability[big];
            changed = true;
        }
    }
    // Weights of an interpolation between logarithms: s2 = s1^w1 * s3^(1 - w1) and s3 = s2^(1 -
    // w2) * s4^w2. The other formulas solve these two for the missing values. With s1 = 0.5 and s3
    // = 8, s2 becomes about 2.57.
    constexpr float w1 = 0.41f;
    constexpr float w2 = 0.54f;
    std::array<std::optional<float>, 5> s;
    for (const auto &[rating, value] : stability)
        s[rating] = value;
    const auto pw = [](float x, float y) { return std::pow(x, y); };
    std::array<float, 4> filled{};
    // At least one rating must be known. A single one scales all the defaults by its own ratio: if
    // it came out at twice its default, all four double.
    if (stability.size() == 1) {
        const auto [rating, value] = *stability.begin();
        const float factor = value / DefaultFsrsParameters[rating - 1];
        for (std::size_t index = 0; index < 4; ++index)
            filled[index] = DefaultFsrsParameters[index] * factor;
        std::sort(filled.begin(), filled.end());
    } else {
        if (stability.size() == 2) {
            // Comes from putting the formula for s3 into the one for s2, so that s2 follows from
            // s1 and s4 alone; k2 does the same for s3.
            const float k = w1 / (-w1 * w2 + (w1 + w2));
            // Where a case fills two values one after the other through a neighbour, the second
            // uses the first, so their order matters.
            if (!s[1] && !s[2]) {
                s[2] = pw(*s[3], 1 / (1 - w2)) * pw(*s[4], 1 - 1 / (1 - w2));
                s[1] = pw(*s[2], 1 / w1) * pw(*s[3], 1 - 1 / w1);
            } else if (!s[1] && !s[3]) {
                s[3] = pw(*s[2], 1 - w2) * pw(*s[4], w2);
                s[1] = pw(*s[2], 1 / w1) * pw(*s[3], 1 - 1 / w1);
            } else if (!s[1] && !s[4]) {
                s[4] = pw(*s[2], 1 - 1 / w2) * pw(*s[3], 1 / w2);
                s[1] = pw(*s[2], 1 / w1) * pw(*s[3], 1 - 1 / w1);
            } else if (!s[2] && !s[3]) {
                const float k2 = w2 / (-w1 * w2 + (w1 + w2));
                s[2] = pw(*s[1], k) * pw(*s[4], 1 - k);
                s[3] = pw(*s[1], 1 - k2) * pw(*s[4], k2);
            } else if (!s[2] && !s[4]) {
                s[2] = pw(*s[1], w1) * pw(*s[3], 1 - w1);
                s[4] = pw(*s[2], 1 - 1 / w2) * pw(*s[3], 1 / w2);
            } else if (!s[3] && !s[4]) {
                s[3] = pw(*s[1], 1 - 1 / (1 - w1)) * pw(*s[2], 1 / (1 - w1));
                s[4] = pw(*s[2], 1 - 1 / w2) * pw(*s[3], 1 / w2);
            }
        } else if (stability.size() == 3) {
            if (!s[1])
                s[1] = pw(*s[2], 1 / w1) * pw(*s[3], 1 - 1 / w1);
            else if (!s[2])
                s[2] = pw(*s[1], w1) * pw(*s[3], 1 - w1);
            else if (!s[3])
                s[3] = pw(*s[2], 1 - w2) * pw(*s[4], w2);
            else if (!s[4])
                s[4] = pw(*s[2], 1 - 1 / w2) * pw(*s[3], 1 / w2);
        }
        for (std::size_t rating = 1; rating <= 4; ++rating)
            filled[rating - 1] = *s[rating];
    }
    // Filling in beyond the known ratings can give values far outside the range the model accepts.
    for (float &value : filled)
        value = Clamp(value, MinimumStability, MaximumInitialStability);
    return filled;
}

struct TInitialStabilities {
    std::array<float, 4> Values;
    std::map<std::uint32_t, std::uint32_t> Counts; // first reviews by first rating
};

// Groups the items by first rating and first long-term gap, and fits one stability to each rating
// that occurs. Without items there is nothing to start from and the result is empty.
std::optional<TInitialStabilities>
PrefitInitialStabilities(const std::vector<const TFitItem *> &firstReviews, float averageRecall) {
    // first rating -> days -> (recalled, total)
    std::map<std::uint32_t, std::map<std::uint32_t, std::pair<double, double>>> groups;
    for (const TFitItem *item : firstReviews) {
        auto &entry = groups[item->Reviews[0].Rating][FirstLongTermDays(*item)];
        const auto longTerm = std::find_if(item->Reviews.begin(), item->Reviews.end(),
                                           [](const TFitReview &r) { return r.DeltaDays > 0; });
        // Hard, Good and Easy all count as recalled; only Again is a failure.
        entry.first += longTerm->Rating > 1 ? 1 : 0;
        entry.second += 1;
    }
    if (groups.empty())
        return std::nullopt;
    TInitialStabilities initial;
    TByRating stability;
    for (const auto &[rating, byDays] : groups) {
        std::vector<TRecallAtGap> data;
        double count = 0;
        for (const auto &[days, tally] : byDays) {
            const double recall = tally.first / tally.second;
            // Adds one imagined review with the average recall, so that small groups do not claim
            // certainty: 3 of 3 recalled with an average of 0.9 gives 3.9 / 4 = 0.975 instead of
            // 1.
            data.push_back({static_cast<double>(days),
                            (recall * tally.second + averageRecall) / (tally.second + 1.0),
                            tally.second});
            count += tally.second;
        }
        initial.Counts[rating] = static_cast<std::uint32_t>(count);
        stability[rating] = InitialStability(data, DefaultFsrsParameters[rating - 1]);
    }
    initial.Values = SmoothAndFill(stability, initial.Counts);
    return initial;
}

// The published ranges of the parameters, with one relearning step; w19's floor is 0.01 while
// training with short-term memory, 0 when the reference only schedules or evaluates.
void ClipParameters(TFsrsParameters &w, float w19Floor) {
    // In the order of the parameters, so an entry's place decides which one it limits. The list is
    // built at each call because w19's floor is passed in.
    const std::array<std::pair<float, float>, 21> Ranges = {{
        {MinimumStability, MaximumInitialStability},
        {MinimumStability, MaximumInitialStability},
        {MinimumStability, MaximumInitialStability},
        {MinimumStability, MaximumInitialStability},
        {MinimumDifficulty, MaximumDifficulty},
        {0.001f, 4.0f},
        {0.001f, 4.0f},
        {0.001f, 0.75f},
        {0.0f, 4.5f},
        {0.0f, 0.8f},
        {0.001f, 3.5f},
        {0.001f, 5.0f},
        {0.001f, 0.25f},
        {0.001f, 0.9f},
        {0.0f, 4.0f},
        {0.0f, 1.0f},
        {1.0f, 6.0f},
        {0.0f, 2.0f},
        {0.0f, 2.0f},
        {w19Floor, 0.8f},
        {0.1f, 0.8f},
    }};
    for (std::size_t index = 0; index < w.size(); ++index)
        w[index] = Clamp(w[index], Ranges[index].first, Ranges[index].second);
}

struct TWeightedItem {
    // Points into the caller's items, which must outlive the batches.
    const TFitItem *Item;
    float Weight;
};

using TBatch = std::vector<TWeightedItem>;

// The weighted cross-entropy of the item's prediction, and its gradient added to gw.
double ItemLoss(const TModel &model, const TWeightedItem &weighted, std::vector<TStep> &steps,
                std::array<double, 21> *gw) {
    // Keep both logarithms finite when a prediction reaches 0 or 1.
    constexpr float MinimumRecall = 1e-7f;
    constexpr float MaximumRecall = 1.0f - 1e-7f;
    const TFitItem &item = *weighted.Item;
    const std::size_t history = item.Reviews.size() - 1;
    // Resized, not cleared: Step overwrites what its branch needs, and the storage serves the next
    // item.
    steps.resize(history);
    TMemory memory;
    for (std::size_t index = 0; index < history; ++index)
        memory = Step(model, memory, item.Reviews[index], index, steps[index]);
    const float days = static_cast<float>(Current(item).DeltaDays);
    float base = 0;
    const float rawRecall = model.Recall(days, memory.Stability, &base);
    const float recall = Clamp(rawRecall, MinimumRecall, MaximumRecall);
    const float label = Current(item).Rating > 1 ? 1.0f : 0.0f;
    const float weight = weighted.Weight;
    const float loss =
        -((label * std::log(recall)) + ((1.0f - label) * std::log(1.0f - recall))) * weight;
    // A null gw asks for the loss alone. A prediction held by the limits has no slope, so it adds
    // nothing to the gradient.
    if (gw && rawRecall > MinimumRecall && rawRecall < MaximumRecall) {
        const double gRecall = -weight * (label / recall - (1.0f - label) / (1.0f - recall));
        double gS = CurveGradient(model, days, memory.Stability, base, rawRecall, gRecall, *gw);
        // The predicted recall depends on the last stability only; the difficulty gets its
        // gradient from the steps further back.
        double gD = 0;
        // Runs from the last review to the first, each step receiving the gradient of the memory
        // it produced. The test before the decrement ends the unsigned count at 0.
        for (std::size_t index = history; index-- > 0;) {
            const TMemoryGradient before = StepGradient(model, steps[index], gS, gD, *gw);
            gS = before.Stability;
            gD = before.Difficulty;
        }
    }
    return loss;
}

// The squared distance from the start, each parameter measured against its spread. The batches'
// shares add up to 1, so an epoch counts the pull once; Train adds the derivative of this same sum
// to its gradient.
double Penalty(const TFsrsParameters &w, const TFsrsParameters &start, double share) {
    double sum = 0;
    for (std::size_t index = 0; index < w.size(); ++index) {
        const double delta = w[index] - start[index];
        sum += delta * delta / static_cast<double>(ParameterSpread[index] * ParameterSpread[index]);
    }
    return sum * Gamma * share;
}

// Adam with the published settings, its moments in double precision.
class TAdam {
public:
    void Step(TFsrsParameters &w, const std::array<double, 21> &gradient, double rate) {
        constexpr double Beta1 = 0.9;
        constexpr double Beta2 = 0.999;
        constexpr double Epsilon = 1e-8;
        ++steps;
        // The moments start at 0 and would be too small at first; dividing by the bias corrects
        // that. On the first step a gradient of 5 gives mHat 5 and vHat 25, so the parameter moves
        // by the rate itself, whatever the gradient's size.
        const double bias1 = 1.0 - std::pow(Beta1, steps);
        const double bias2 = 1.0 - std::pow(Beta2, steps);
        for (std::size_t index = 0; index < w.size(); ++index) {
            m[index] = Beta1 * m[index] + (1.0 - Beta1) * gradient[index];
            v[index] = Beta2 * v[index] + (1.0 - Beta2) * gradient[index] * gradient[index];
            const double mHat = m[index] / bias1;
            const double vHat = v[index] / bias2;
            w[index] -= static_cast<float>(rate * mHat / (std::sqrt(vHat) + Epsilon));
        }
    }

private:
    std::array<double, 21> m{};
    std::array<double, 21> v{};
    int steps = 0;
};

// The learning rate falls along half a cosine over the whole training, from its full value at
// the first step.
class TCosineAnnealing {
public:
    TCosineAnnealing(double steps, double initial) : total(steps), rate(initial) {}

    // Returns the current rate and prepares the next from it by the ratio of two cosine values. It
    // may be called at most total times before the ratio's divisor reaches 0; Train plans at least
    // as many steps as it takes.
    double Next() {
        const double pi = std::acos(-1.0);
        const double current = rate;
        ++count;
        rate = (1.0 + std::cos(pi * count / total)) / (1.0 + std::cos(pi * (count - 1.0) / total)) *
               rate;
        return current;
    }

private:
    double total;
    double rate;
    double count = 0;
};

// The batches' order in each epoch comes from the reference's generator: rand's StdRng
// (ChaCha with 12 rounds) seeded from a u64 through PCG32, and rand's shuffle, so that the fit
// follows the reference's steps.
class TChaCha12 {
public:
    explicit TChaCha12(std::uint64_t seed) {
        constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
        constexpr std::uint64_t Increment = 11634580027462260723ULL;
        state = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
        for (std::size_t word = 4; word < 12; ++word) {
            seed = seed * Multiplier + Increment;
            const auto shifted = static_cast<std::uint32_t>(((seed >> 18) ^ seed) >> 27);
            const auto rotation = static_cast<std::uint32_t>(seed >> 59);
            // The mask turns a shift by 32, which C++ leaves undefined, into one by 0 when the
            // rotation is 0.
            state[word] = (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
        }
    }

    std::uint32_t Next() {
        // used starts at 16, the block's size, so the first call fills the block.
        if (used == block.size()) {
            Refill();
            used = 0;
        }
        return block[used++];
    }

    // A number below the bound, as rand's single sample of a range draws it.
    std::uint32_t Below(std::uint32_t bound) {
        const std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
        // The high half of the product is the draw scaled to the range below the bound.
        auto result = static_cast<std::uint32_t>(product >> 32);
        const auto low = static_cast<std::uint32_t>(product);
        // Only then can the next digits of the scaled draw carry into the result. A second number
        // is drawn for them, and the wrap of low + extra shows the carry. Leaving this out would
        // also shift all later draws.
        if (low > 0u - bound) {
            const auto extra =
                static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * bound) >> 32);
            result += low + extra < low ? 1 : 0;
        }
        return result;
    }

private:
    static std::uint32_t Rotate(std::uint32_t value, int count) {
        return (value << count) | (value >> (32 - count));
    }

    static void QuarterRound(std::array<std::uint32_t, 16> &x, int a, int b, int c, int d) {
        x[a] += x[b];
        x[d] = Rotate(x[d] ^ x[a], 16);
        x[c] += x[d];
        x[b] = Rotate(x[b] ^ x[c], 12);
        x[a] += x[b];
        x[d] = Rotate(x[d] ^ x[a], 8);
        x[c] += x[d];
        x[b] = Rotate(x[b] ^ x[c], 7);
    }

    void Refill() {
        std::array<std::uint32_t, 16> x = state;
        // Each pass makes two rounds, one over the columns and one over the diagonals, giving 12
        // in all.
        for (int round = 0; round < 6; ++round) {
            QuarterRound(x, 0, 4, 8, 12);
            QuarterRound(x, 1, 5, 9, 13);
            QuarterRound(x, 2, 6, 10, 14);
            QuarterRound(x, 3, 7, 11, 15);
            QuarterRound(x, 0, 5, 10, 15);
            QuarterRound(x, 1, 6, 11, 12);
            QuarterRound(x, 2, 7, 8, 13);
            QuarterRound(x, 3, 4, 9, 14);
        }
        for (std::size_t word = 0; word < 16; ++word)
            block[word] = x[word] + state[word];
        // Words 12 and 13 form a 64-bit block counter, the carry going from one to the other;
        // without it each block would be the same.
        if (++state[12] == 0)
            ++state[13];
    }

    std::array<std::uint32_t, 16> state{};
    std::array<std::uint32_t, 16> block{};
    std::size_t used = 16;
};

// rand's shuffle: each place in turn swapped with one at or before it, the choices drawn in
// chunks of as many as fit into one 32-bit draw.
void Shuffle(std::vector<std::size_t> &order, TChaCha12 &random) {
    std::uint32_t chunk = 0;
    int chunkLeft = 1; // the first choice is always 0
    for (std::size_t place = 0; place < order.size(); ++place) {
        const auto choices = static_cast<std::uint32_t>(place + 1);
        if (chunkLeft == 0) {
            // Multiplies successive numbers of choices as long as the product fits into 32 bits.
            // From place 1 that is 2 * 3 * ... * 12 = 479001600, so one draw serves places 1 to
            // 11.
            std::uint32_t bound = choices;
            int count = 1;
            for (std::uint64_t next = choices + 1;
                 static_cast<std::uint64_t>(bound) * next <= 0xffffffffULL; ++next) {
                bound *= static_cast<std::uint32_t>(next);
                ++count;
            }
            chunk = random.Below(bound);
            chunkLeft = count;
        }
        --chunkLeft;
        std::size_t choice = chunk;
        // Each choice is a remainder and the quotient carries the rest. The last of a chunk needs
        // no division, as what is left is already below its number of choices.
        if (chunkLeft > 0) {
            choice = chunk % choices;
            chunk /= choices;
        }
        std::swap(order[place], order[choice]);
    }
}

// Runs gradient descent from start in batches and returns the parameters after the epoch with the
// lowest loss, not simply the last ones. If no item is short enough or no loss is finite, start
// comes back.
TFsrsParameters Train(const std::vector<const TFitItem *> &trainingItems,
                      const TFsrsParameters &start) {
    std::vector<TWeightedItem> weighted;
    // The weight comes from the place among all training items, before long ones are skipped and
    // the rest sorted by length.
    for (std::size_t index = 0; index < trainingItems.size(); ++index)
        if (trainingItems[index]->Reviews.size() <= MaximumReviews)
            weighted.push_back({trainingItems[index], RecencyWeight(index, trainingItems.size())});
    const std::size_t total = weighted.size();
    // Puts histories of similar length into one batch. Being stable, it leaves equal lengths in
    // their earlier order, which decides the batches.
    std::stable_sort(weighted.begin(), weighted.end(), [](const auto &a, const auto &b) {
        return a.Item->Reviews.size() < b.Item->Reviews.size();
    });
    std::vector<TBatch> batches;
    for (std::size_t first = 0; first < total; first += BatchSize)
        batches.emplace_back(weighted.begin() + static_cast<std::ptrdiff_t>(first),
                             weighted.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(total, first + BatchSize)));
    // 600 items give 600 / 512 + 1 = 2 batches and 10 steps. An exact multiple of the batch size
    // plans one batch more than there is, so the rate then ends above its lowest point.
    TCosineAnnealing schedule(static_cast<double>((total / BatchSize + 1) * Epochs), LearningRate);
    TAdam adam;
    TFsrsParameters w = start;
    TFsrsParameters best = w;
    double bestLoss = std::numeric_limits<double>::infinity();
    TChaCha12 random(Seed);
    std::vector<std::size_t> order(batches.size());
    std::vector<TStep> steps;
    for (int epoch = 0; epoch < Epochs; ++epoch) {
        // The order starts afresh each epoch while the generator runs on, so the epochs still
        // differ.
        std::iota(order.begin(), order.end(), 0);
        Shuffle(order, random);
        for (const std::size_t batchIndex : order) {
            const TBatch &batch = batches[batchIndex];
            const double rate = schedule.Next();
            const TModel model(w);
            std::array<double, 21> gradient{};
            for (const TWeightedItem &item : batch)
                ItemLoss(model, item, steps, &gradient);
            const double share = static_cast<double>(batch.size()) / static_cast<double>(total);
            // The derivative of Penalty for this batch, added to the sum over its items.
            for (std::size_t index = 0; index < w.size(); ++index)
                gradient[index] +=
                    2.0 * static_cast<double>(w[index] - start[index]) /
                    static_cast<double>(ParameterSpread[index] * ParameterSpread[index]) * Gamma *
                    share;
            adam.Step(w, gradient, rate);
            // Done after each step, so that the next model is built only from parameters within
            // their ranges.
            ClipParameters(w, 0.01f);
        }
        // The loss is measured over all batches with the epoch's final parameters, not gathered
        // while they were still changing.
        const TModel model(w);
        double loss = 0;
        for (const TBatch &batch : batches) {
            for (const TWeightedItem &item : batch)
                loss += ItemLoss(model, item, steps, nullptr);
            loss +=
                Penalty(w, start, static_cast<double>(batch.size()) / static_cast<double>(total));
        }
        loss /= static_cast<double>(total);
        // False for a NaN, so an epoch that broke down cannot become the best.
        if (loss < bestLoss) {
            bestLoss = loss;
            best = w;
        }
    }
    return best;
}

} // namespace

// Makes an item for each answer at least a calendar day after the one before, holding the history
// up to it. Answers on days 0, 0, 3 and 10 have gaps of 0, 0, 3 and 7 and give two items, of three
// and four reviews.
std::vector<TFitItem> FitItems(const std::vector<TAnswerHistory> &histories) {
    struct TPlaced {
        TMilliseconds At;
        TFitItem Item;
    };
    std::vector<TPlaced> placed;
    // Taken as a copy, since it is filtered and sorted here.
    for (TAnswerHistory history : histories) {
        history.erase(std::remove_if(history.begin(), history.end(),
                                     [](const TFitAnswer &answer) {
                                         return answer.Rating < TRating::Again ||
                                                answer.Rating > TRating::Easy;
                                     }),
                      history.end());
        std::stable_sort(
            history.begin(), history.end(),
            [](const TFitAnswer &a, const TFitAnswer &b) { return a.AnsweredAt < b.AnsweredAt; });
        std::vector<TFitReview> reviews;
        for (std::size_t index = 0; index < history.size(); ++index) {
            const std::int64_t days = index == 0 ? 0
                                                 : WholeDays(history[index].AnsweredAt) -
                                                       WholeDays(history[index - 1].AnsweredAt);
            reviews.push_back({static_cast<std::uint32_t>(history[index].Rating),
                               static_cast<std::uint32_t>(std::max<std::int64_t>(days, 0))});
            if (reviews.back().DeltaDays > 0)
                placed.push_back({history[index].AnsweredAt, {reviews}});
        }
    }
    // Mixes the items of all histories into the order of their answers, on which the recency
    // weights rest.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TPlaced &a, const TPlaced &b) { return a.At < b.At; });
    std::vector<TFitItem> items;
    items.reserve(placed.size());
    for (TPlaced &each : placed)
        items.push_back(std::move(each.Item));
    return items;
}

// Kept items with one long-term review come first and the longer histories after them, so the
// longer ones weigh more in Evaluate. No item can come twice, as the two loops split on the number
// of long-term reviews.
std::vector<TFitItem> MeasuredItems(const std::vector<TFitItem> &items) {
    const TOutliers outliers = FindOutliers(items);
    std::vector<TFitItem> measured;
    for (const std::size_t index : outliers.KeptFirstReviews)
        measured.push_back(items[index]);
    for (const TFitItem &item : items)
        if (LongTermReviews(item) != 1 && !outliers.Removes(item))
            measured.push_back(item);
    return measured;
}

std::optional<TFitMetrics> Evaluate(const std::vector<TFitItem> &measured,
                                    const TFsrsParameters &parameters) {
    if (measured.empty())
        return std::nullopt;
    TFsrsParameters clipped = parameters;
    // Limits a copy, so parameters from elsewhere are scored within the ranges.
    ClipParameters(clipped, 0.0f);
    const TModel model(clipped);
    struct TBinSums {
        float Predicted = 0;
        float Actual = 0;
        float Count = 0;
        float Weight = 0;
    };
    std::map<std::array<std::uint32_t, 3>, TBinSums> bins;
    float loss = 0;
    float weights = 0;
    for (std::size_t index = 0; index < measured.size(); ++index) {
        const TFitItem &item = measured[index];
        const float recall = PredictedRecall(model, item);
        const float label = Current(item).Rating > 1 ? 1.0f : 0.0f;
        const float weight = RecencyWeight(index, measured.size());
        TBinSums &bin = bins[RecallBin(item)];
        bin.Predicted += recall;
        bin.Actual += label;
        bin.Count += 1.0f;
        bin.Weight += weight;
        // The recall is not limited here: a prediction of exactly 1 makes the sum infinite or NaN,
        // and the test at the end then gives no metrics.
        loss += (label * std::log(recall) + (1.0f - label) * std::log(1.0f - recall)) * weight;
        weights += weight;
    }
    float squares = 0;
    float binWeights = 0;
    for (const auto &[key, sums] : bins) {
        // Compares the average prediction with the share recalled in the bin, so errors in
        // opposite directions within one bin cancel; the bin then counts by its items' weights.
        const float difference = sums.Predicted / sums.Count - sums.Actual / sums.Count;
        squares += difference * difference * sums.Weight;
        binWeights += sums.Weight;
    }
    const TFitMetrics metrics{-loss / weights, std::sqrt(squares / binWeights)};
    if (!std::isfinite(metrics.LogLoss) || !std::isfinite(metrics.RmseBins))
        return std::nullopt;
    return metrics;
}

// The outcome is set ahead of each early return, so it tells how far the fit came: too few items
// leave the defaults, the next stage only new initial stabilities, the last one a full fit.
TFsrsParameters FitParameters(const std::vector<TFitItem> &items, TFitOutcome &outcome) {
    const TOutliers outliers = FindOutliers(items);
    std::vector<const TFitItem *> firstReviews;
    for (const std::size_t index : outliers.KeptFirstReviews)
        firstReviews.push_back(&items[index]);
    std::vector<const TFitItem *> training;
    for (const TFitItem &item : items)
        if (!outliers.Removes(item))
            training.push_back(&item);
    outcome = TFitOutcome::TooFewItems;
    if (training.size() < ItemsForAnyFit)
        return DefaultFsrsParameters;
    const auto recalled = std::count_if(training.begin(), training.end(), [](const TFitItem *item) {
        return Current(*item).Rating > 1;
    });
    const float averageRecall = static_cast<float>(recalled) / static_cast<float>(training.size());
    const std::optional<TInitialStabilities> initial =
        PrefitInitialStabilities(firstReviews, averageRecall);
    if (!initial)
        return DefaultFsrsParameters;
    TFsrsParameters start = DefaultFsrsParameters;
    std::copy(initial->Values.begin(), initial->Values.end(), start.begin());
    outcome = TFitOutcome::InitialStabilitiesOnly;
    // If all items are first long-term reviews, they carry nothing about the later parameters, and
    // training is skipped whatever their number.
    if (training.size() == firstReviews.size() || training.size() < ItemsForFullFit)
        return start;
    TFsrsParameters fitted = Train(training, start);
    TByRating stabilities;
    // Training moves the four separately and can put them out of order, so they are ordered again
    // with the counts of the first fit.
    for (std::uint32_t rating = 1; rating <= 4; ++rating)
        stabilities[rating] = fitted[rating - 1];
    const std::array<float, 4> smoothed = SmoothAndFill(stabilities, initial->Counts);
    std::copy(smoothed.begin(), smoothed.end(), fitted.begin());
    outcome = TFitOutcome::Fitted;
    return fitted;
}

TFitResult FitToAnswers(const std::vector<TAnswerHistory> &histories) {
    TFitResult result;
    // Counts the answers as given, including those FitItems leaves out for their rating.
    for (const TAnswerHistory &history : histories)
        result.Answers += history.size();
    const std::vector<TFitItem> items = FitItems(histories);
    result.Items = items.size();
    result.Parameters = FitParameters(items, result.Outcome);
    const std::vector<TFitItem> measured = MeasuredItems(items);
    result.MeasuredItems = measured.size();
    // Both sets of parameters are scored on the same items, so that the figures can be compared.
    result.DefaultMetrics = Evaluate(measured, DefaultFsrsParameters);
    result.FittedMetrics = Evaluate(measured, result.Parameters);
    return result;
}

TFsrsParameters WithinRanges(TFsrsParameters parameters) {
    ClipParameters(parameters, 0.0f);
    return parameters;
}

TSchedulerParameters SchedulerParametersOf(const TFsrsParameters &parameters) {
    TSchedulerParameters converted{};
    std::copy(parameters.begin(), parameters.end(), converted.begin());
    return converted;
}

// Rounds to single precision; values that came from SchedulerParametersOf return unchanged.
TFsrsParameters FsrsParametersOf(const TSchedulerParameters &parameters) {
    TFsrsParameters converted{};
    std::transform(parameters.begin(), parameters.end(), converted.begin(),
                   [](double value) { return static_cast<float>(value); });
    return converted;
}

// Decided by RMSE (bins) alone, where lower is better; equal values or missing metrics leave the
// current parameters in place.
bool TFitComparison::FitIsBetter() const {
    return Fit.Outcome != TFitOutcome::TooFewItems && Fit.FittedMetrics && CurrentMetrics &&
           Fit.FittedMetrics->RmseBins < CurrentMetrics->RmseBins;
}

TFitComparison FitAgainst(const std::vector<TAnswerHistory> &histories,
                          const TFsrsParameters &current) {
    TFitComparison comparison{FitToAnswers(histories), std::nullopt};
    // Parameters exactly equal to the defaults have been scored already, which saves making and
    // replaying the items once more.
    comparison.CurrentMetrics = current == DefaultFsrsParameters
                                    ? comparison.Fit.DefaultMetrics
                                    : Evaluate(MeasuredItems(FitItems(histories)), current);
    return comparison;
}
