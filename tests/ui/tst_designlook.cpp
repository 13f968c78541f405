// Table tests of the windows' shared look: contrast ratios and the text colour on a fill.
#include "designlook.h"

#include <QTest>

class TestDesignLook : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void textColourOn_data();
    void textColourOn();
};

void TestDesignLook::contrastRatio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << clRed << clRed << 1.0;
    QTest::newRow("black on lime") << QColor(Qt::black) << clLime << 15.3;
    QTest::newRow("white on lime") << QColor(Qt::white) << clLime << 1.37;
    QTest::newRow("black on red") << QColor(Qt::black) << clRed << 5.25;
    QTest::newRow("white on red") << QColor(Qt::white) << clRed << 4.0;
    QTest::newRow("grey 50% on white") << QColor(128, 128, 128) << QColor(Qt::white) << 3.95;
}

void TestDesignLook::contrastRatio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(first, second))));
}

void TestDesignLook::textColourOn_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("lime") << clLime << QColor(Qt::black);
    QTest::newRow("red") << clRed << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark grey") << QColor(42, 42, 42) << QColor(Qt::white);
    QTest::newRow("dark red") << QColor(160, 0, 0) << QColor(Qt::white);
}

void TestDesignLook::textColourOn()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QCOMPARE(TextColourOn(fill), text);
    QVERIFY(ContrastRatio(TextColourOn(fill), fill) >= 4.5);
}

QTEST_APPLESS_MAIN(TestDesignLook)
#include "tst_designlook.moc"
