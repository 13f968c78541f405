// Tests of the image control's drawing rules, on rendered pixels.
#include "emblemimage.h"

#include <QPainter>
#include <QTest>

class TestEmblemImage : public QObject {
    Q_OBJECT

private slots:
    void drawsByTheRules_data();
    void drawsByTheRules();
    void clickReportsOnlyInside();
};

void TestEmblemImage::drawsByTheRules_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QSize>("decoded"); // empty: the picture's natural size
    const QSize slot(100, 100);
    QTest::newRow("small, unselected")
        << QSize(50, 40) << slot << true << false << QSize(50, 40) << QSize();
    QTest::newRow("small, selected")
        << QSize(50, 40) << slot << true << true << QSize(100, 80) << QSize();
    QTest::newRow("large, unselected")
        << QSize(150, 120) << slot << true << false << QSize(100, 80) << QSize();
    QTest::newRow("large, selected")
        << QSize(150, 120) << slot << true << true << QSize(100, 80) << QSize();
    QTest::newRow("tall, unselected")
        << QSize(62, 175) << slot << true << false << QSize(35, 100) << QSize();
    QTest::newRow("exactly 100 wide")
        << QSize(100, 30) << slot << true << true << QSize(100, 30) << QSize();
    QTest::newRow("integer division")
        << QSize(62, 75) << slot << true << true << QSize(82, 100) << QSize();
    QTest::newRow("main image cuts")
        << QSize(150, 120) << QSize(75, 75) << false << false << QSize(75, 75) << QSize();
    QTest::newRow("main image natural")
        << QSize(62, 75) << QSize(75, 75) << false << false << QSize(62, 75) << QSize();
    // A large picture decoded scaled down is drawn by the size its file declares.
    QTest::newRow("decoded at a quarter, unselected")
        << QSize(1200, 960) << slot << true << false << QSize(100, 80) << QSize(300, 240);
    QTest::newRow("decoded at a quarter, main image")
        << QSize(1200, 960) << QSize(75, 75) << false << false << QSize(75, 75) << QSize(300, 240);
}

void TestEmblemImage::drawsByTheRules()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, control);
    QFETCH(bool, proportional);
    QFETCH(bool, stretch);
    QFETCH(QSize, drawn);
    QFETCH(QSize, decoded);
    TEmblemImage image;
    image.resize(control);
    image.setProportional(proportional);
    image.setStretch(stretch);
    // Red where the drawn part comes from, white beyond: all of a fitted picture, the top-left
    // of a cut one (and a pixel more, which smooth scaling may blend in at the edge).
    const QSize pixels = decoded.isEmpty() ? picture : decoded;
    QImage red(pixels, QImage::Format_RGB32);
    red.fill(Qt::white);
    const QSize shown(drawn.width() * pixels.width() / picture.width() + 1,
                      drawn.height() * pixels.height() / picture.height() + 1);
    QPainter(&red).fillRect(proportional ? red.rect() : QRect(QPoint(0, 0), shown), Qt::red);
    image.setPicture(TDecodedPicture{red, picture});
    QCOMPARE(image.drawnSize(), drawn);

    QImage canvas(control, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    image.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(Qt::red));
    if (drawn.width() < control.width())
        QCOMPARE(canvas.pixelColor(drawn.width(), 0), QColor(Qt::white));
    if (drawn.height() < control.height())
        QCOMPARE(canvas.pixelColor(0, drawn.height()), QColor(Qt::white));
}

void TestEmblemImage::clickReportsOnlyInside()
{
    TEmblemImage image;
    image.resize(100, 100);
    int clicks = 0;
    connect(&image, &TEmblemImage::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(clicks, 1);
    image.setPicture(QImage(QSize(0, 10), QImage::Format_RGB32));
    QVERIFY(image.drawnSize().isEmpty());
}

QTEST_MAIN(TestEmblemImage)
#include "tst_emblemimage.moc"
