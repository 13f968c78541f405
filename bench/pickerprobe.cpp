// Picker probe: starts the quiz's windows, asks a coat-of-arms question and times each press
// of "Wopen" until the picker's first paint with its twelve pictures.
#include "emblems.h"
#include "firstpaint.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

template <typename Control>
Control *ControlOfMainWindow(const char *name)
{
    auto *control = fTarvo1->findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        std::fprintf(stderr, "the main window has no %s\n", name);
    return control;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CreateWindows();
    ShowMainWindow();
    // The main window hands the canton names to the picker at its first activation, which
    // on an X server without a window manager only comes when asked for.
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1)) {
        std::fprintf(stderr, "the main window never became active\n");
        return EXIT_FAILURE;
    }
    auto *emblemQuiz = ControlOfMainWindow<QAction>("mQuiz4");
    auto *question = ControlOfMainWindow<QPushButton>("btQuestion");
    auto *emblem = ControlOfMainWindow<QPushButton>("btEmblem");
    if (!emblemQuiz || !question || !emblem)
        return EXIT_FAILURE;
    emblemQuiz->trigger();
    QTest::mouseClick(question, Qt::LeftButton);

    TShowingClock clock(fEmblems);
    for (int showing = 0; showing < TimedShowings; ++showing)
        clock.TimeShowing([emblem] { QTest::mouseClick(emblem, Qt::LeftButton); });
    return clock.PrintFigures() ? EXIT_SUCCESS : EXIT_FAILURE;
}
