// A picture of the coats of arms' kind built into the program, decoded from a file in memory.
#include "samplepicture.h"

#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <optional>

std::vector<TDecodedPicture> DecodeSamplePictures(int count) {
    std::vector<TDecodedPicture> pictures;
    QFile sample(QStringLiteral(":/picture/sample.jpg"));
    if (!sample.open(QIODevice::ReadOnly))
        return pictures;
    const QByteArray bytes = sample.readAll();
    const int file = memfd_create("sample picture", MFD_CLOEXEC);
    if (file < 0)
        return pictures;
    const bool written =
        write(file, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    while (written && static_cast<int>(pictures.size()) < count && lseek(file, 0, SEEK_SET) == 0) {
        std::optional<TDecodedPicture> picture = DecodeJpegFile(file);
        if (!picture)
            break;
        pictures.push_back(*std::move(picture));
    }
    close(file);
    return pictures;
}
