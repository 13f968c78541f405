// Screen readers meet the quiz's own windows beside the main one (the map, the results) as
// windows, where Qt would expose a plain widget made a window as a filler.
#pragma once

// Lets Qt give them the window role; once is enough.
void InstallWindowAccessible();
