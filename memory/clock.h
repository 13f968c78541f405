// The program's one clock: every rule that depends on the time reads it here, and a test can put
// a clock of its own in its place.
#pragma once

#include <cstdint>

// Milliseconds since 1970 UTC.
using TMilliseconds = std::int64_t;

class TClock {
public:
    // The time now, from the system's clock or from the one a test put in its place.
    static TMilliseconds Now();

protected:
    // A clock made puts itself in the system's place until it is destroyed.
    TClock();
    virtual ~TClock();
    TClock(const TClock &) = delete;
    TClock &operator=(const TClock &) = delete;

    virtual TMilliseconds CurrentTime() const = 0;
};
