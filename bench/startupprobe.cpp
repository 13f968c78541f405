// Start-up probe of the quiz: starts exactly as the program does, then reports the time from
// process start to the main window's first paint and the peak memory, and leaves.
#include "firstpaint.h"
#include "processfigures.h"
#include "startup.h"
#include "tarvo1.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    const std::optional<std::int64_t> spawn = SpawnMicroseconds();
    if (!spawn)
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    CreateWindows();
    TFirstPaintWatch watch(fTarvo1, [&spawn] {
        PrintStartupFigures(*spawn);
        QApplication::quit();
    });
    ShowMainWindow();
    return QApplication::exec();
}
