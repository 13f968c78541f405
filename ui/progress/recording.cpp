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

#include <array>

namespace {

const QString NotRecordedUntilRestart =
    QStringLiteral("Bis zum nächste Start gëtt de Fortschrëtt net notéiert; d'Datei bleift, "
                   "wéi se ass.");
const QString AnswersNoLongerRecorded =
    QStringLiteral("Dës Äntwert an déi nächst ginn net notéiert; de Quiz geet weider.");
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
        ShowCommands();
    }
    emit answerHandled(stored);
}

void TProgressRecording::ShowCommands()
{
    commands.Record->setChecked(recording);
    const std::vector<TItemCard> due = store.DueCards(TClock::Now());
    for (std::int32_t kind = 1; kind <= std::int32_t(commands.DueKinds.size()); ++kind) {
        QAction *command = commands.DueKinds[std::size_t(kind - 1)];
        const std::size_t count = DueEntries(kind, due).size();
        command->setText(QString::fromStdString(KindCaption(kind)) +
                         QStringLiteral(": %1 fälleg").arg(count));
        command->setEnabled(recording && count > 0);
        // Greyed, it says why, as "Fortschrëtt" does.
        command->setToolTip(recording ? QString() : DueNeedsRecordingTip);
    }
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
    for (const TItemCard &card : due) {
        // -1 for an item the data file no longer has: its card stays, but it is not asked.
        const std::int32_t entry =
            card.Kind == kind ? mainWindow->EntryNames().EntryOf(kind, card.Item) : -1;
        if (entry >= 0)
            entries.push_back(entry);
    }
    return entries;
}
