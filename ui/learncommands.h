// The main window's commands that the windows beside it serve or press, handed to them by type
// so that a renamed control fails to build rather than at run time.
#pragma once

class QAction;
class QPushButton;

struct TLearnCommands {
    QAction *Map = nullptr;          // "Kaart": shows or hides the map
    QAction *MapQuiz = nullptr;      // "Neie Kaart-Quiz"
    QAction *Results = nullptr;      // "Resultater"
    QAction *Repeat = nullptr;       // "Feeler widderhuelen"
    QAction *Progress = nullptr;     // "Fortschrëtt"
    QPushButton *Question = nullptr; // "Fro" / "Äntwert"
};
