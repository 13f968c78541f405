// Finding the folder that the quiz reads its data from, and making it the current one.
#include "datafolder.h"

#include "startmessages.h"
#include "townships.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whatever kind of file it is: loading reads it or says why it does not, in the same words in
// every folder.
bool HoldsDataFile(const QString &folder)
{
    return TownshipsFileIsThere(
        QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(TownshipsFileName))
            .toStdString());
}

} // namespace

bool EnterDataFolder(const QByteArray &requested, const QString &installed)
{
    if (!requested.isEmpty()) {
        if (chdir(requested.constData()) != 0) {
            ReportAtStart(CannotEnterMessage(requested));
            return false;
        }
        if (!HoldsDataFile(QStringLiteral(".")))
            ReportAtStart(QStringLiteral("The data folder '%1' holds no %2.")
                              .arg(ShownFileName(requested), QLatin1String(TownshipsFileName)));
        return true;
    }
    if (!HoldsDataFile(QStringLiteral(".")) && HoldsDataFile(installed))
        QDir::setCurrent(installed);
    return true;
}

bool CanEnterFolder(const QByteArray &folder)
{
    struct stat status {};
    return stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           access(folder.constData(), X_OK) == 0;
}

QString CannotEnterMessage(const QByteArray &folder)
{
    return QStringLiteral("Cannot enter the data folder '%1'.").arg(ShownFileName(folder));
}

QString InstalledDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(VALDORA_DATA_FROM_PROGRAM));
}
