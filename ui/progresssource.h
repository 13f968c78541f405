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

    // Tells the readers that the store has changed.
    void AnswerRecorded();

signals:
    void changed();

private:
    bool Readable();

    TProgressStore store;
};
