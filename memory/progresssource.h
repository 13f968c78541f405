// The learner's store as the progress window and the map's knowledge layer read it: opened to be
// read when first read, never on the way to the first paint, and kept up to date with each
// answer judged.
#pragma once

#include "progressfigures.h"
#include "progressstore.h"
#include "studydays.h"

#include <QObject>

#include <optional>
#include <vector>

class TProgressSource : public QObject {
    Q_OBJECT

public:
    // Reads the store lent, which the recording writes.
    explicit TProgressSource(TProgressStore &store, QObject *parent = nullptr);

    // Whether there is a store: a look at the folder, nothing opened.
    bool StoreExists() const { return store.Exists(); }
    const QString &StorePath() const { return store.Path(); }
    // The figures now of the kinds given; none while there is no store that can be read.
    std::optional<TProgressFigures> Figures(const std::vector<TProgressKind> &kinds);
    // The calendar, the streaks and what is known now and a week ago, of the kinds given; none
    // while there is no store that can be read.
    std::optional<TStudyFigures> Study(const std::vector<TProgressKind> &kinds);
    // Every card; none while there is no store that can be read.
    std::optional<std::vector<TItemCard>> Cards();
    // The parameters the scheduler schedules with, by which every recall shown is figured: the
    // kept ones, else the defaults. Read with the rest.
    TSchedulerParameters Parameters();
    // What was read is read afresh at the next call, with what others wrote since.
    void ReadAfresh() { kept.reset(); }

    // After an answer is judged, with what it added to the store (nothing while recording is
    // off): what was read is kept up to date with it, and with what others stored since; then
    // the readers are told. Reading all again at each answer would take as long as the
    // learner's history.
    void AnswerHandled(const std::vector<TRecordedAnswer> &stored);
    // After parameters were kept or forgotten: read anew, then the readers are told.
    void ParametersChanged();

signals:
    void changed();

private:
    // The cards as they were a week before the time read, of those changed since.
    struct TWeekAgo {
        TMilliseconds Now = 0;
        std::vector<TItemCard> Changed; // by kind and then name
    };
    // As read, each part when first asked for, and then kept up to date. The history and the
    // week's cards are read after the cards, which keep them up to date with each answer.
    struct TKept {
        std::int64_t LastAnswer = 0;
        std::int64_t StoredHere = 0; // of the store's answers stored through it
        TSchedulerParameters Parameters = DefaultSchedulerParameters;
        std::optional<std::vector<TItemCard>> Cards;
        std::optional<TStudyHistory> History;
        std::optional<TWeekAgo> WeekAgo;
    };

    bool Readable();
    TSchedulerParameters ParametersInUse() const;
    TKept *Kept();
    const std::vector<TItemCard> *KeptCards();
    const TStudyHistory *KeptHistory();
    const TWeekAgo *KeptWeekAgo();
    bool KeepUpToDate(const std::vector<TRecordedAnswer> &stored);
    void KeepAnswer(const TRecordedAnswer &stored);

    TProgressStore &store;
    std::optional<TKept> kept;
};
