// Timing the paint passes of a window that may not exist yet, found by its object name.
#include "paintpasses.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <cstdio>

void Settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

TPaintPasses::TPaintPasses(const QString &windowName) : name(windowName)
{
    clock.start();
    QCoreApplication::instance()->installEventFilter(this);
}

double TPaintPasses::Now() const { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

bool TPaintPasses::eventFilter(QObject *watched, QEvent *event)
{
    if (!inPass && event->type() == QEvent::Paint && watched->objectName() == name) {
        inPass = true;
        starts.push_back(Now());
        QMetaObject::invokeMethod(
            this,
            [this] {
                ends.push_back(Now());
                inPass = false;
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool TPaintPasses::WaitFor(std::size_t passes)
{
    const QDeadlineTimer deadline(10000);
    while (Count() < passes && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (Count() >= passes)
        return true;
    std::fprintf(stderr, "%s painted %zu times, not %zu\n", qPrintable(name), Count(), passes);
    return false;
}
