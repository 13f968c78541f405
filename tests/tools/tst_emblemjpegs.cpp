// Tests of the shipped coat-of-arms JPEGs: full colour resolution, and true to their drawings.
#include "emblemrender.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSvgRenderer>
#include <QTest>

#include <array>
#include <cstdlib>

namespace {

// The sampling factors (horizontal in the high nibble, vertical in the low one) of each colour
// component, read from the JPEG's frame header; empty when there is none before the first scan.
QList<int> SamplingFactors(const QByteArray &jpeg) {
    const auto byte = [&jpeg](qsizetype at) { return at < jpeg.size() ? uchar(jpeg[at]) : 0; };
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    qsizetype at = 2;
    while (byte(at) == 0xFF && at + 4 <= jpeg.size()) {
        const uchar marker = byte(at + 1);
        // Frame headers are C0 to CF, less the table and arithmetic-coding markers among them.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            // After the marker: length (2), precision (1), height (2), width (2), count (1),
            // then per component its id, its sampling factors and its table.
            QList<int> factors;
            for (int component = 0; component < byte(at + 9); ++component)
                factors << byte(at + 11 + 3 * component);
            return factors;
        }
        if (marker == 0xDA)
            return {};
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    return {};
}

// Mean absolute difference per colour channel (red, green, blue), in levels of 255.
std::array<double, 3> MeanDifference(const QImage &a, const QImage &b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    std::array<double, 3> sums{};
    for (int y = 0; y < left.height(); ++y) {
        const uchar *l = left.constScanLine(y);
        const uchar *r = right.constScanLine(y);
        for (int x = 0; x < left.width() * 3; ++x)
            sums[x % 3] += std::abs(l[x] - r[x]);
    }
    for (double &sum : sums)
        sum /= double(left.width()) * left.height();
    return sums;
}

double Average(const std::array<double, 3> &channels) {
    return (channels[0] + channels[1] + channels[2]) / 3;
}

// What the pictures were before: Qt's own JPEG writer at the same quality, which subsamples.
QByteArray QtJpeg(const QImage &image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(EmblemJpegQuality);
    writer.write(image);
    return jpeg;
}

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEmblemJpegs : public QObject {
    Q_OBJECT

private slots:
    void everyDrawingHasItsPicture();
    void fullColourResolution_data() { AddDrawings(); }
    void fullColourResolution();
    void closerToTheDrawingThanQtsWriter_data() { AddDrawings(); }
    void closerToTheDrawingThanQtsWriter();

private:
    static QStringList Drawings();
    static void AddDrawings();
};

QStringList TestEmblemJpegs::Drawings() {
    return QDir(SOURCE_DIR "/runtime/Wopen").entryList({QStringLiteral("*.svg")}, QDir::Files);
}

// One row per drawing: its canton's name, the drawing and the picture the build made from it.
void TestEmblemJpegs::AddDrawings() {
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QString>("jpeg");
    for (const QString &drawing : Drawings()) {
        const QString canton = QFileInfo(drawing).completeBaseName();
        QTest::newRow(canton.toUtf8()) << QStringLiteral(SOURCE_DIR "/runtime/Wopen/") + drawing
                                       << QStringLiteral(RUN_DIR "/Wopen/%1.jpg").arg(canton);
    }
}

void TestEmblemJpegs::everyDrawingHasItsPicture() {
    QCOMPARE(Drawings().size(), 12);
    for (const QString &drawing : Drawings())
        QVERIFY2(QFile::exists(RUN_DIR "/Wopen/" + QFileInfo(drawing).completeBaseName() + ".jpg"),
                 qPrintable(drawing));
}

void TestEmblemJpegs::fullColourResolution() {
    QFETCH(QString, jpeg);
    QCOMPARE(SamplingFactors(ReadAll(jpeg)), QList<int>({0x11, 0x11, 0x11}));
}

void TestEmblemJpegs::closerToTheDrawingThanQtsWriter() {
    QFETCH(QString, svg);
    QFETCH(QString, jpeg);
    const QImage shipped = QImage::fromData(ReadAll(jpeg), "jpeg");
    QVERIFY(!shipped.isNull());
    QSvgRenderer renderer(svg);
    const QImage clean = RenderEmblem(renderer, shipped.size());

    const QByteArray subsampled = QtJpeg(clean);
    // Also shows that the header reader tells halved colour apart.
    QCOMPARE(SamplingFactors(subsampled), QList<int>({0x22, 0x11, 0x11}));

    const auto ours = MeanDifference(shipped, clean);
    const auto qts = MeanDifference(QImage::fromData(subsampled, "jpeg"), clean);
    qInfo("mean absolute difference from the drawing, levels of 255 (R, G, B; mean): "
          "4:4:4 %.2f %.2f %.2f; %.2f, 4:2:0 %.2f %.2f %.2f; %.2f",
          ours[0], ours[1], ours[2], Average(ours), qts[0], qts[1], qts[2], Average(qts));
    if (clean.allGray()) // without colour there is nothing for subsampling to smear
        QVERIFY(Average(ours) <= Average(qts));
    else
        QVERIFY(Average(ours) < Average(qts));
}

QTEST_GUILESS_MAIN(TestEmblemJpegs)
#include "tst_emblemjpegs.moc"
