// Finding the folder that the quiz reads its data from, and making it the current one.
#include "datafolder.h"

#include "commandline.h"
#include "townships.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

bool HoldsDataFile(const QString &folder)
{
    return QFileInfo(QDir(folder), QString::fromLatin1(TownshipsFileName)).isFile();
}

} // namespace

bool EnterDataFolder(const QString &requested, const QString &installed)
{
    if (!requested.isEmpty()) {
        if (QDir::setCurrent(requested))
            return true;
        ReportStartError(QStringLiteral("Cannot enter the data folder '%1'.").arg(requested));
        return false;
    }
    if (!HoldsDataFile(QDir::currentPath()) && HoldsDataFile(installed))
        QDir::setCurrent(installed);
    return true;
}

QString InstalledDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(VALDORA_DATA_FROM_PROGRAM));
}
