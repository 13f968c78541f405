// The name quiz's answer field: shown in the answer list's place for that kind, with folded
// completion over the communes' names, and their French names once the map has been read; what
// is typed is the answer given.
#pragma once

#include "learncommands.h"

#include <QObject>

#include <cstdint>

class TfTarvo1;

// Belongs to the main window; the map controller marks the commune asked.
class TNameQuiz : public QObject {
    Q_OBJECT

public:
    TNameQuiz(TfTarvo1 *mainWindow, const TLearnCommands &commands);

private:
    void QuizStarted(std::int32_t kind);
    void QuestionAsked(std::int32_t kind);
    void AnswerJudged();
    void AnswerTyped();
    void ReturnPressed();
    void OfferNames();

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    bool questionWaits = false;
    bool mapNamesOffered = false; // the French names too, once the map has been read
};
