// The learner's progress written out for other programs: every answer, and every item's card
// with its recall now, as two CSV files (UTF-8, RFC 4180, a header line, times in UTC as
// ISO 8601 with milliseconds). Free of widgets and of the store.
#pragma once

#include "fsrs.h"
#include "itemcard.h"
#include "progressstore.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The files' contents: a header line, then a line per answer or item, in the order given.
QByteArray AnswersCsv(const std::vector<TReviewRecord> &reviews);
// The recall by the parameters the scheduler schedules with.
QByteArray ItemsCsv(const std::vector<TItemCard> &cards, TMilliseconds now,
                    const TSchedulerParameters &parameters);

// The names of the two files in the folder chosen.
extern const QString AnswersFileName;
extern const QString ItemsFileName;

// What became of an export: nothing to say when both files were written, else what the learner
// is told.
struct TExportOutcome {
    bool Written = false;
    QString Message;
};

// Writes both files into the folder, each whole or not at all, replacing earlier ones; when the
// first cannot be written, neither is.
TExportOutcome ExportProgress(const QString &folder, const std::vector<TReviewRecord> &reviews,
                              const std::vector<TItemCard> &cards, TMilliseconds now,
                              const TSchedulerParameters &parameters);
