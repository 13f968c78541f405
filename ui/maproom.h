// The map beside the quiz: it follows the main window's questions and answers, keeps the last
// answer's mark while the map is closed, makes the map window when it is first shown, and
// turns the map quiz's clicks and arrow keys into the commune chosen.
#pragma once

#include "communemap.h"
#include "judgedquestion.h"
#include "learncommands.h"

#include <QObject>

#include <cstdint>
#include <optional>

class QAction;
class QPushButton;
class TfMap;
class TfTarvo1;

class TMapRoom : public QObject {
    Q_OBJECT

public:
    // Owned by the main window; connects its "Léieren" commands and quiz signals.
    TMapRoom(TfTarvo1 *mainWindow, const TLearnCommands &commands);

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
    QAction *mapCommand;
    QPushButton *questionButton;
    TfMap *window = nullptr;
    std::int32_t quizKind = 0;
    bool questionWaits = false;
    // The answer the map marks, until the next question or quiz command.
    std::optional<TJudgedQuestion> lastAnswer;
    // The commune chosen on the map for the waiting map-quiz question; -1 for none.
    std::int32_t selected = -1;
};
