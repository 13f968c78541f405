// Zoom probe: opens the map at its default size and times its paint passes, each over many
// repaints: a zoom step and a pan at 4x, framing each canton in turn, and the map with every
// commune's name that fits, drawn afresh.
#include "mapview.h"
#include "paintpasses.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Runs the change, waits for the paint it causes and keeps that pass's milliseconds.
bool TimePaints(TPaintPasses &passes, TMapView *view, int times,
                const std::function<void(int)> &change, std::vector<double> &milliseconds)
{
    for (int time = 0; time < times; ++time) {
        change(time);
        view->update();
        if (!passes.WaitFor(passes.Count() + 1))
            return false;
        milliseconds.push_back(passes.End(passes.Count() - 1) - passes.Start(passes.Count() - 1));
    }
    return true;
}

// "<name>_ms=<min>/<median>/<max>"
void Print(const char *name, std::vector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%s_ms=%.2f/%.2f/%.2f ", name, milliseconds.front(),
                milliseconds[milliseconds.size() / 2], milliseconds.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    TPaintPasses passes(QStringLiteral("fMap"));
    fTarvo1->Commands().Map->trigger();
    if (!passes.WaitFor(1))
        return EXIT_FAILURE;
    auto *view = fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap"));
    const QPointF centre = QRectF(view->rect()).center();
    constexpr int Times = 40;

    std::vector<double> zoomSteps, pans, frames, names;
    view->ZoomAt(centre, 4);
    const bool timed =
        TimePaints(passes, view, Times,
                   [&](int time) { view->ZoomAt(centre, time % 2 ? 1 / 1.4142 : 1.4142); },
                   zoomSteps) &&
        TimePaints(passes, view, Times,
                   [&](int time) { view->PanBy(QPointF(time % 4 < 2 ? 15 : -15, 10)); }, pans) &&
        TimePaints(passes, view, Times,
                   [&](int time) {
                       view->FrameCanton(time % 13 == 12 ? -1 : time % 13);
                   },
                   frames) &&
        TimePaints(passes, view, Times,
                   [&](int time) {
                       if (time == 0)
                           view->FrameCanton(-1); // the whole country, where most names meet
                       view->SetNamesShown(false); // placed and drawn afresh
                       view->SetNamesShown(true);
                   },
                   names);
    if (!timed)
        return EXIT_FAILURE;
    Print("zoom_step_4x", zoomSteps);
    Print("pan_4x", pans);
    Print("frame_canton", frames);
    Print("all_names", names);
    std::printf("names_shown=%zu\n", view->ShownNames().size());
    DestroyWindows();
    return EXIT_SUCCESS;
}
