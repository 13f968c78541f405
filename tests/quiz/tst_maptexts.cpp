// Table tests of the map's texts: a commune's tooltip, the lines of its card and the descriptions
// a screen reader reads.
#include <QtTest>

#include "maptexts.h"

class TestMapTexts : public QObject {
    Q_OBJECT

private slots:
    void communeFacts_data();
    void communeFacts();
    void descriptions();
    void mapVerdicts_data();
    void mapVerdicts();
    void areaLines_data();
    void areaLines();
    void cardLines();
};

void TestMapTexts::communeFacts_data() {
    QTest::addColumn<int>("inhabitants");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("facts");

    QTest::newRow("grouped by a full stop")
        << 2900 << QByteArray(".")
        << QByteArray("Esch-Sauer\nKanton Wolz\nWahlbezierk Norden\n2.900 Awunner");
    QTest::newRow("grouped by a comma") << 134697 << QByteArray(",")
                                        << QByteArray("Esch-Sauer\nKanton Wolz\nWahlbezierk "
                                                      "Norden\n134,697 Awunner");
    QTest::newRow("below a thousand") << 999 << QByteArray(".")
                                      << QByteArray("Esch-Sauer\nKanton Wolz\nWahlbezierk "
                                                    "Norden\n999 Awunner");
}

void TestMapTexts::communeFacts() {
    QFETCH(int, inhabitants);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, facts);
    const TTownship eschSauer{"Esch-Sauer", "Wolz", "Norden", inhabitants};
    QCOMPARE(QByteArray::fromStdString(CommuneFacts(eschSauer, separator.toStdString())), facts);
}

void TestMapTexts::descriptions() {
    QCOMPARE(QByteArray::fromStdString(MapCommuneFacts("Bech", "Iechternach")),
             QByteArray("Bech\nKanton Iechternach"));
    QCOMPARE(QByteArray::fromStdString(MarkDescription("Bech", "Iechternach")),
             QByteArray("Markéiert: Bech, Kanton Iechternach."));
    QCOMPARE(QByteArray::fromStdString(MarkDescription("", "Iechternach")),
             QByteArray("Markéiert: Kanton Iechternach."));
    QCOMPARE(QByteArray::fromStdString(SelectionDescription("Bech")),
             QByteArray("Ausgewielt: Bech."));
    QCOMPARE(QByteArray::fromStdString(AskedDescription()), QByteArray("Gefrot: déi blo Gemeng."));
    const TTownship eschSauer{"Esch-Sauer", "Wolz", "Norden", 2900};
    QCOMPARE(QByteArray::fromStdString(CommuneStatus(eschSauer, ".")),
             QByteArray("Esch-Sauer: Kanton Wolz, Wahlbezierk Norden, 2.900 Awunner"));
    QCOMPARE(QByteArray::fromStdString(MapCommuneStatus("Bech", "Iechternach")),
             QByteArray("Bech: Kanton Iechternach"));
}

void TestMapTexts::mapVerdicts_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("verdict");
    QTest::newRow("right") << true << QByteArray("Bech")
                           << QByteArray("Richteg: Bech, Kanton Iechternach.");
    QTest::newRow("wrong") << false << QByteArray("Wolz")
                           << QByteArray("Falsch: Bech, Kanton Iechternach. Ausgewielt: Wolz.");
    QTest::newRow("nothing chosen")
        << false << QByteArray() << QByteArray("Falsch: Bech, Kanton Iechternach.");
}

void TestMapTexts::mapVerdicts() {
    QFETCH(bool, right);
    QFETCH(QByteArray, chosen);
    QTEST(QByteArray::fromStdString(
              MapVerdictDescription(right, "Bech", "Iechternach", chosen.toStdString())),
          "verdict");
}

void TestMapTexts::areaLines_data() {
    QTest::addColumn<double>("area");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("one decimal, after a comma") << 51.4649 << QByteArray("Fläch: 51,5 km²");
    QTest::newRow("rounded up to a whole") << 26.96 << QByteArray("Fläch: 27,0 km²");
    QTest::newRow("below one") << 0.04 << QByteArray("Fläch: 0,0 km²");
    QTest::newRow("a canton's sum") << 331.84 << QByteArray("Fläch: 331,8 km²");
}

void TestMapTexts::areaLines() {
    QFETCH(double, area);
    QTEST(QByteArray::fromStdString(AreaLine(area)), "line");
}

void TestMapTexts::cardLines() {
    QCOMPARE(QByteArray::fromStdString(FrenchNameLine("Esch-sur-Sûre")),
             QByteArray("Op Franséisch: Esch-sur-Sûre"));
    QCOMPARE(QByteArray::fromStdString(CantonStatus("Wolz", 9, 20345, ".")),
             QByteArray("Kanton Wolz: 9 Gemengen, 20.345 Awunner"));
    QCOMPARE(QByteArray::fromStdString(CantonStatus("Wolz", 1, 999, ".")),
             QByteArray("Kanton Wolz: 1 Gemeng, 999 Awunner"));
    // A canton of a large data file sums past what 32 bits hold.
    QCOMPARE(QByteArray::fromStdString(CantonStatus("Wolz", 3, 3'000'000'000, ",")),
             QByteArray("Kanton Wolz: 3 Gemengen, 3,000,000,000 Awunner"));
}

QTEST_APPLESS_MAIN(TestMapTexts)
#include "tst_maptexts.moc"
