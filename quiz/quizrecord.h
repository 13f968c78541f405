// The record of a quiz's judged questions, and which of them the last finished quiz missed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "judgedquestion.h"

// The questions answered wrong in a finished quiz: its kind and their entries, in asking order.
// In a quiz that mixed the kinds Kind is 0 and Entries is empty when they are of more than one;
// Mixed holds them, each with its kind, whatever their kinds.
struct TMissedQuestions {
    std::int32_t Kind = 0;
    std::vector<std::int32_t> Entries;
    std::vector<TMixedQuestion> Mixed;
};

class TQuizRecord {
public:
    // A quiz command has started a new quiz: the questions of the one before are dropped.
    void StartQuiz();
    void Add(const TJudgedQuestion &judged);
    // The quiz has reached its verdict; what it missed stays until the next quiz that does.
    void FinishQuiz();

    const std::vector<TJudgedQuestion> &Questions() const { return Judged; }
    // "<right> vun <asked> richteg (<percentage>%)" by the score grid's percentage rule;
    // empty before the first answer.
    std::string Summary() const;
    const TMissedQuestions &LastMissed() const { return Missed; }

private:
    std::vector<TJudgedQuestion> Judged;
    TMissedQuestions Missed;
};

// An answer as the record shows it: the text, or "–" when there is none.
std::string ShownAnswer(const std::string &answer);
