// JPEG files for the tests, written with libjpeg-turbo at test time, and the hostile forms
// made from them.
#include "jpegwriter.h"

#include <cstdio> // jpeglib.h needs FILE and size_t declared before it

#include <jpeglib.h>

namespace {

// One row in the bytes the kind's input colour space wants.
QByteArray Row(const QImage &picture, int y, TJpegKind kind) {
    QByteArray row;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (kind == TJpegKind::Greyscale) {
            row += char(qGray(pixel));
            continue;
        }
        row += char(qRed(pixel));
        row += char(qGreen(pixel));
        row += char(qBlue(pixel));
        if (kind == TJpegKind::Cmyk)
            row += char(255); // inverted: no black
    }
    return row;
}

} // namespace

QByteArray EncodeJpeg(const QImage &picture, TJpegKind kind) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors); // test pictures never fail; if one does, it exits
    jpeg_create_compress(&info);
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = kind == TJpegKind::Greyscale ? 1 : kind == TJpegKind::Cmyk ? 4 : 3;
    info.in_color_space = kind == TJpegKind::Greyscale ? JCS_GRAYSCALE
                          : kind == TJpegKind::Cmyk    ? JCS_CMYK
                                                       : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int component = 0; component < info.num_components; ++component)
        info.comp_info[component].h_samp_factor = info.comp_info[component].v_samp_factor = 1;
    if (kind == TJpegKind::Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        QByteArray row = Row(picture, static_cast<int>(info.next_scanline), kind);
        JSAMPROW rowPointer = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray jpeg(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    free(bytes);
    return jpeg;
}

QByteArray WithLastScanRepeated(const QByteArray &progressive, int extraTimes) {
    // Entropy-coded data escapes every 0xFF, so 0xFF 0xDA is always a start-of-scan marker.
    const qsizetype lastScan = progressive.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype endOfImage = progressive.size() - 2;
    const QByteArray scan = progressive.mid(lastScan, endOfImage - lastScan);
    return progressive.left(endOfImage) + scan.repeated(extraTimes) + progressive.mid(endOfImage);
}

QByteArray Declaring(const QByteArray &jpeg, int width, int height) {
    qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    QByteArray declaring = jpeg;
    declaring[frame + 5] = char(height >> 8);
    declaring[frame + 6] = char(height & 0xFF);
    declaring[frame + 7] = char(width >> 8);
    declaring[frame + 8] = char(width & 0xFF);
    return declaring;
}
