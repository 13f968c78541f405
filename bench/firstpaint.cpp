// Noticing a window's first paint, and timing modal showings from the press to that paint.
#include "firstpaint.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>

TFirstPaintWatch::TFirstPaintWatch(QWidget *window, std::function<void()> painted)
    : onPainted(std::move(painted))
{
    window->installEventFilter(this);
}

bool TFirstPaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (armed && event->type() == QEvent::Paint) {
        armed = false;
        QMetaObject::invokeMethod(this, onPainted, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

TShowingClock::TShowingClock(QWidget *window)
    : shownWindow(window), watch(window, [this] {
          millisecondsToPaint.push_back(static_cast<double>(sinceOpen.nsecsElapsed()) / 1e6);
          shownWindow->close();
      })
{
}

void TShowingClock::TimeShowing(const std::function<void()> &open)
{
    watch.Rearm();
    sinceOpen.start();
    open();
}

bool TShowingClock::PrintFigures() const
{
    if (millisecondsToPaint.size() != static_cast<std::size_t>(TimedShowings)) {
        std::fprintf(stderr, "%zu of %d showings painted\n", millisecondsToPaint.size(),
                     TimedShowings);
        return false;
    }
    for (std::size_t showing = 0; showing < millisecondsToPaint.size(); ++showing)
        std::printf("%sshowing%zu_ms=%.3f", showing == 0 ? "" : " ", showing + 1,
                    millisecondsToPaint[showing]);
    std::printf("\n");
    return true;
}
