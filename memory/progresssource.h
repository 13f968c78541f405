// The learner's store as the progress window and the map's knowledge layer read it: opened when
// first read, never on the way to the first paint, and news of each answer recorded.
#pragma once

#include "progressfigures.h"
#include "progressstore.h"

#include <QObject>

#include <optional>
#include <vector>

class TProgressSource : public QObject {
    Q_OBJECT

public:
    explicit TProgressSource(QObject *parent, const QString &path = TProgressStore::DefaultPath());

    // Whether there is a store: a look at the folder, nothing opened.
    bool StoreExists() const;
    const QString &StorePath() const { return store.Path(); }
    // The figures now of the kinds given; none while there is no store that can be read.
    std::optional<TProgressFigures> Figures(const std::vector<TProgressKind> &kinds);
    // Every card; none while there is no store that can be read.
    std::optional<std::vector<TItemCard>> Cards();
    // What was read is read afresh at the next call, with what others wrote since.
    void ReadAfresh() { kept.reset(); }

    // An answer this program stored.
    void AnswerRecorded(const TAnswerRecord &answer);
    // After an answer is judged and stored: what was read is kept up to date with the answers
    // this program stored since, or read afresh when others wrote too; then the readers are
    // told. Reading all again at each answer would take as long as the learner's history.
    void AnswerJudged();

signals:
    void changed();

private:
    // What the answers' figures are made of.
    struct TAnswers {
        std::vector<TAnswerTally> Tallies;
        std::vector<TAnsweredAt> Recent; // from the first moment of the days the figures show
    };
    // As read, each part when first asked for, and then kept up to date.
    struct TKept {
        std::int64_t LastAnswer = 0;
        std::optional<std::vector<TItemCard>> Cards;
        std::optional<TAnswers> Answers;
    };

    bool Readable();
    TKept *Kept();
    const std::vector<TItemCard> *KeptCards();
    const TAnswers *KeptAnswers();
    bool KeepUpToDate();
    bool KeepAnswer(const TAnswerRecord &answer);

    TProgressStore store;
    std::optional<TKept> kept;
    // Stored by this program since the last answer judged.
    std::vector<TAnswerRecord> recorded;
};
