// The built-in sample picture that readies the decoder: decoded as often as asked, at the
// coats of arms' size, with its pattern.
#include "samplepicture.h"

#include <QTest>

class TestSamplePicture : public QObject {
    Q_OBJECT

private slots:
    void decodesAsOftenAsAsked();
};

void TestSamplePicture::decodesAsOftenAsAsked() {
    // The size emblemgen draws the coats of arms at.
    const QSize size(62, 75);
    const std::vector<TDecodedPicture> pictures = DecodeSamplePictures(12);
    QCOMPARE(pictures.size(), std::size_t(12));
    for (const TDecodedPicture &picture : pictures) {
        QCOMPARE(picture.NaturalSize, size);
        QCOMPARE(picture.Pixels.size(), size);
        QCOMPARE(picture.Pixels.format(), QImage::Format_RGB32);
    }
    // A pattern, not a plain colour, so that decoding it does a drawing's work.
    QVERIFY(pictures[0].Pixels.pixel(0, 0) != pictures[0].Pixels.pixel(31, 37));
    QCOMPARE(pictures[11].Pixels, pictures[0].Pixels);
    QVERIFY(DecodeSamplePictures(0).empty());
}

QTEST_MAIN(TestSamplePicture)
#include "tst_samplepicture.moc"
