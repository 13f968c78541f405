// Renders coat-of-arms drawings and writes them through TurboJPEG without colour subsampling.
#include "emblemrender.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <turbojpeg.h>

#include <memory>

namespace {

struct CompressorCloser {
    void operator()(void *handle) const { tjDestroy(handle); }
};
struct JpegBufferFreer {
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};

} // namespace

QImage RenderEmblem(QSvgRenderer &renderer, const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QRectF target(QPointF(0, 0), renderer.viewBoxF().size().scaled(size, Qt::KeepAspectRatio));
    target.moveCenter(QRectF(image.rect()).center());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt's SVG renderer does not clip to the view box itself.
    painter.setClipRect(target);
    renderer.render(&painter, target);
    return image;
}

// Qt's own JPEG writer always halves the colour resolution (4:2:0), which turns thin red details
// brown or pink at this size, so the pictures go through TurboJPEG with one colour sample per
// pixel.
bool WriteEmblemJpeg(const QImage &image, const QString &path, QString &error) {
    const std::unique_ptr<void, CompressorCloser> compressor(tjInitCompress());
    if (!compressor) {
        error = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char *jpeg = nullptr;
    unsigned long jpegSize = 0;
    // Accurate DCT, as Qt's writer uses; TurboJPEG would pick the fast, rougher one.
    const int result = tjCompress2(compressor.get(), rgb.constBits(), rgb.width(),
                                   int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &jpeg,
                                   &jpegSize, TJSAMP_444, EmblemJpegQuality, TJFLAG_ACCURATEDCT);
    const std::unique_ptr<unsigned char, JpegBufferFreer> owned(jpeg);
    if (result != 0) {
        error = QString::fromLocal8Bit(tjGetErrorStr2(compressor.get()));
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(jpeg), qint64(jpegSize)) != qint64(jpegSize) ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
