// Looking back on the quiz: the results window, and practising the questions answered wrong.
#include "quizreview.h"

#include "errordialog.h"
#include "results.h"
#include "resultsmodel.h"
#include "tarvo1.h"

#include <QAction>

TQuizReview::TQuizReview(TfTarvo1 *mainWindow, const TLearnCommands &commands)
    : QObject(mainWindow), MainWindow(mainWindow), Results(new TResultsModel(this)),
      RepeatCommand(commands.Repeat)
{
    connect(MainWindow, &TfTarvo1::quizStarted, Results,
            [this] { Results->StartQuiz(MainWindow->MixesKinds()); });
    connect(MainWindow, &TfTarvo1::answerJudged, Results, &TResultsModel::Add);
    connect(MainWindow, &TfTarvo1::quizFinished, this, &TQuizReview::QuizFinished);
    ConnectHandler(commands.Results, &QAction::triggered, this, &TQuizReview::mLearnResultsClick);
    ConnectHandler(RepeatCommand, &QAction::triggered, this, &TQuizReview::mLearnRepeatClick);
}

// The window goes before the model it shows.
TQuizReview::~TQuizReview() { delete ResultsWindow; }

void TQuizReview::mLearnResultsClick()
{
    if (!ResultsWindow)
        ResultsWindow = new TfResults(Results, MainWindow);
    ResultsWindow->ShowInFront();
}

void TQuizReview::mLearnRepeatClick()
{
    const TMissedQuestions &missed = Results->Record().LastMissed();
    // The command is disabled then, but a trigger from code still reaches here.
    if (missed.Mixed.empty())
        return;
    if (missed.Kind == 0)
        MainWindow->RepeatMixedQuestions(missed.Mixed);
    else
        MainWindow->RepeatQuestions(missed.Kind, missed.Entries);
}

void TQuizReview::QuizFinished()
{
    Results->FinishQuiz();
    RepeatCommand->setEnabled(!Results->Record().LastMissed().Mixed.empty());
}
