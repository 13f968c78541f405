// The controller of the map window: it follows the main window's questions and answers, keeps
// the last answer's mark while the map is closed, makes the map window when it is first shown,
// and turns the map quiz's clicks and arrow keys into the commune chosen.
#pragma once

#include "communelink.h"
#include "judgedquestion.h"
#include "learncommands.h"

#include <QObject>

#include <cstdint>
#include <optional>

class TfMap;
class TfTarvo1;

class TMapController : public QObject {
    Q_OBJECT

public:
    // Owned by the main window; connects its "Léieren" commands and quiz signals.
    TMapController(TfTarvo1 *mainWindow, const TLearnCommands &commands);

    // The map window once it has been shown; null before.
    TfMap *Window() const { return window; }

private:
    void mLearnMapClick(bool checked);
    void mLearnMapQuizClick();
    void QuizStarted(std::int32_t kind);
    void QuestionAsked(std::int32_t kind);
    void AnswerJudged(const TJudgedQuestion &judged);
    void CommuneClicked(std::int32_t commune);
    void ArrowPressed(TMapDirection direction);

    void ShowWindow();
    void ShowState();
    void Select(std::int32_t commune);
    bool ChoosingOnMap() const;
    QString TipText(std::int32_t commune) const;

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    TfMap *window = nullptr;
    // Made with the window, once the map has been read.
    std::optional<TCommuneLink> link;
    std::int32_t quizKind = 0;
    bool questionWaits = false;
    // The answer the map marks, until the next question or quiz command, and the region that
    // was chosen for it in the map quiz.
    std::optional<TJudgedQuestion> lastAnswer;
    std::int32_t answeredRegion = -1;
    // The region chosen on the map for the waiting map-quiz question; -1 for none.
    std::int32_t selected = -1;
};
