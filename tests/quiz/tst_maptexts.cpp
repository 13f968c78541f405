// Table tests of the map's texts: a commune's tooltip and the descriptions a screen reader reads.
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

QTEST_APPLESS_MAIN(TestMapTexts)
#include "tst_maptexts.moc"
