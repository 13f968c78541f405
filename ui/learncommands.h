// The main window's commands that the windows beside it serve or press, handed to them by type
// so that a renamed control fails to build rather than at run time.
#pragma once

#include <array>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

struct TLearnCommands {
    QAction *Map = nullptr;           // "Kaart": shows or hides the map
    QAction *MapQuiz = nullptr;       // "Neie Kaart-Quiz"
    QAction *Results = nullptr;       // "Resultater"
    QAction *Repeat = nullptr;        // "Feeler widderhuelen"
    QAction *Progress = nullptr;      // "Fortschrëtt"
    QPushButton *Question = nullptr;  // "Fro" / "Äntwert"
    QAction *NameQuiz = nullptr;      // "Neien Numm-Quiz"
    QAction *NeighbourQuiz = nullptr; // "Neien Noperen-Quiz"
    QMenu *Canton = nullptr;          // "Kanton": the part of the country practised
    QLineEdit *Answer = nullptr;      // where the name quiz's answer is typed
    // The command that starts quiz kind k, at k - 1.
    std::array<QAction *, 7> QuizOfKind{};
    QMenu *Learn = nullptr;              // "Léieren" itself
    QAction *Record = nullptr;           // "Fortschrëtt notéieren"
    QMenu *Due = nullptr;                // "Widderhuelen": the due reviews
    std::array<QAction *, 7> DueKinds{}; // one per quiz kind 1 to 7, in the order of the kinds
    QAction *DueAll = nullptr;           // "Alles": every kind's due cards in one quiz
    QAction *Fit = nullptr;              // "Plang un mech upassen…"
    QAction *FitReset = nullptr;         // "Plang zrécksetzen"
    QAction *Export = nullptr;           // "Fortschrëtt exportéieren…"
    QAction *Merge = nullptr;            // "Fortschrëtt vun engem anere Computer derbäisetzen…"
};
