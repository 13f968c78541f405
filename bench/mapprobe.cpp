// Map probe: starts the quiz's windows, opens the map with its menu command and times it to the
// end of the map's first paint, reading the map included; then asks and answers two canton
// questions and times each paint pass of the map that shows an answer.
#include "shippedmap.h"
#include "mapfigures.h"
#include "paintpasses.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CreateWindows();
    ShowMainWindow();
    // Without a window manager the main window is active only when asked to be.
    fTarvo1->activateWindow();
    QAction *mapCommand = fTarvo1->Commands().Map;
    QPushButton *question = fTarvo1->Commands().Question;
    if (!QTest::qWaitForWindowActive(fTarvo1)) {
        std::fprintf(stderr, "the main window is not active\n");
        return EXIT_FAILURE;
    }

    TPaintPasses passes(QStringLiteral("fMap"));
    TMapFigures figures;
    const double command = passes.Now();
    mapCommand->trigger();
    if (!passes.WaitFor(1))
        return EXIT_FAILURE;
    figures.FirstShowing = passes.End(0) - command;
    for (double &repaint : figures.Repaints) {
        QTest::mouseClick(question, Qt::LeftButton); // asks: the map shows no mark
        if (!passes.WaitFor(passes.Count() + 1))
            return EXIT_FAILURE;
        QTest::mouseClick(question, Qt::LeftButton); // answers: the map marks the commune
        if (!passes.WaitFor(passes.Count() + 1))
            return EXIT_FAILURE;
        repaint = passes.End(passes.Count() - 1) - passes.Start(passes.Count() - 1);
    }
    for (const QPolygonF &border : ShippedMap().Borders())
        figures.Points += static_cast<int>(border.size());
    figures.Print();
    DestroyWindows();
    return EXIT_SUCCESS;
}
