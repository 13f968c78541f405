// The controller of the map window: it follows the main window's questions and answers, keeps
// the last answer's mark while the map is closed, makes the map window when it is first shown,
// turns the map quiz's clicks and arrow keys into the commune chosen (in the neighbours quiz
// into the communes chosen), and between questions into the commune looked at, whose card it
// shows.
#pragma once

#include "communelink.h"
#include "judgedquestion.h"
#include "learncommands.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class QShortcut;
class TfMap;
class TfTarvo1;
class TKnowledgeLayer;
class TProgressSource;

class TMapController : public QObject {
    Q_OBJECT

public:
    // Owned by the main window; connects its "Léieren" commands and quiz signals. The map can
    // be coloured by what the learner's store says they remember.
    TMapController(TfTarvo1 *mainWindow, const TLearnCommands &commands, TProgressSource *progress);

    // The map window once it has been shown; null before.
    TfMap *Window() const { return window; }

protected:
    // Return on a control of the main window that does not take it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mLearnMapClick(bool checked);
    void mLearnMapQuizClick();
    void mLearnNameQuizClick();
    void mLearnNeighbourQuizClick();
    void StartOnMap(std::int32_t kind);
    void QuizStarted(std::int32_t kind);
    void QuestionAsked(std::int32_t kind, std::int32_t entry);
    void AnswerJudged(const TJudgedQuestion &judged);
    void QuizFinished();
    void FrameQuiz();
    void ShowNames();
    void ShowCard();
    void CommuneClicked(std::int32_t commune);
    void ArrowPressed(TMapDirection direction);
    void SpacePressed();

    void ShowWindow();
    void ShowState();
    void Select(std::int32_t commune, TChosenBy chosenBy);
    bool ChoosingOnMap() const;
    bool PickingOnMap() const;
    void Toggle(std::int32_t commune);
    bool NamingOnMap() const;
    bool LookingAround() const;
    void LookAt(std::int32_t commune);
    void FollowNeighbour(std::int32_t commune);
    void FollowQuestion();
    void EnableMainWindowKeys();
    QString TipText(std::int32_t commune) const;

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    TProgressSource *progress;
    TfMap *window = nullptr;
    TKnowledgeLayer *knowledge = nullptr; // made with the window
    // Made with the window, once the map has been read.
    std::optional<TCommuneLink> link;
    // The main window's arrow keys, which choose on the map while a map question waits and
    // the menu bar does not have the keys.
    QList<QShortcut *> mainWindowArrows;
    // Its Space, which chooses the commune reached while a neighbours question waits.
    QShortcut *mainWindowSpace = nullptr;
    std::int32_t quizKind = 0;
    bool mapQuizRuns = false; // from its quiz command to its verdict
    bool questionWaits = false;
    bool namesWanted = false; // "Nimm weisen" as the user left it

    // The answer the map marks, until the next question or quiz command, and the region that
    // was chosen for it in the map quiz.
    std::optional<TJudgedQuestion> lastAnswer;
    std::int32_t answeredRegion = -1;
    // The entry the last question asked about.
    std::int32_t askedEntry = -1;
    // The region chosen on the map for the waiting map-quiz question, the one the keys have
    // reached for a neighbours question, or while no question waits the one looked at; -1 for
    // none.
    std::int32_t selected = -1;
    // The regions chosen for the waiting neighbours question, in the order chosen.
    std::vector<std::int32_t> picked;
    // The neighbour last reached by a link on the card, outlined until the learner looks
    // elsewhere or a question comes; -1 for none.
    std::int32_t linked = -1;
};
