// Serves "Fortschrëtt exportéieren…" and "Fortschrëtt vun engem anere Computer derbäisetzen…" of
// the menu "Léieren": the learner's progress written out as CSV files, and the answers of a store
// from another computer added to this one.
#pragma once

#include "learncommands.h"

#include <QObject>

class TfTarvo1;
class TProgressSource;
class TProgressStore;

class TProgressTransfer : public QObject {
    Q_OBJECT

public:
    // Belongs to the main window; reads and writes the store lent, and has the reader lent read
    // it afresh after a merge.
    TProgressTransfer(TfTarvo1 *mainWindow, const TLearnCommands &commands, TProgressStore &store,
                      TProgressSource *source);

private:
    void ShowCommandState();
    void mLearnExportClick();
    void mLearnMergeClick();
    void Tell(const QString &text, bool fault);

    TfTarvo1 *mainWindow;
    QAction *exportCommand;
    QAction *mergeCommand;
    TProgressStore &store;
    TProgressSource *source;
};
