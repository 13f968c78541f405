// The fonts of the windows' layout, whose sizes are in pixels.
#pragma once

#include <QFont>

// The windows' face at the given character height. Faces with the narrow metrics the layout
// was drawn for come first, so that captions fit their places on machines without them too.
QFont DesignFont(int pixelSize);

// A monospaced face at the given height, for texts aligned by leading spaces.
QFont DesignMonospacedFont(int pixelSize);
