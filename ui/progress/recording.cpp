// Recording the learner's progress and asking the due reviews.
#include "recording.h"

#include "clock.h"
#include "errordialog.h"
#include "quizkinds.h"
#include "quizrecord.h"
#include "storefaulttext.h"
#include "tarvo1.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>
#include <array>

namespace {

const QString NotRecordedUntilRestart =
    QStringLiteral("Bis zum nächste Start gëtt de Fortschrëtt net notéiert; d'Datei bleift, "
                   "wéi se ass.");
const QString AnswersNoLongerRecorded =
    QStringLiteral("Dës Äntwert an déi nächst ginn net notéiert; de Quiz geet weider.");
// The due command over every kind; its access letter is one no kind's caption takes.
const QString AllKindsCaption = QStringLiteral("A&lles");
const QString DueNeedsRecordingTip =
    QStringLiteral("Fir ze widderhuelen: „Léieren“ → „Fortschrëtt notéieren“ uschalten.");
const QString RecordedOnceFree =
    QStringLiteral("Dës Äntwert an déi nächst ginn net notéiert, bis d'Datei fräi ass; duerno "
                   "gëtt erëm notéiert, an de Quiz geet weider.");
const QString TryAgainOnceFree =
    QStringLiteral("Probéiert et nach eng Kéier, wann d'Datei fräi ass.");

} // namespace

TProgressRecording::TProgressRecording(TfTarvo1 *main, const TLearnCommands &learnCommands,
                                       TProgressStore &lent)
    : QObject(main), mainWindow(main), commands(learnCommands), store(lent)
{
    connect(commands.Record, &QAction::triggered, this,
            [this](bool checked) { RunHandler([&] { mLearnRecordClick(checked); }); });
    for (std::int32_t kind = 1; kind <= std::int32_t(commands.DueKinds.size()); ++kind)
        connect(commands.DueKinds[std::size_t(kind - 1)], &QAction::triggered, this,
                [this, kind] { RunHandler([&] { mLearnDueClick(kind); }); });
    ConnectHandler(commands.DueAll, &QAction::triggered, this,
                   &TProgressRecording::mLearnDue0Click);
    for (QMenu *menu : {commands.Learn, commands.Due})
        connect(menu, &QMenu::aboutToShow, this, &TProgressRecording::ShowCommands);
    commands.Due->setToolTipsVisible(true);
    connect(main, &TfTarvo1::questionAsked, this, &TProgressRecording::QuestionAsked);
    connect(main, &TfTarvo1::answerJudged, this, &TProgressRecording::AnswerJudged);
}

void TProgressRecording::OpenStore()
{
    // Without a store the learner has never turned recording on: nothing is made.
    if (!store.Exists())
        return;
    // While recording is off the store is only read, and nothing is written into it or beside
    // it. A store that cannot be written matters only to a learner who records.
    if (!store.OpenToRead() || (store.Recording() && !store.OpenExisting()))
        ShowFault(NotRecordedUntilRestart);
    recording = store.IsWritable() && store.Recording();
    ShowCommands();
}

void TProgressRecording::mLearnRecordClick(bool checked)
{
    if (checked && !StartRecording())
        ShowFault(store.Fault() == TStoreFault::InUse ? TryAgainOnceFree : NotRecordedUntilRestart);
    if (!checked)
        StopRecording();
    ShowCommands();
}

bool TProgressRecording::StartRecording()
{
    recording = (store.IsWritable() || store.OpenOrCreate()) && store.SetRecording(true);
    return recording;
}

// The choice is kept where the store can keep it; recording stops either way, and from then on
// the store is only read.
void TProgressRecording::StopRecording()
{
    recording = false;
    if (!store.IsWritable())
        return;
    if (!store.SetRecording(false))
        ShowFault(QString());
    store.OpenToRead();
}

void TProgressRecording::mLearnDueClick(std::int32_t kind)
{
    const std::vector<std::int32_t> entries = DueEntries(kind, store.DueCards(TClock::Now()));
    // The command is disabled then, but a trigger from code still reaches here.
    if (!recording || entries.empty())
        return;
    mainWindow->ReviewQuestions(kind, entries);
}

void TProgressRecording::mLearnDue0Click()
{
    const std::vector<TMixedQuestion> questions = DueQuestions(store.DueCards(TClock::Now()));
    if (!recording || questions.empty())
        return;
    mainWindow->ReviewMixedQuestions(questions);
}

void TProgressRecording::QuestionAsked() { sinceAsked.start(); }

// Committed here, before the window paints the feedback line that the answer's signal follows.
void TProgressRecording::AnswerJudged(const TJudgedQuestion &judged)
{
    std::vector<TRecordedAnswer> stored;
    if (recording) {
        const TAnswerRecord answer = {judged.Kind,    judged.Question, ShownAnswer(judged.Given),
                                      judged.Correct, TClock::Now(),   sinceAsked.elapsed()};
        if (const std::optional<TCard> card = store.Record(answer)) {
            stored.push_back({answer, *card});
            toldInUse = false;
        } else if (store.Fault() == TStoreFault::InUse) {
            // Not broken: recording goes on, told once, and takes up again when it is free.
            if (!toldInUse)
                ShowFault(RecordedOnceFree);
            toldInUse = true;
        } else {
            recording = false;
            ShowFault(AnswersNoLongerRecorded);
        }
        // The due counts are not read again here: their menus count them when they open.
        commands.Record->setChecked(recording);
    }
    emit answerHandled(stored);
}

void TProgressRecording::ShowCommands()
{
    commands.Record->setChecked(recording);
    const std::vector<TMixedQuestion> due = DueQuestions(store.DueCards(TClock::Now()));
    ShowDueCommand(commands.DueAll, AllKindsCaption, due.size());
    for (std::int32_t kind = 1; kind <= std::int32_t(commands.DueKinds.size()); ++kind) {
        const auto count =
            std::count_if(due.begin(), due.end(),
                          [kind](const TMixedQuestion &question) { return question.Kind == kind; });
        ShowDueCommand(commands.DueKinds[std::size_t(kind - 1)],
                       QString::fromStdString(KindCaption(kind)), std::size_t(count));
    }
}

void TProgressRecording::ShowDueCommand(QAction *command, const QString &caption,
                                        std::size_t count) const
{
    command->setText(caption + QStringLiteral(": %1 fälleg").arg(count));
    command->setEnabled(recording && count > 0);
    // Greyed, it says why, as "Fortschrëtt" does.
    command->setToolTip(recording ? QString() : DueNeedsRecordingTip);
}

void TProgressRecording::ShowFault(const QString &consequence)
{
    QString text = FaultText(store.Fault(), store.Path());
    if (!consequence.isEmpty())
        text += QStringLiteral("\n\n") + consequence;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Fortschrëtt"), text, QMessageBox::Ok,
                    mainWindow);
    box.setObjectName(QStringLiteral("StoreFaultDialog"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::vector<std::int32_t> TProgressRecording::DueEntries(std::int32_t kind,
                                                         const std::vector<TItemCard> &due) const
{
    std::vector<std::int32_t> entries;
    for (const TMixedQuestion &question : DueQuestions(due)) {
        if (question.Kind == kind)
            entries.push_back(question.Entry);
    }
    return entries;
}

std::vector<TMixedQuestion>
TProgressRecording::DueQuestions(const std::vector<TItemCard> &due) const
{
    std::vector<TMixedQuestion> questions;
    for (const TItemCard &card : due) {
        // A kind only a newer program asks stays in the store, unasked, as an item gone does.
        const std::int32_t entry =
            KnowsKind(card.Kind) ? mainWindow->EntryNames().EntryOf(card.Kind, card.Item) : -1;
        if (entry >= 0)
            questions.push_back({card.Kind, entry});
    }
    return questions;
}
