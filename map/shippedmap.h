// The map the program ships.
#pragma once

#include "communemap.h"

// Taken from the tables compiled in, at the first call.
const TCommuneMap &ShippedMap();
