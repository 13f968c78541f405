// A clock for tests: while it lives, the program reads the time from it, and it moves only when
// told.
#pragma once

#include "clock.h"

class TTestClock : public TClock {
public:
    explicit TTestClock(TMilliseconds at) : now(at) {}
    void Set(TMilliseconds at) { now = at; }

protected:
    TMilliseconds CurrentTime() const override { return now; }

private:
    TMilliseconds now;
};
