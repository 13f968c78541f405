// One item's card: the kind it is asked in and its name, as the store keeps them.
#pragma once

#include "fsrs.h"

#include <cstdint>
#include <string>

struct TItemCard {
    std::int32_t Kind = 0;
    std::string Item; // the commune's name, or the canton's in kind 4; UTF-8 bytes
    TCard Card;
};
