// Finding the folder that the quiz reads its data from, and making it the current one.
#pragma once

#include <QString>

// Makes the data folder the current folder, so that the windows find Gemengen.txt and Wopen/
// by their relative paths: the requested folder when there is one; else the current folder
// when it holds Gemengen.txt; else the installed folder when that does; else the current
// folder stays, and loading reports the missing file. False, with the reason on standard
// error, when the requested folder cannot be entered.
bool EnterDataFolder(const QString &requested, const QString &installed);

// The installed data folder, found from the program's own folder, so that an install that is
// moved elsewhere or made into a temporary root finds its data too.
QString InstalledDataFolder();
