// Finding the folder that the quiz reads its data from, and making it the current one.
#pragma once

#include <QByteArray>
#include <QString>

// Makes the data folder the current folder, so that the windows find Gemengen.txt and Wopen/
// by their relative paths: the requested folder (bytes, as the command line gave them) when
// there is one, said on standard error when it holds no Gemengen.txt; else the current folder
// when it holds one; else the installed folder when that does; else the current folder stays,
// and loading reports the missing file. A folder holds the file when loading would not say
// "File not found": a damaged one (a folder, a FIFO, a device) is then refused as such. False, with
// the reason on standard error, when the requested folder cannot be entered.
bool EnterDataFolder(const QByteArray &requested, const QString &installed);

// Whether the folder named with --data can be made the current one, so that a command line
// naming one that cannot is refused before anything else starts.
bool CanEnterFolder(const QByteArray &folder);
// Why the folder named with --data is not made the current one.
QString CannotEnterMessage(const QByteArray &folder);

// The installed data folder, found from the program's own folder, so that an install that is
// moved elsewhere or made into a temporary root finds its data too.
QString InstalledDataFolder();
