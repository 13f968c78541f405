// The main window: menu, question cycle, score grid and the quiz state of the whole run.
#pragma once

#include "judgedquestion.h"
#include "learncommands.h"
#include "session.h"
#include "townships.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ui {
class TfTarvo1;
}

// Shows the running quiz, which its session runs on the window's quiz state.
class TfTarvo1 : public QMainWindow, private TQuizFrontend {
    Q_OBJECT

public:
    explicit TfTarvo1(QWidget *parent = nullptr);
    ~TfTarvo1() override;

    // What the window needs only once in use, set up after its first paint: the answer
    // lists' drop-down rows.
    void PrepareForUse();

    // The data as loaded, for the windows that show the quiz another way.
    const TTownships &Communes() const { return Townships; }
    const TCantonNames &Cantons() const { return CantonNames; }
    // The tables with what the map tells of them, once read.
    TQuizTables QuizTables() const { return session.Tables(); }
    // The entries of the tables by their names, as the store names its items.
    const TEntryNames &EntryNames() const { return session.EntryNames(); }
    // The commands of "Léieren" and the question button, for the windows that serve them.
    TLearnCommands Commands() const;

    // Starts a quiz of the kind over exactly the given entries, each asked once in a new random
    // order; the count field shows their number and stays read-only until the verdict.
    void RepeatQuestions(std::int32_t kind, const std::vector<std::int32_t> &entries);
    // The same, asking the entries in the order given.
    void ReviewQuestions(std::int32_t kind, const std::vector<std::int32_t> &entries);

    // Starts a quiz over exactly the given questions of any kinds, each asked once as its own
    // kind, in the order given (Review) or in a new random order (Repeat); the count field as
    // above.
    void ReviewMixedQuestions(const std::vector<TMixedQuestion> &questions);
    void RepeatMixedQuestions(const std::vector<TMixedQuestion> &questions);
    // Whether the running quiz mixes the kinds.
    bool MixesKinds() const { return session.MixesKinds(); }

    // The map and name quizzes: started on the communes the map shows, answered by the commune
    // chosen there, by a click or the arrow keys, or the name typed (empty for none).
    void StartOnMap(std::int32_t kind, const std::vector<std::int32_t> &communes);
    void ChooseCommune(const std::string &name, TChosenBy chosenBy = TChosenBy::Click);
    // The neighbours quiz: answered by the communes chosen on the map, by their names.
    void ChooseCommunes(const std::vector<std::string> &names);
    // What the map tells of the communes, once the map window has read it.
    void MapRead(TMapFacts facts) { session.MapRead(std::move(facts)); }
    // The canton the kinds that keep to one draw from from the next quiz on; empty for all.
    void PractiseCanton(const std::string &canton) { session.PractiseCanton(canton); }
    // The canton the running quiz keeps to when it is of the kind; empty for the whole country.
    const std::string &CantonKeptTo(std::int32_t kind) const;

signals:
    // A quiz command has put the window into the starting state of the kind.
    void quizStarted(std::int32_t kind);
    // A question has been asked: the commune's index, or the canton's in kind 4.
    void questionAsked(std::int32_t kind, std::int32_t entry);
    // An answer has been judged and the feedback line shows it; the score follows.
    void answerJudged(const TJudgedQuestion &judged);
    // The verdict has been shown and closed; the quiz is over.
    void quizFinished();

protected:
    bool event(QEvent *event) override;

private:
    friend void NewQuiz(std::int32_t kind, TEmblemsDone &EmblemsDone, TTownshipsDone &TownshipsDone,
                        std::int32_t &QuestionsAsked, std::int32_t &CorrectAnswers);

    void FormCreate();
    void FormActivate();
    void mQuiz1Click();
    void mQuiz2Click();
    void mQuiz3Click();
    void mQuiz4Click();
    void mQuizExitClick();
    void mHelpAboutClick();
    void btQuestionClick();
    void btEmblemClick();

    void ShowCount(const std::string &text, bool readOnly) override;
    void ShowNewQuiz() override;
    void QuizReady() override;
    void ShowKind() override;
    // The kind's title line and the controls its answer is given in.
    void ShowControlsOf(std::int32_t kind);
    void AskQuestion();
    void AnswerQuestion();
    TJudgedQuestion JudgeAnswer();
    void ShowFeedback(const std::string &text, const QColor &color);
    void ShowScore();
    void ApplyDesignLook();
    void ShowFailedLoad();

    std::unique_ptr<Ui::TfTarvo1> ui;

    std::int32_t QuizKind = 0;
    std::int32_t EmblemIndex = 0;
    std::int32_t TownshipIndex = 0;
    std::int32_t QuestionTotal = 0;
    std::int32_t QuestionsAsked = 0;
    std::int32_t CorrectAnswers = 0;
    std::string ChosenEmblem;
    std::string ChosenCommune;
    TChosenBy chosenCommuneBy = TChosenBy::Click;
    std::vector<std::string> chosenCommunes;
    bool FirstActivation = false;
    TCantonNames CantonNames;
    TEmblemsDone EmblemsDone{};
    TTownships Townships;
    TTownshipsDone TownshipsDone;
    TQuizSession session{{QuizKind, EmblemIndex, TownshipIndex, QuestionTotal, QuestionsAsked,
                          CorrectAnswers, EmblemsDone, TownshipsDone, Townships, CantonNames},
                         *this};
};

// Puts the main window into the starting state of a quiz kind (1 to 7).
void NewQuiz(std::int32_t kind, TEmblemsDone &EmblemsDone, TTownshipsDone &TownshipsDone,
             std::int32_t &QuestionsAsked, std::int32_t &CorrectAnswers);

extern TfTarvo1 *fTarvo1;
