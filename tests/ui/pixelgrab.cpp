// Comparing a window's pixels with a grab committed beside the tests.
#include "pixelgrab.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

QString PixelDifferences(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2 instead of %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage actualPixels = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage expectedPixels = expected.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QPoint first;
    for (int y = 0; y < actualPixels.height(); ++y)
        for (int x = 0; x < actualPixels.width(); ++x)
            if (actualPixels.pixel(x, y) != expectedPixels.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels differ, the first at (%2, %3)")
        .arg(count)
        .arg(first.x())
        .arg(first.y());
}

QString DifferencesFromGrab(const QImage &actual, const QString &grabPath,
                            const QString &keepFolder)
{
    const QImage expected(grabPath);
    const QString differences = expected.isNull() ? QStringLiteral("no grab in ") + grabPath
                                                  : PixelDifferences(actual, expected);
    if (differences.isEmpty())
        return differences;
    const QString kept =
        QDir(keepFolder).filePath(QStringLiteral("actual-") + QFileInfo(grabPath).fileName());
    QFile::remove(kept);
    actual.save(kept);
    return differences + QStringLiteral("; the actual picture is in ") + kept;
}

QString MissingGrabFont()
{
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Liberation Sans", "Inconsolata"})
        if (!families.contains(QLatin1String(family)))
            return QStringLiteral("the grabs were taken with %1 installed (scripts/setup)")
                .arg(QLatin1String(family));
    return QString();
}
