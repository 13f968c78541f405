// Practising one canton at a time: the submenu "Kanton" of "Léieren", which limits the quizzes
// that keep to a canton to its communes and starts the running one of them again.
#pragma once

#include "learncommands.h"

#include <QObject>

#include <cstdint>
#include <string>

class TfTarvo1;

// Belongs to the main window; fills its submenu from the canton list as loaded.
class TCantonPractice : public QObject {
    Q_OBJECT

public:
    TCantonPractice(TfTarvo1 *mainWindow, const TLearnCommands &commands);
    // Fills the submenu, once the main window has been painted first: it is closed there.
    void PrepareForUse();

private:
    void CantonChosen(const std::string &canton);

    TfTarvo1 *mainWindow;
    TLearnCommands commands;
    std::int32_t quizKind = 0;
};
