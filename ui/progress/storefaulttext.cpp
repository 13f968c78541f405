// What the learner is told of a store that cannot be read or written, naming its file.
#include "storefaulttext.h"

#include <QDir>

// Picks one sentence by the fault and puts the path into it. It says only what is wrong:
// TProgressRecording::ShowFault adds what follows from it after a blank line, so no case should
// promise a consequence.
QString FaultText(TStoreFault fault, const QString &path)
{
    // For display only: on Windows "C:/a/b" becomes "C:\a\b", elsewhere the path stays as it is.
    const QString file = QDir::toNativeSeparators(path);
    switch (fault) {
    case TStoreFault::NotSqlite:
        return QStringLiteral("D'Datei „%1“ ass keng SQLite-Datebank, oder si ass beschiedegt.")
            .arg(file);
    case TStoreFault::Truncated:
        return QStringLiteral("D'Datei „%1“ ass ofgeschnidden: en Deel vun der Datebank feelt.")
            .arg(file);
    case TStoreFault::ForeignLayout:
        return QStringLiteral("D'Datei „%1“ ass eng SQLite-Datebank, mee net de Fortschrëtt vum "
                              "Quiz.")
            .arg(file);
    case TStoreFault::Newer:
        return QStringLiteral("D'Datei „%1“ ass vun enger méi neier Versioun vum Quiz.").arg(file);
    case TStoreFault::Unreadable:
        return QStringLiteral("D'Datei „%1“ ka net gelies ginn.").arg(file);
    case TStoreFault::DamagedLog:
        // One arg fills both places, since it replaces every "%1"; SQLite names its write-ahead
        // log after the database file with "-wal" added.
        return QStringLiteral("D'Logbuch „%1-wal“ nieft der Datei „%1“ ass beschiedegt: "
                              "d'Äntwerten, déi dra stinn, kënnen net gelies ginn.")
            .arg(file);
    case TStoreFault::Removed:
        return QStringLiteral("D'Datei „%1“ gouf geläscht oder ersat, während de Quiz dra "
                              "geschriwwen huet.")
            .arg(file);
    case TStoreFault::InUse:
        return QStringLiteral("D'Datei „%1“ gëtt grad vun engem anere Programm benotzt.").arg(file);
    // Takes every fault without a case above, so a new TStoreFault value is reported as a failed
    // write until it gets its own.
    default:
        return QStringLiteral("An d'Datei „%1“ ka net geschriwwe ginn.").arg(file);
    }
}
