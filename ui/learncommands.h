// The main window's commands that the windows beside it serve or press, handed to them by type
// so that a renamed control fails to build rather than at run time.
#pragma once

#include <array>

class QAction;
class QMenu;
class QPushButton;

struct TLearnCommands {
    QAction *Map = nullptr;              // "Kaart": shows or hides the map
    QAction *MapQuiz = nullptr;          // "Neie Kaart-Quiz"
    QAction *Results = nullptr;          // "Resultater"
    QAction *Repeat = nullptr;           // "Feeler widderhuelen"
    QPushButton *Question = nullptr;     // "Fro" / "Äntwert"
    QMenu *Learn = nullptr;              // "Léieren" itself
    QAction *Record = nullptr;           // "Fortschrëtt notéieren"
    QMenu *Due = nullptr;                // "Widderhuelen": the due reviews
    std::array<QAction *, 5> DueKinds{}; // one per quiz kind, in the order of the kinds
};
