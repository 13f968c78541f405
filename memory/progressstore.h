// The learner's store: every answer recorded, and each item's card of the review scheduler, in
// one SQLite file that outside tools may read. Free of widgets.
#pragma once

#include "fsrs.h"
#include "fsrsfit.h"
#include "itemcard.h"
#include "progressfigures.h"
#include "storefile.h"
#include "studyhistory.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One judged answer, as recorded. Texts are UTF-8 bytes, stored as they are.
struct TAnswerRecord {
    std::int32_t Kind = 0;
    std::string Item;  // the commune's name, or the canton's in kind 4
    std::string Given; // as the results window shows it
    bool Correct = false;
    TMilliseconds AnsweredAt = 0;
    std::int64_t TookMs = 0; // from asking to answering
};

// One answer as the store's review table keeps it, with the rating the scheduler was given.
struct TReviewRecord {
    TAnswerRecord Answer;
    TRating Rating = TRating::Again;
};

// An answer stored, and its item's card as saved with it.
struct TRecordedAnswer {
    TAnswerRecord Answer;
    TCard Card;
};

// The answers stored after a number, and the number of the last of them.
struct TLaterAnswers {
    std::int64_t Last = 0;
    std::vector<TRecordedAnswer> Answers; // given and time taken left empty
};

// Scheduler parameters fitted to the learner's answers and kept: when, from how many items, and
// the log loss and RMSE (bins) of the parameters in use before and of these, on the same items.
struct TKeptFit {
    TMilliseconds FittedAt = 0;
    std::int64_t Items = 0;
    TSchedulerParameters Parameters = DefaultSchedulerParameters;
    TFitMetrics Before;
    TFitMetrics After;
};

// A parameter set kept, in force for the answers from the time it was kept on.
struct TParametersKept {
    TMilliseconds From = 0;
    TSchedulerParameters Parameters = DefaultSchedulerParameters;
};
// The sets kept, in the order kept.
using TParameterHistory = std::vector<TParametersKept>;

// The parameters an answer at the time was scheduled with: the last set kept at or before it,
// else the defaults.
const TSchedulerParameters &ParametersInForce(const TParameterHistory &history, TMilliseconds at);

// What adding the answers from another store did.
struct TMergeOutcome {
    std::int64_t Added = 0;
    std::int32_t CardsChanged = 0;
};

class TStatements;

class TProgressStore {
public:
    // The store's file: valdora1/progress.sqlite in the user's data folder ($XDG_DATA_HOME,
    // ~/.local/share when that is unset).
    static QString DefaultPath();

    // Nothing is opened or created yet.
    explicit TProgressStore(const QString &path = DefaultPath());
    ~TProgressStore();
    TProgressStore(const TProgressStore &) = delete;
    TProgressStore &operator=(const TProgressStore &) = delete;

    const QString &Path() const { return path; }
    bool Exists() const;
    // Whether it can be read: checked and opened, to read or to write.
    bool IsOpen() const { return readable; }
    // Whether answers can be stored in it.
    bool IsWritable() const { return database != nullptr; }
    // Why the last opening, or a writing since, failed; None while nothing has failed since
    // the last opening began.
    TStoreFault Fault() const { return fault; }

    // Opens the store to be read if its file exists, after checking it without writing
    // anything: a file that is not a store of this version is never changed. Nothing is written
    // into it or made beside it; each reading reads the file as it is then. Creates nothing
    // when it is absent.
    bool OpenToRead();
    // Opens the store to be written too. False (and Fault() Unwritable) when it can be read but
    // not written: it is then open to be read.
    bool OpenExisting();
    // Opens the store to be written, creating it first when it is absent: complete or not at
    // all, with its folder readable by the user alone.
    bool OpenOrCreate();
    void Close();

    // Whether the learner wants answers recorded, as kept in the store: off in a new one. Read
    // when the store is checked, so it is known also of a store that cannot be written.
    bool Recording() const { return recording; }
    bool SetRecording(bool on);

    // Each reading below is one read transaction, and gives nothing when the store cannot be
    // read.
    // The answers of each kind that has any, and how many of them were right.
    std::vector<TAnswerTally> AnswerTallies() const;
    // When each answer from the time on was given, and whether it was right.
    std::vector<TAnsweredAt> AnswersSince(TMilliseconds from) const;
    // The number of the last answer stored, 0 for none; each answer added takes the next one.
    // None when it cannot be read.
    std::optional<std::int64_t> LastAnswer() const;
    // The answers stored after the number, in their order, each with its item's card as it is
    // now: what others stored since the number was read.
    std::optional<TLaterAnswers> AnswersAfter(std::int64_t number) const;
    // The cards due at the time, the earliest first (ties by kind, then name).
    std::vector<TItemCard> DueCards(TMilliseconds now) const;
    // Every card, by kind and then name.
    std::vector<TItemCard> Cards() const;
    // Every answer, in the order stored; none when it cannot be read.
    std::optional<std::vector<TReviewRecord>> Reviews() const;
    // The answers per local day of the zone and per kind, and the long due spells.
    std::optional<TStudyHistory> StudyHistory(const QTimeZone &zone) const;
    // The cards changed since the time, as they were then, by kind and then name.
    std::optional<std::vector<TItemCard>> CardsChangedSince(TMilliseconds then) const;

    // Every item's answers, as the scheduler's fit reads them; none when it cannot be read.
    std::optional<std::vector<TAnswerHistory>> AnswerHistories() const;
    // The parameters kept last, by which every answer from then on is scheduled; none while the
    // defaults are in use (also in a store from before, or one whose kept values are unsound).
    std::optional<TKeptFit> KeptFit() const;
    // Every set kept, to replay answers with the parameters they were scheduled with; a set
    // whose kept values are unsound stands for the defaults. None when it cannot be read.
    std::optional<TParameterHistory> ParameterHistory() const;
    // Keeps the parameters for every later answer; the cards keep their due times until their
    // next answer. Forgetting them brings the defaults back. False when it cannot be written.
    bool KeepFit(const TKeptFit &fit);
    bool ForgetFits();

    // Adds the answer and updates its item's card, in one transaction, and gives the card as
    // saved. None when it cannot be stored, and then nothing of it is; Fault() tells why:
    // InUse while another program holds the file (the store stays open, a later answer may be
    // stored), Removed when its file was removed or replaced (the store is closed then), or
    // Unwritable.
    std::optional<TCard> Record(const TAnswerRecord &answer);
    // Adds the answers it does not hold, those of the same moment, kind and item counting as held
    // as often as it holds such, and makes each card they touch anew from all its answers in the
    // order they were given; all in one transaction. None (and Fault()) when it cannot be
    // written; then nothing of it is.
    std::optional<TMergeOutcome> AddAnswers(const std::vector<TReviewRecord> &answers);
    // How many answers were stored through this object.
    std::int64_t AnswersStoredHere() const { return answersStoredHere; }

private:
    bool Create();
    TStoreFault Check();
    bool HoldsNothing(const QString &file) const;
    bool Fail(TStoreFault why);
    bool Write(const std::function<bool(QSqlDatabase &)> &work);
    TStoreFault Transact(const std::function<bool(QSqlDatabase &)> &work);
    bool Read(const std::function<bool(QSqlDatabase &)> &work) const;

    QString path;
    QString connectionName;
    std::unique_ptr<TStoreConnection> database; // while it can be written
    // The statements of recording an answer, on that connection; declared after it, so that
    // they go first.
    std::unique_ptr<TStatements> writing;
    bool readable = false;
    std::int64_t answersStoredHere = 0;
    bool recording = false;
    TStoreFault fault = TStoreFault::None;
};
