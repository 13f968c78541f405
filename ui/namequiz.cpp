// The name quiz's answer field: shown in the answer list's place for that kind, with folded
// completion over the communes' names, and their French names once the map has been read; what
// is typed is the answer given.
#include "namequiz.h"

#include "foldedcompleter.h"
#include "quizkinds.h"
#include "tarvo1.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

TNameQuiz::TNameQuiz(TfTarvo1 *main, const TLearnCommands &learnCommands)
    : QObject(main), mainWindow(main), commands(learnCommands)
{
    OfferNames();
    connect(main, &TfTarvo1::quizStarted, this, &TNameQuiz::QuizStarted);
    connect(main, &TfTarvo1::questionAsked, this, &TNameQuiz::QuestionAsked);
    connect(main, &TfTarvo1::answerJudged, this, &TNameQuiz::AnswerJudged);
    connect(commands.Answer, &QLineEdit::textChanged, this, &TNameQuiz::AnswerTyped);
    connect(commands.Answer, &QLineEdit::returnPressed, this, &TNameQuiz::ReturnPressed);
}

// The French names come with the map. A quiz on the map has it read by the time this room hears
// that the quiz started: the map controller, made before this room, shows the map first.
void TNameQuiz::OfferNames()
{
    const TQuizTables tables = mainWindow->QuizTables();
    std::vector<TOfferedName> names;
    for (std::size_t entry = 0; entry < tables.Communes.size(); ++entry) {
        const QString name = QString::fromStdString(tables.Communes[entry].Name);
        names.push_back({name, QString()});
        const std::string &french = FrenchNameOf(tables, std::int32_t(entry));
        if (!french.empty())
            names.push_back({QString::fromStdString(french), name});
    }
    mapNamesOffered = tables.Map && !tables.Map->FrenchNames.empty();
    SetFoldedCompletion(commands.Answer, names);
}

void TNameQuiz::QuizStarted(std::int32_t kind)
{
    if (!mapNamesOffered && RulesOf(kind).AnsweredBy == TAnsweredBy::TypedName)
        OfferNames();
    questionWaits = false;
    commands.Answer->setVisible(RulesOf(kind).AnsweredBy == TAnsweredBy::TypedName);
    commands.Answer->clear();
    commands.Answer->setReadOnly(true);
}

// In a quiz that mixes the kinds, the field is shown for the questions it answers only.
void TNameQuiz::QuestionAsked(std::int32_t kind)
{
    const bool typed = RulesOf(kind).AnsweredBy == TAnsweredBy::TypedName;
    commands.Answer->setVisible(typed);
    if (!typed)
        return;
    questionWaits = true;
    commands.Answer->clear();
    commands.Answer->setReadOnly(false);
    commands.Answer->setFocus();
}

// The answer stays in the field as it was judged.
void TNameQuiz::AnswerJudged()
{
    questionWaits = false;
    commands.Answer->setReadOnly(true);
    commands.Answer->completer()->popup()->hide();
}

void TNameQuiz::AnswerTyped()
{
    if (questionWaits)
        mainWindow->ChooseCommune(commands.Answer->text().toStdString());
}

// Return answers, as on the question button; in the completion list it takes the name chosen
// there and answers with it.
void TNameQuiz::ReturnPressed()
{
    if (questionWaits)
        commands.Question->click();
}
