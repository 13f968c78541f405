// Progress probe: writes a store of 100,000 answers over 412 cards into a data folder of its
// own, starts the quiz's windows in the run folder, then times "Fortschrëtt" to the end of the
// progress window's first paint, and each switch of the map's layer to the end of the map's
// paint that shows it. Prints "first_ms=<ms> switch_ms=<ms>,<ms>,...".
#include "paintpasses.h"
#include "samplestore.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Answers = 100000;

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "bench_progress: %s\n", message);
    std::exit(EXIT_FAILURE);
}

double PaintAfter(TPaintPasses &passes, const std::function<void()> &action)
{
    const std::size_t done = passes.Count();
    const double start = passes.Now();
    action();
    if (!passes.WaitFor(done + 1))
        Fail("no paint");
    return passes.End(done) - start;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    WriteSampleStore(Answers, false);
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        Fail("the main window is not active");
    QTest::qWait(50); // the command looks at the folder once the event loop runs
    const TLearnCommands commands = fTarvo1->Commands();
    if (!commands.Progress->isEnabled())
        Fail("the progress command is disabled");

    TPaintPasses progress(QStringLiteral("fProgress"));
    const double first = PaintAfter(progress, [&] { commands.Progress->trigger(); });

    TPaintPasses map(QStringLiteral("fMap"));
    PaintAfter(map, [&] { commands.Map->trigger(); });
    auto *layers = fTarvo1->findChild<QComboBox *>(QStringLiteral("cobMapLayer"));
    if (!layers || layers->count() < 2)
        Fail("the map offers no layer of what is remembered");
    std::string switches;
    for (int round = 0; round < 2; ++round) {
        for (int entry = 1; entry <= layers->count(); ++entry) {
            const int layer = entry % layers->count(); // each kind, then back to the cantons
            const double took = PaintAfter(map, [&] {
                layers->setCurrentIndex(layer);
                emit layers->activated(layer);
            });
            switches += (switches.empty() ? "" : ",") + std::to_string(took).substr(0, 6);
        }
    }
    std::printf("first_ms=%.3f switch_ms=%s\n", first, switches.c_str());
    DestroyWindows();
    return EXIT_SUCCESS;
}
