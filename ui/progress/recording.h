// Recording the learner's progress: "Fortschrëtt notéieren" turns it on and off, every judged
// answer goes into the store, and "Widderhuelen" asks the items that are due again.
#pragma once

#include "judgedquestion.h"
#include "learncommands.h"
#include "progressstore.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class TfTarvo1;

class TProgressRecording : public QObject {
    Q_OBJECT

public:
    // Owned by the main window; writes the store lent, which it opens no sooner than OpenStore.
    TProgressRecording(TfTarvo1 *mainWindow, const TLearnCommands &commands, TProgressStore &store);

    // Opens the store if there is one, to be written if the learner chose to record and else
    // only to be read, and records from then on if the learner chose so. Called once the main
    // window has been painted first, never on the way there.
    void OpenStore();

signals:
    // Once for each answer judged, after it is stored: the answer with its card as saved, or
    // nothing when it was not recorded.
    void answerHandled(const std::vector<TRecordedAnswer> &stored);

private:
    void mLearnRecordClick(bool checked);
    void mLearnDueClick(std::int32_t kind);
    void mLearnDue0Click();
    void QuestionAsked();
    void AnswerJudged(const TJudgedQuestion &judged);

    bool StartRecording();
    void StopRecording();
    void ShowCommands();
    void ShowFault(const QString &consequence);
    // The entries of the kind's cards that are due now and whose item the data file still has,
    // the earliest due first.
    std::vector<std::int32_t> DueEntries(std::int32_t kind,
                                         const std::vector<TItemCard> &due) const;
    // The same for every kind this program knows, each card once, with its kind.
    std::vector<TMixedQuestion> DueQuestions(const std::vector<TItemCard> &due) const;
    // Shows a due command with its count, enabled when there is something to review.
    void ShowDueCommand(QAction *command, const QString &caption, std::size_t count) const;

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    TProgressStore &store;
    bool recording = false;
    // Whether the learner was told that the store is in use, since an answer was last stored.
    bool toldInUse = false;
    // Runs from the question to its answer.
    QElapsedTimer sinceAsked;
};
