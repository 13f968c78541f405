// What the learner is told of a store that cannot be read or written, naming its file.
#pragma once

#include "storefile.h"

#include <QString>

QString FaultText(TStoreFault fault, const QString &path);
