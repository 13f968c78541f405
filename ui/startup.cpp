// Creating the two windows of the quiz, as the program and the window tests do it.
#include "startup.h"

#include "accessletterstyle.h"
#include "designfont.h"
#include "emblems.h"
#include "maproom.h"
#include "quizreview.h"
#include "tarvo1.h"

#include <QApplication>

void CreateWindows()
{
    UseAccessLetterStyle();
    // The windows' face as the application's, so that no control is laid out in another one
    // first and then again.
    QApplication::setFont(DesignFont(17));
    new TfTarvo1; // sets fTarvo1 before its creation handler runs
    fEmblems = new TfEmblems(fTarvo1);
    new TQuizReview(fTarvo1); // owned by the main window
    new TMapRoom(fTarvo1); // makes the map window only when it is first shown
}

void ShowMainWindow() { fTarvo1->show(); }

void DestroyWindows()
{
    delete fTarvo1; // owns the picker and the map
    fTarvo1 = nullptr;
    fEmblems = nullptr;
}
