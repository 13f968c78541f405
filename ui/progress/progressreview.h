// Serves the command "Fortschrëtt" of the menu "Léieren": enabled while there is a store, it
// shows the progress window, which follows every answer recorded while it is open.
#pragma once

#include "learncommands.h"
#include "progressfigures.h"

#include <QObject>
#include <QPointer>

#include <vector>

class TfProgress;
class TfTarvo1;
class TProgressSource;

class TProgressReview : public QObject {
    Q_OBJECT

public:
    // Belongs to the main window.
    TProgressReview(TfTarvo1 *mainWindow, const TLearnCommands &commands, TProgressSource *source);

    // Enables the command when there is a store; its tooltip says how to start one otherwise.
    void ShowCommandState();

private:
    void mLearnProgressClick();
    void ShowFigures();
    std::vector<TProgressKind> Kinds() const;

    TfTarvo1 *mainWindow;
    QAction *command;
    TProgressSource *source;
    QPointer<TfProgress> window;
};
