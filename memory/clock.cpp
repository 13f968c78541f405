// The program's one clock, the system's unless a test put another in its place.
#include "clock.h"

#include <chrono>

namespace {

const TClock *replacement = nullptr;

} // namespace

TMilliseconds TClock::Now() {
    if (replacement)
        return replacement->CurrentTime();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TClock::TClock() {
    replacement = this;
}

TClock::~TClock() {
    replacement = nullptr;
}
