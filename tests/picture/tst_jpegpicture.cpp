// Tests of the JPEG decoder: the kinds of JPEG it reads, the scaled decoding of large
// pictures, and the bounds that refuse hostile files.
#include "jpegpicture.h"
#include "jpegwriter.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

namespace {

constexpr qint64 Gigabyte = qint64{1} << 30;

// Four quadrants of pure colours, so that a decode shows whether the colours and their
// places are right.
QImage Quadrants(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    picture.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (x < halfWidth || y < halfHeight)
                picture.setPixel(x, y,
                                 x < halfWidth
                                     ? (y < halfHeight ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                     : qRgb(255, 255, 255));
    return picture;
}

// The file's bytes, then as many bytes of a hole, then the tail.
std::optional<TDecodedPicture> Decoded(const QByteArray &bytes, qint64 hole = 0,
                                       const QByteArray &tail = QByteArray()) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.resize(bytes.size() + hole) ||
        !file.seek(file.size()) || file.write(tail) != tail.size() || !file.flush())
        return std::nullopt;
    lseek(file.handle(), 0, SEEK_SET);
    return DecodeJpegFile(file.handle());
}

bool Near(QRgb actual, QRgb expected) {
    const auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
    return near(qRed(actual), qRed(expected)) && near(qGreen(actual), qGreen(expected)) &&
           near(qBlue(actual), qBlue(expected));
}

// The progressive pictures the writer makes have ten scans.
QByteArray ProgressiveWithScans(int scans) {
    return WithLastScanRepeated(EncodeJpeg(Quadrants({64, 64}), TJpegKind::Progressive),
                                scans - 10);
}

} // namespace

class TestJpegPicture : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryKind_data();
    void decodesEveryKind();
    void decodesLargePicturesScaled_data();
    void decodesLargePicturesScaled();
    void refusesWhatItCannotDecodeWithinBounds_data();
    void refusesWhatItCannotDecodeWithinBounds();
    void readsNothingPastThePicture();
};

void TestJpegPicture::decodesEveryKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("grey");
    QTest::newRow("baseline") << int(TJpegKind::Baseline) << false;
    QTest::newRow("progressive") << int(TJpegKind::Progressive) << false;
    QTest::newRow("greyscale") << int(TJpegKind::Greyscale) << true;
    QTest::newRow("CMYK") << int(TJpegKind::Cmyk) << false;
}

void TestJpegPicture::decodesEveryKind() {
    QFETCH(int, kind);
    QFETCH(bool, grey);
    const QImage source = Quadrants({62, 75});
    const auto picture = Decoded(EncodeJpeg(source, TJpegKind(kind)));
    QVERIFY(picture);
    QCOMPARE(picture->NaturalSize, QSize(62, 75));
    QCOMPARE(picture->Pixels.size(), QSize(62, 75));
    QCOMPARE(picture->Pixels.format(), QImage::Format_RGB32);
    QCOMPARE(picture->Pixels.devicePixelRatio(), 1.0);
    for (const QPoint at : {QPoint(10, 10), QPoint(10, 60), QPoint(50, 10), QPoint(50, 60)}) {
        const QRgb expected = source.pixel(at);
        const QRgb actual = picture->Pixels.pixel(at);
        QVERIFY2(
            Near(actual, grey ? qRgb(qGray(expected), qGray(expected), qGray(expected)) : expected),
            qPrintable(QStringLiteral("%1 at %2,%3").arg(actual, 8, 16).arg(at.x()).arg(at.y())));
    }
    // Format_RGB32 wants 0xFF in the byte that holds no colour.
    for (int y = 0; y < picture->Pixels.height(); ++y)
        for (int x = 0; x < picture->Pixels.width(); ++x)
            QCOMPARE(qAlpha(reinterpret_cast<const QRgb *>(picture->Pixels.constScanLine(y))[x]),
                     255);
}

void TestJpegPicture::decodesLargePicturesScaled_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("512 x 512: whole") << QSize(512, 512) << QSize(512, 512);
    QTest::newRow("513 wide: seven eighths") << QSize(513, 100) << QSize(449, 88);
    QTest::newRow("1024 x 1024: half") << QSize(1024, 1024) << QSize(512, 512);
    QTest::newRow("tall: the taller side decides") << QSize(300, 2000) << QSize(75, 500);
}

void TestJpegPicture::decodesLargePicturesScaled() {
    QFETCH(QSize, natural);
    QFETCH(QSize, decoded);
    const auto picture = Decoded(EncodeJpeg(Quadrants(natural), TJpegKind::Baseline));
    QVERIFY(picture);
    QCOMPARE(picture->NaturalSize, natural);
    QCOMPARE(picture->Pixels.size(), decoded);
    const QImage expected = Quadrants(decoded);
    for (const QPoint at : {QPoint(decoded.width() / 4, decoded.height() / 4),
                            QPoint(decoded.width() * 3 / 4, decoded.height() * 3 / 4)})
        QVERIFY(Near(picture->Pixels.pixel(at), expected.pixel(at)));
}

void TestJpegPicture::refusesWhatItCannotDecodeWithinBounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("hole"); // before the last scan
    QTest::addColumn<bool>("decodes");
    const QByteArray small = EncodeJpeg(Quadrants({8, 8}), TJpegKind::Baseline);
    QTest::newRow("empty") << QByteArray() << qint64(0) << false;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a not really") << qint64(0) << false;
    QTest::newRow("cut in the header") << small.left(60) << qint64(0) << false;
    // A picture cut short shows what it has, as a browser does.
    QTest::newRow("cut in the data") << small.left(small.size() - 20) << qint64(0) << true;
    QTest::newRow("declares 4096 x 4096") << Declaring(small, 4096, 4096) << qint64(0) << true;
    QTest::newRow("declares 4097 wide") << Declaring(small, 4097, 8) << qint64(0) << false;
    QTest::newRow("declares 4097 high") << Declaring(small, 8, 4097) << qint64(0) << false;
    QTest::newRow("declares 65535 x 65535") << Declaring(small, 65535, 65535) << qint64(0) << false;
    QTest::newRow("100 scans") << ProgressiveWithScans(MaxScans) << qint64(0) << true;
    QTest::newRow("101 scans") << ProgressiveWithScans(MaxScans + 1) << qint64(0) << false;
    QTest::newRow("last scan repeated 1000 times")
        << ProgressiveWithScans(1010) << qint64(0) << false;
    // All its scans at once would take 96 MB of coefficients.
    QTest::newRow("progressive 4096 x 4096")
        << Declaring(EncodeJpeg(Quadrants({64, 64}), TJpegKind::Progressive), 4096, 4096)
        << qint64(0) << false;
    // The decoder passes over the hole byte by byte looking for the next marker.
    QTest::newRow("a 1 GB hole between scans")
        << EncodeJpeg(Quadrants({64, 64}), TJpegKind::Progressive) << Gigabyte << false;
}

// Each ends within a generous bound: the bounds are what keeps a hostile file from taking
// seconds or gigabytes.
void TestJpegPicture::refusesWhatItCannotDecodeWithinBounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, hole);
    QFETCH(bool, decodes);
    QElapsedTimer clock;
    clock.start();
    const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const auto picture =
        hole > 0 ? Decoded(bytes.left(lastScan), hole, bytes.mid(lastScan)) : Decoded(bytes);
    QCOMPARE(bool(picture), decodes);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    if (picture)
        QVERIFY(picture->Pixels.width() <= MaxDecodedSide &&
                picture->Pixels.height() <= MaxDecodedSide);
}

void TestJpegPicture::readsNothingPastThePicture() {
    const QByteArray jpeg = EncodeJpeg(Quadrants({62, 75}), TJpegKind::Baseline);
    QElapsedTimer clock;
    clock.start();
    const auto picture = Decoded(jpeg, Gigabyte, QByteArray("tail"));
    QVERIFY(picture);
    QCOMPARE(picture->Pixels.size(), QSize(62, 75));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_APPLESS_MAIN(TestJpegPicture)
#include "tst_jpegpicture.moc"
