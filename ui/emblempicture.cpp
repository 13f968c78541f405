// Finding and decoding the coat-of-arms picture of a canton.
#include "emblempicture.h"

#include "apperror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

namespace {

const QRegularExpression pathSeparators(QStringLiteral("[/\\\\]"));

// A canton name comes from the data file; it must not reach outside the picture folder.
bool LeavesPictureFolder(const QString &cantonName)
{
    return cantonName.split(pathSeparators).contains(QStringLiteral(".."));
}

} // namespace

QString EmblemPicturePath(const std::string &cantonName)
{
    QString path = QStringLiteral("./Wopen/") + QString::fromStdString(cantonName) +
                   QStringLiteral(".jpg");
    return path.replace(pathSeparators, QString(QDir::separator()));
}

QImage LoadEmblemPicture(const std::string &cantonName)
{
    const QString path = EmblemPicturePath(cantonName);
    QFile file(path);
    if (LeavesPictureFolder(QString::fromStdString(cantonName)) || !file.open(QIODevice::ReadOnly))
        throw AppError("Unable to open file \"" + path.toStdString() + "\"");
    QImageReader reader(&file, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw AppError("JPEG error");
    return picture;
}

void PrepareEmblemDecoding()
{
    // The separators' pattern is compiled at its first use otherwise.
    pathSeparators.optimize();
    // A plain square made here, so that no picture of the folder is read ahead.
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "jpeg");
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.read();
}
