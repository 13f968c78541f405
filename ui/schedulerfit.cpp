// Fitting the scheduler to the learner's answers, and going back to its defaults.
#include "schedulerfit.h"

#include "clock.h"
#include "errordialog.h"
#include "tarvo1.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString DialogTitle = QStringLiteral("Plang");
const QString NeedsRecordingTip =
    QStringLiteral("Fir de Plang unzepassen: „Léieren“ → „Fortschrëtt notéieren“ uschalten.");
const QString NothingToResetTip = QStringLiteral("De Plang leeft mat senge Standardwäerter.");

// The cast picks one overload of toString whatever type std::size_t is on the platform; the locale
// then writes the number its own way.
QString Count(std::size_t count) { return QLocale().toString(qulonglong(count)); }

// Both texts go into one call of arg, which fills all places in a single pass, so a "%2" inside an
// inserted text would stay as it is.
QString Figures(const QString &which, const TFitMetrics &metrics)
{
    return QStringLiteral("%1: Log-Loss %2, RMSE (Bins) %3")
        .arg(which, QLocale().toString(metrics.LogLoss, 'f', 4),
             QLocale().toString(metrics.RmseBins, 'f', 4));
}

// What the fit learnt from, and how the parameters in use and the fitted ones predict the same
// answers.
QString FitReport(const TFitComparison &comparison, const TFitMetrics &current,
                  const TFitMetrics &fitted)
{
    const TFitResult &fit = comparison.Fit;
    QString text = QStringLiteral("Ugepasst op %1 vun %2 Äntwerten (déi, déi op eng Fro vun "
                                  "engem fréieren Dag kommen).")
                       .arg(Count(fit.Items), Count(fit.Answers));
    // A fit of this outcome is still compared and offered like a full one; the report only adds
    // why fewer parameters moved.
    if (fit.Outcome == TFitOutcome::InitialStabilitiesOnly)
        text += QStringLiteral("\nMat manner wéi 64 esou Äntwerten ginn nëmmen déi véier éischt "
                               "Stabilitéiten ugepasst.");
    text += QStringLiteral("\n\nWéi gutt si virauss soen, ob Dir eppes wësst, op deene selwechten "
                           "%1 Äntwerten (méi kleng ass besser):\n")
                .arg(Count(fit.MeasuredItems));
    text += Figures(QStringLiteral("Aktuell Parameteren"), current) + QLatin1Char('\n') +
            Figures(QStringLiteral("Nei Parameteren"), fitted);
    return text;
}

} // namespace

// The commands are copied, but the store is held by reference and must outlive this object:
// DestroyWindows deletes the main window, and this child with it, before it resets the store.
TSchedulerFitting::TSchedulerFitting(TfTarvo1 *main, const TLearnCommands &learnCommands,
                                     TProgressStore &lent)
    : QObject(main), mainWindow(main), commands(learnCommands), store(lent)
{
    ConnectHandler(commands.Fit, &QAction::triggered, this, &TSchedulerFitting::mLearnFitClick);
    ConnectHandler(commands.FitReset, &QAction::triggered, this,
                   &TSchedulerFitting::mLearnFitResetClick);
    // The watcher lives on the window's thread and reports through its event loop, so FitDone may
    // open dialogs and use the store although the fit ran elsewhere.
    ConnectHandler(&watcher, &QFutureWatcher<TFitComparison>::finished, this,
                   &TSchedulerFitting::FitDone);
    // Recording may be switched between two openings of the menu, so the commands are brought up
    // to date each time it is about to show.
    connect(commands.Learn, &QMenu::aboutToShow, this, &TSchedulerFitting::ShowCommands);
}

TSchedulerFitting::~TSchedulerFitting() { watcher.waitForFinished(); }

// Kept parameters are written into the store, which is written only while recording.
bool TSchedulerFitting::CanWrite() const { return store.IsWritable() && store.Recording(); }

void TSchedulerFitting::ShowCommands()
{
    const bool writable = CanWrite();
    commands.Fit->setEnabled(writable && !fitting);
    commands.Fit->setToolTip(writable ? QString() : NeedsRecordingTip);
    // The store is asked for a kept fit only when it can be written; otherwise the reset is
    // disabled whatever it holds.
    const bool kept = writable && store.KeptFit().has_value();
    commands.FitReset->setEnabled(kept);
    commands.FitReset->setToolTip(!writable ? NeedsRecordingTip
                                  : kept    ? QString()
                                            : NothingToResetTip);
}

// The answers are read here, on the window's thread, which owns the store's connection; the fit
// runs on a thread of the pool with its own copy of them.
void TSchedulerFitting::mLearnFitClick()
{
    // The command is disabled then, but a trigger from code still reaches here.
    if (!CanWrite() || fitting)
        return;
    std::optional<std::vector<TAnswerHistory>> histories = store.AnswerHistories();
    // Only a failed read ends here. A store read well but without answers gives an empty list,
    // which goes on to the fit.
    if (!histories) {
        Tell(QMessageBox::Warning, QStringLiteral("D'Äntwerte vum Fortschrëtt kënnen net gelies "
                                                  "ginn; de Plang bleift, wéi en ass."));
        return;
    }
    // The fit is measured against what is in use: the kept parameters, or the defaults when none
    // were kept or they were forgotten.
    const std::optional<TKeptFit> kept = store.KeptFit();
    const TFsrsParameters current =
        kept ? FsrsParametersOf(kept->Parameters) : DefaultFsrsParameters;
    // Set before the fit starts, so that a second trigger returns early and cannot replace the
    // future being watched.
    fitting = true;
    commands.Fit->setEnabled(false);
    watcher.setFuture(QtConcurrent::run(
        [answers = std::move(*histories), current] { return FitAgainst(answers, current); }));
}

void TSchedulerFitting::FitDone()
{
    // Cleared before ShowCommands, which would otherwise leave the fit command disabled.
    fitting = false;
    ShowCommands();
    const TFitComparison comparison = watcher.result();
    const TFitResult &fit = comparison.Fit;
    // Either set of metrics may be missing; the other branch dereferences both, so each is checked
    // here along with the outcome.
    if (fit.Outcome == TFitOutcome::TooFewItems || !fit.FittedMetrics ||
        !comparison.CurrentMetrics) {
        Tell(QMessageBox::Information,
             QStringLiteral("Ze wéineg Äntwerte fir de Plang unzepassen: vun %1 Äntwerten zielen "
                            "%2, et brauch der op d'mannst 8. Eng Äntwert zielt, wann déi selwecht "
                            "Fro schonn un engem fréieren Dag gestallt gouf. De Plang bleift, wéi "
                            "en ass.")
                 .arg(Count(fit.Answers), Count(fit.Items)));
    } else {
        OfferFit(comparison, *comparison.CurrentMetrics, *fit.FittedMetrics);
    }
}

void TSchedulerFitting::OfferFit(const TFitComparison &comparison, const TFitMetrics &current,
                                 const TFitMetrics &fitted)
{
    const QString report = FitReport(comparison, current, fitted);
    // Without a better prediction nothing is asked or written, and the parameters in use stay.
    if (!comparison.FitIsBetter()) {
        Tell(QMessageBox::Information,
             report +
                 QStringLiteral("\n\nDéi aktuell Parameteren passen am beschten; si bleiwen."));
        return;
    }
    if (!Agrees(report + QStringLiteral("\n\nDéi nei Parameteren halen? All Äntwert vun elo un "
                                        "gëtt domat geplangt; wat elo fälleg ass, bleift "
                                        "fälleg."),
                QStringLiteral("FitDialog")))
        return;
    // Built after the learner has agreed, so the time kept is that of the consent. The metrics of
    // both parameter sets are stored with the fitted parameters.
    const TKeptFit kept = {TClock::Now(), std::int64_t(comparison.Fit.Items),
                           SchedulerParametersOf(comparison.Fit.Parameters), current, fitted};
    // The signal goes out only after a successful write; CreateWindows connects it to the progress
    // source, which serves the progress window and the map.
    if (store.KeepFit(kept))
        emit parametersChanged();
    else
        Tell(QMessageBox::Warning, QStringLiteral("Déi nei Parameteren kënnen net an de "
                                                  "Fortschrëtt geschriwwe ginn; de Plang bleift, "
                                                  "wéi en ass."));
    // A fit just kept makes the reset command available.
    ShowCommands();
}

void TSchedulerFitting::mLearnFitResetClick()
{
    // Repeats the conditions under which ShowCommands enables the reset, for a trigger that comes
    // when the menu has not refreshed it.
    if (!CanWrite() || !store.KeptFit())
        return;
    if (!Agrees(QStringLiteral("Zréck op de Standardplang? Déi ugepasst Parameteren ginn "
                               "vergiess, all Äntwert vun elo un gëtt erëm mat de Standardwäerter "
                               "geplangt; wat elo fälleg ass, bleift fälleg."),
                QStringLiteral("FitResetDialog")))
        return;
    // With the fits forgotten, KeptFit is empty, and the next fit is compared with the defaults
    // again.
    if (store.ForgetFits())
        emit parametersChanged();
    else
        Tell(QMessageBox::Warning, QStringLiteral("De Fortschrëtt ka net geschriwwe ginn; de Plang "
                                                  "bleift, wéi en ass."));
    ShowCommands();
}

void TSchedulerFitting::Tell(QMessageBox::Icon icon, const QString &text)
{
    Show(icon, text, QMessageBox::Ok, QStringLiteral("FitDialog"));
}

// A yes, never the default, keeps what is asked.
bool TSchedulerFitting::Agrees(const QString &question, const QString &name)
{
    // Escape or closing the box counts as No, the only button with a rejecting role, so just a
    // pressed Yes gives true.
    return Show(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, name) ==
           QMessageBox::Yes;
}

// Every dialog of this class passes through here. It blocks its caller until answered, while exec
// keeps handling the window's events.
int TSchedulerFitting::Show(QMessageBox::Icon icon, const QString &text,
                            QMessageBox::StandardButtons buttons, const QString &name)
{
    QMessageBox box(icon, DialogTitle, text, buttons, mainWindow);
    box.setObjectName(name);
    // Set explicitly, since Qt otherwise guesses the format from the text, and rich text would
    // swallow the report's line breaks.
    box.setTextFormat(Qt::PlainText);
    // A question gets No as its default, so a hasty Return changes nothing; a message with Ok
    // alone needs no choice.
    if (buttons.testFlag(QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    return box.exec();
}
