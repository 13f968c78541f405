// The main window: menu, question cycle, score grid and the quiz state of the whole run.
#pragma once

#include "townships.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class TfTarvo1;
}

using TEmblemsDone = std::array<bool, CantonCount>;

class TfTarvo1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TfTarvo1(QWidget *parent = nullptr);
    ~TfTarvo1() override;

protected:
    bool event(QEvent *event) override;

private:
    friend void NewQuiz(std::int32_t kind, TEmblemsDone &EmblemsDone,
                        TTownshipsDone &TownshipsDone, std::int32_t &QuestionsAsked,
                        std::int32_t &CorrectAnswers);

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

    void StartQuiz(std::int32_t kind);
    void AskQuestion();
    void AnswerQuestion();
    bool JudgeAnswer();
    void ShowFeedback(const std::string &text, const QColor &color);
    void ShowScore();
    bool QuizCanBePlayed(std::int32_t kind) const;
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
    bool FirstActivation = false;
    TCantonNames CantonNames;
    TEmblemsDone EmblemsDone{};
    TTownships Townships;
    TTownshipsDone TownshipsDone;
    // Set once the data has loaded in full: nothing draws from a partly loaded table.
    bool DataLoaded = false;
};

// Puts the main window into the starting state of a quiz kind (1 to 4).
void NewQuiz(std::int32_t kind, TEmblemsDone &EmblemsDone, TTownshipsDone &TownshipsDone,
             std::int32_t &QuestionsAsked, std::int32_t &CorrectAnswers);

extern TfTarvo1 *fTarvo1;
