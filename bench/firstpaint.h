// Noticing a window's first paint, and timing modal showings from the press to that paint.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// Calls back once the first paint pass of the window has ended. The window's own paint event
// comes before those of its children (and the pictures in them), so the call is queued
// behind the pass rather than made from the event.
class TFirstPaintWatch : public QObject {
    Q_OBJECT

public:
    TFirstPaintWatch(QWidget *window, std::function<void()> painted);

    // Waits for the first paint of the next showing.
    void Rearm() { armed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> onPainted;
    bool armed = true;
};

// Both picker probes time this many showings in one run: the first one pays for what Qt sets
// up once (the JPEG plugin, the native window), the later ones show what every press costs.
inline constexpr int TimedShowings = 2;

// Times showings of a modal window from the call that opens it to its first paint, and
// closes the window there, which ends the modal loop and returns from the opening call.
class TShowingClock {
public:
    explicit TShowingClock(QWidget *window);

    void TimeShowing(const std::function<void()> &open);

    // Prints "showing1_ms=<ms> showing2_ms=<ms> ..." for bench/run; false, with a message on
    // stderr, when not every showing painted.
    bool PrintFigures() const;

private:
    QWidget *shownWindow;
    QElapsedTimer sinceOpen;
    std::vector<double> millisecondsToPaint;
    TFirstPaintWatch watch;
};
