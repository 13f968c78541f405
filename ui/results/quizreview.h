// Looking back on the quiz: the results window, and practising the questions answered wrong.
#pragma once

#include "learncommands.h"

#include <QObject>
#include <QPointer>

class QAction;
class TfResults;
class TfTarvo1;
class TResultsModel;

// Listens to the main window's quiz signals and serves the commands "Resultater" and
// "Feeler widderhuelen" of its menu "Léieren". Belongs to the main window.
class TQuizReview : public QObject {
    Q_OBJECT

public:
    TQuizReview(TfTarvo1 *mainWindow, const TLearnCommands &commands);
    ~TQuizReview() override;

private:
    void mLearnResultsClick();
    void mLearnRepeatClick();
    void QuizFinished();

    TfTarvo1 *MainWindow;
    TResultsModel *Results;
    QAction *RepeatCommand;
    // Made when first asked for; a window of the main window's, but it shows our model.
    QPointer<TfResults> ResultsWindow;
};
