// Map memory probe: starts the quiz's windows, opens the map with its menu command, makes the
// map window the size asked for and shows an answer's mark on it; prints the window's back
// buffer, the memory the process held before the map and its peak after, and the time of the
// paint after the resize and of the one that shows the answer.
// Usage: bench_map_memory WIDTH HEIGHT
#include "paintpasses.h"
#include "processfigures.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double KiBPerMiB = 1024;

// Runs the action and waits for the map's next paint pass; its milliseconds, or -1.
template <typename Action> double TimedPaint(TPaintPasses &passes, Action action)
{
    const std::size_t before = passes.Count();
    action();
    if (!passes.WaitFor(before + 1))
        return -1;
    return passes.End(passes.Count() - 1) - passes.Start(passes.Count() - 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bench_map_memory WIDTH HEIGHT (in pixels, above 0)\n");
        return EXIT_FAILURE;
    }
    CreateWindows();
    ShowMainWindow();
    fTarvo1->activateWindow();
    auto *mapCommand = fTarvo1->findChild<QAction *>(QStringLiteral("mLearnMap"));
    auto *question = fTarvo1->findChild<QPushButton *>(QStringLiteral("btQuestion"));
    if (!QTest::qWaitForWindowActive(fTarvo1) || !mapCommand || !question) {
        std::fprintf(stderr, "the main window is not active, or lacks mLearnMap or btQuestion\n");
        return EXIT_FAILURE;
    }
    if (!ResetPeakResident()) {
        std::fprintf(stderr, "the peak resident set size cannot be started afresh\n");
        return EXIT_FAILURE;
    }
    const long beforeKiB = ResidentKiB();

    TPaintPasses passes(QStringLiteral("fMap"));
    if (TimedPaint(passes, [&] { mapCommand->trigger(); }) < 0)
        return EXIT_FAILURE;
    auto *window = fTarvo1->findChild<QWidget *>(QStringLiteral("fMap"));
    // The map window's own size needs no resize, and has no paint to time for it.
    const double resized = window->size() == QSize(width, height)
                               ? 0
                               : TimedPaint(passes, [&] { window->resize(width, height); });
    QTest::mouseClick(question, Qt::LeftButton); // asks: the map shows no mark
    if (!passes.WaitFor(passes.Count() + 1))
        return EXIT_FAILURE;
    // answers: the map marks the commune
    const double answered =
        TimedPaint(passes, [&] { QTest::mouseClick(question, Qt::LeftButton); });
    const long peakKiB = PeakResidentKiB();
    QPaintDevice *buffer = window->backingStore()->paintDevice();
    if (resized < 0 || answered < 0 || beforeKiB < 0 || peakKiB < 0 ||
        buffer->devType() != QInternal::Image || window->size() != QSize(width, height)) {
        std::fprintf(stderr, "the map was not shown at %d x %d, or the figures are missing\n",
                     width, height);
        return EXIT_FAILURE;
    }
    const double bufferMiB =
        static_cast<double>(static_cast<QImage *>(buffer)->sizeInBytes()) / (KiBPerMiB * KiBPerMiB);
    const double mapMiB = static_cast<double>(peakKiB - beforeKiB) / KiBPerMiB;
    std::printf("size=%dx%d back_buffer_mib=%.1f before_mib=%.1f peak_mib=%.1f map_mib=%.1f "
                "map_per_buffer=%.2f resize_ms=%.1f answer_ms=%.1f\n",
                width, height, bufferMiB, static_cast<double>(beforeKiB) / KiBPerMiB,
                static_cast<double>(peakKiB) / KiBPerMiB, mapMiB, mapMiB / bufferMiB, resized,
                answered);
    DestroyWindows();
    return EXIT_SUCCESS;
}
