// Serves "Fortschrëtt exportéieren…" and "Fortschrëtt vun engem anere Computer derbäisetzen…" of
// the menu "Léieren": the learner's progress written out as CSV files, and the answers of a store
// from another computer added to this one.
#include "progresstransfer.h"

#include "clock.h"
#include "errordialog.h"
#include "progressexport.h"
#include "progresssource.h"
#include "progressstore.h"
#include "storefaulttext.h"
#include "tarvo1.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString Title = QStringLiteral("Fortschrëtt");
const QString NoStoreTip =
    QStringLiteral("Fir de Fortschrëtt ze exportéieren: „Léieren“ → „Fortschrëtt notéieren“ "
                   "uschalten.");
// Adding writes the store, which only recording does.
const QString MergeNeedsRecordingTip =
    QStringLiteral("Fir Fortschrëtt derbäizesetzen: „Léieren“ → „Fortschrëtt notéieren“ "
                   "uschalten.");

// Qt's own dialogs, alike on every desktop.
constexpr QFileDialog::Options DialogOptions = QFileDialog::DontUseNativeDialog;

QString Answers(std::int64_t count)
{
    return count == 1 ? QStringLiteral("1 Äntwert") : QStringLiteral("%1 Äntwerten").arg(count);
}

QString Cards(std::int32_t count)
{
    return count == 1 ? QStringLiteral("1 Fro") : QStringLiteral("%1 Froen").arg(count);
}

} // namespace

TProgressTransfer::TProgressTransfer(TfTarvo1 *main, const TLearnCommands &commands,
                                     TProgressStore &lent, TProgressSource *reader)
    : QObject(main), mainWindow(main), exportCommand(commands.Export), mergeCommand(commands.Merge),
      store(lent), source(reader)
{
    ConnectHandler(exportCommand, &QAction::triggered, this, &TProgressTransfer::mLearnExportClick);
    ConnectHandler(mergeCommand, &QAction::triggered, this, &TProgressTransfer::mLearnMergeClick);
    // Looked at whenever the menu opens: recording may have made the store since.
    connect(commands.Learn, &QMenu::aboutToShow, this, &TProgressTransfer::ShowCommandState);
    commands.Learn->setToolTipsVisible(true);
    // A look at the folder, no more, once the event loop runs.
    QTimer::singleShot(0, this, &TProgressTransfer::ShowCommandState);
}

void TProgressTransfer::ShowCommandState()
{
    const bool storeExists = store.Exists();
    exportCommand->setEnabled(storeExists);
    exportCommand->setToolTip(storeExists ? QString() : NoStoreTip);
    mergeCommand->setEnabled(store.IsWritable() && store.Recording());
    mergeCommand->setToolTip(mergeCommand->isEnabled() ? QString() : MergeNeedsRecordingTip);
}

void TProgressTransfer::Tell(const QString &text, bool fault)
{
    QMessageBox box(fault ? QMessageBox::Warning : QMessageBox::Information, Title, text,
                    QMessageBox::Ok, mainWindow);
    box.setObjectName(QStringLiteral("ProgressTransferDialog"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TProgressTransfer::mLearnExportClick()
{
    if (!store.IsOpen() && !store.OpenToRead()) {
        Tell(FaultText(store.Fault(), store.Path()), true);
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        mainWindow, QStringLiteral("Fortschrëtt exportéieren an den Dossier"), QDir::homePath(),
        DialogOptions | QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    const std::optional<std::vector<TReviewRecord>> reviews = store.Reviews();
    if (!reviews) {
        Tell(FaultText(TStoreFault::Unreadable, store.Path()), true);
        return;
    }
    const TExportOutcome outcome =
        ExportProgress(folder, *reviews, store.Cards(), TClock::Now(), source->Parameters());
    if (!outcome.Written)
        Tell(outcome.Message, true);
}

// The other file is only read: its own checks tell why it cannot be, and nothing is added then.
void TProgressTransfer::mLearnMergeClick()
{
    const QString path = QFileDialog::getOpenFileName(
        mainWindow, QStringLiteral("Fortschrëtt vun engem anere Computer"), QDir::homePath(),
        QStringLiteral("Fortschrëtt (*.sqlite);;All Dateien (*)"), nullptr, DialogOptions);
    if (path.isEmpty())
        return;
    TProgressStore other(path);
    if (!other.OpenToRead()) {
        Tell(FaultText(other.Exists() ? other.Fault() : TStoreFault::Unreadable, path), true);
        return;
    }
    const std::optional<std::vector<TReviewRecord>> answers = other.Reviews();
    if (!answers) {
        Tell(FaultText(TStoreFault::Unreadable, path), true);
        return;
    }
    const std::optional<TMergeOutcome> merged = store.AddAnswers(*answers);
    if (!merged) {
        Tell(FaultText(store.Fault(), store.Path()) +
                 QStringLiteral("\n\nEt gouf näischt derbäigesat."),
             true);
        return;
    }
    source->ReadAfresh();
    source->AnswerHandled({});
    Tell(QStringLiteral("%1 derbäigesat, %2 nei gerechent.")
             .arg(Answers(merged->Added), Cards(merged->CardsChanged)),
         false);
}
