// Build step of the start-up floor: turns a grabbed picture into raw 32-bit pixels and a header
// with its size, so that the floor program draws them without decoding anything.
// Usage: bench_raw_pixels PICTURE RAW_FILE HEADER_FILE
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_raw_pixels PICTURE RAW_FILE HEADER_FILE\n");
        return EXIT_FAILURE;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    QFile raw(QString::fromLocal8Bit(argv[2]));
    QFile header(QString::fromLocal8Bit(argv[3]));
    const QByteArray size =
        QStringLiteral("constexpr int FloorWidth = %1;\nconstexpr int FloorHeight = %2;\n")
            .arg(picture.width())
            .arg(picture.height())
            .toUtf8();
    if (picture.isNull() || !raw.open(QIODevice::WriteOnly) ||
        raw.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()) !=
            picture.sizeInBytes() ||
        !header.open(QIODevice::WriteOnly) || header.write(size) != size.size()) {
        std::fprintf(stderr, "bench_raw_pixels: cannot turn %s into %s and %s\n", argv[1], argv[2],
                     argv[3]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
