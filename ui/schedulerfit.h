// Fitting the scheduler to the learner: "Plang un mech upassen…" fits its parameters to the
// store's answers off the window's thread, tells how well the parameters in use and the fitted
// ones predict those answers, and keeps the fitted ones when they predict better and the learner
// agrees; "Plang zrécksetzen" brings the defaults back.
#pragma once

#include "fsrsfit.h"
#include "learncommands.h"
#include "progressstore.h"

#include <QFutureWatcher>
#include <QMessageBox>
#include <QObject>

class TfTarvo1;

class TSchedulerFitting : public QObject {
    Q_OBJECT

public:
    // Owned by the main window; writes the store lent, while recording.
    TSchedulerFitting(TfTarvo1 *mainWindow, const TLearnCommands &commands, TProgressStore &store);
    // Waits for a fit that still runs: it reads nothing of this object's.
    ~TSchedulerFitting() override;

signals:
    // Parameters were kept or forgotten: later answers, and the recall shown, go by others.
    void parametersChanged();

private:
    void mLearnFitClick();
    void mLearnFitResetClick();
    void FitDone();
    void OfferFit(const TFitComparison &comparison, const TFitMetrics &current,
                  const TFitMetrics &fitted);
    void ShowCommands();
    bool CanWrite() const;
    void Tell(QMessageBox::Icon icon, const QString &text);
    bool Agrees(const QString &question, const QString &name);
    int Show(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
             const QString &name);

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    TProgressStore &store;
    QFutureWatcher<TFitComparison> watcher;
    // From the command to the fit told.
    bool fitting = false;
};
