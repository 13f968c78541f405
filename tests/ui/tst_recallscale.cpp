// Tests of the colours of what the learner remembers: the scale's stops and what lies between,
// the fill of a commune never asked, and the legend a screen reader hears.
#include "recallscale.h"

#include <QAccessible>
#include <QTest>

// Checks the recall colours against fixed RGB values, row by row from a data table, then the fill
// for a missing recall and the legend's accessible description.
class TestRecallScale : public QObject {
    Q_OBJECT

private slots:
    void colourOfRecall_data();
    void colourOfRecall();
    void neverAskedIsGreyAndHatched();
    void legendIsReadable();
};

void TestRecallScale::colourOfRecall_data()
{
    QTest::addColumn<double>("recall");
    QTest::addColumn<QColor>("colour");
    const QColor red(215, 48, 39), yellow(250, 215, 70), green(30, 150, 75);
    QTest::newRow("forgotten") << 0.0 << red;
    QTest::newRow("red to 60 %") << 0.6 << red;
    // Three quarters of the way from 0.6 to 0.8, so red goes 215 + 0.75 * 35 = 241.25, expected as
    // 241.
    QTest::newRow("towards yellow") << 0.75 << QColor(241, 173, 62);
    QTest::newRow("yellow at 80 %") << 0.8 << yellow;
    // Again three quarters along, from yellow to green: blue is 70 + 0.75 * 5 = 73.75, expected as
    // 74, so channels round to nearest rather than truncate.
    QTest::newRow("towards green") << 0.95 << QColor(85, 166, 74);
    QTest::newRow("sure") << 1.0 << green;
}

void TestRecallScale::colourOfRecall()
{
    QFETCH(double, recall);
    QTEST(RecallColour(recall), "colour");
    QCOMPARE(RecallFill(recall).Ground, RecallColour(recall));
    QVERIFY(!RecallFill(recall).Hatched);
}

void TestRecallScale::neverAskedIsGreyAndHatched()
{
    // An empty optional means never asked, which must stay distinct from a recall of 0.0, expected
    // red and unhatched.
    const TCommuneFill fill = RecallFill(std::nullopt);
    QCOMPARE(fill.Ground, NeverAskedColour);
    QVERIFY(fill.Hatched);
}

void TestRecallScale::legendIsReadable()
{
    TRecallLegend legend;
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&legend);
    QCOMPARE(reader->text(QAccessible::Description),
             QStringLiteral("Rout: vergiess, bis 60 %; giel: 80 %; gréng: sécher, 100 %. "
                            "Gro gestreift: nach net gefrot."));
}

QTEST_MAIN(TestRecallScale)
#include "tst_recallscale.moc"
