// The figures that the map probe and its baselines print for bench/run-map.
#include "mapfigures.h"

#include "paintpasses.h"

#include <QCoreApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>

// Under callgrind each part of the timing is counted on its own (a dump each); else nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DUMP_COUNTS(part) CALLGRIND_DUMP_STATS_AT(part)
#else
#define DUMP_COUNTS(part)
#endif

void TMapFigures::SetRepaints(std::vector<double> repaints)
{
    if (repaints.size() < Repaints.size() + 1)
        return;
    std::copy_n(repaints.begin(), Repaints.size(), Repaints.begin());
    repaints.erase(repaints.begin(), repaints.begin() + Repaints.size());
    std::sort(repaints.begin(), repaints.end());
    const std::size_t middle = repaints.size() / 2;
    LaterRepaints =
        repaints.size() % 2 ? repaints[middle] : (repaints[middle - 1] + repaints[middle]) / 2;
}

void TMapFigures::Print() const
{
    std::printf("first_ms=%.3f repaint1_ms=%.3f repaint2_ms=%.3f repaint_ms=%.3f points=%d "
                "geometry=%d,%d,%d,%d,%d,%d\n",
                FirstShowing, Repaints[0], Repaints[1], LaterRepaints, Points, Geometry[0],
                Geometry[1], Geometry[2], Geometry[3], Geometry[4], Geometry[5]);
}

TOwnerWindow::TOwnerWindow() : QLabel(QStringLiteral("Lëtzebuerg Quiz"))
{
    resize(478, 365);
    show();
    while (!windowHandle() || !windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

bool TimePasses(TPaintPasses &passes, const std::function<void()> &command,
                const std::function<bool()> &repaint, TMapFigures &figures)
{
    DUMP_COUNTS("before the command");
    const double start = passes.Now();
    command();
    if (!passes.WaitFor(1))
        return false;
    figures.FirstShowing = passes.End(0) - start;
    DUMP_COUNTS("first showing");
    std::vector<double> repaints;
    for (int answer = 0; answer < TMapFigures::Answers; ++answer) {
        if (!repaint() || !passes.WaitFor(passes.Count() + 1))
            return false;
        repaints.push_back(passes.End(passes.Count() - 1) - passes.Start(passes.Count() - 1));
        if (answer == 1)
            DUMP_COUNTS("two answers");
    }
    DUMP_COUNTS("later answers");
    figures.SetRepaints(repaints);
    return true;
}
