// The record of a quiz's judged questions, and which of them the last finished quiz missed.
#include "quizrecord.h"

#include <algorithm>

#include "quizrules.h"

void TQuizRecord::StartQuiz() {
    Judged.clear();
}

void TQuizRecord::Add(const TJudgedQuestion &judged) {
    Judged.push_back(judged);
}

void TQuizRecord::FinishQuiz() {
    Missed = TMissedQuestions();
    for (const TJudgedQuestion &judged : Judged) {
        if (judged.Correct)
            continue;
        Missed.Kind = judged.Kind;
        Missed.Entries.push_back(judged.Entry);
        Missed.Mixed.push_back({judged.Kind, judged.Entry});
    }
    const bool oneKind =
        std::all_of(Missed.Mixed.begin(), Missed.Mixed.end(),
                    [this](const TMixedQuestion &missed) { return missed.Kind == Missed.Kind; });
    if (!oneKind) {
        Missed.Kind = 0;
        Missed.Entries.clear();
    }
}

std::string TQuizRecord::Summary() const {
    if (Judged.empty())
        return std::string();
    const auto asked = static_cast<std::int32_t>(Judged.size());
    const auto right = static_cast<std::int32_t>(
        std::count_if(Judged.begin(), Judged.end(),
                      [](const TJudgedQuestion &judged) { return judged.Correct; }));
    return std::to_string(right) + " vun " + std::to_string(asked) + " richteg (" +
           std::to_string(ScorePercentage(right, asked)) + "%)";
}

std::string ShownAnswer(const std::string &answer) {
    return answer.empty() ? "\xE2\x80\x93" : answer;
}
