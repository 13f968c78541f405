// placeholder
#include "townships.h"
