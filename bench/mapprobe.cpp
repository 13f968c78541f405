// Map probe: starts the quiz's windows, opens the map with its menu command and times it to the
// end of the map's first paint, reading the map included; then asks and answers canton
// questions and times each paint pass of the map that shows an answer. It also prints the map
// view's place in its window, for the floor to draw at the same size.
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
    // What the main window prepares once it has shown itself is done before anyone could
    // reach the menu; the map's command comes after it.
    QTest::qWait(50);

    TPaintPasses passes(QStringLiteral("fMap"));
    TMapFigures figures;
    const auto answer = [&] {
        QTest::mouseClick(question, Qt::LeftButton); // asks: the map shows no mark
        if (!passes.WaitFor(passes.Count() + 1))
            return false;
        QTest::mouseClick(question, Qt::LeftButton); // answers: the map marks the commune
        return true;
    };
    if (!TimePasses(passes, [&] { mapCommand->trigger(); }, answer, figures))
        return EXIT_FAILURE;
    const QWidget *view = fTarvo1->findChild<QWidget *>(QStringLiteral("fMap"))
                              ->findChild<QWidget *>(QStringLiteral("pbMap"));
    const QRect place(view->mapTo(view->window(), QPoint()), view->size());
    const QSize window = view->window()->size();
    figures.Geometry = {place.x(),      place.y(),      place.width(),
                        place.height(), window.width(), window.height()};
    for (const QPolygonF &border : ShippedMap().Borders())
        figures.Points += static_cast<int>(border.size());
    figures.Print();
    DestroyWindows();
    return EXIT_SUCCESS;
}
