// Table tests of typed names: folding, matching, and the communes a canton's practice draws from.
#include <QtTest>

#include "cantonpool.h"
#include "namefold.h"

class TestNameFold : public QObject {
    Q_OBJECT

private slots:
    void namesMatch_data();
    void namesMatch();
    void foldedNameKeepsOnlyBareLetters();
    void communesOfCanton();
    void titleLine();
};

void TestNameFold::namesMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");

    QTest::newRow("exact") << "Esch-Sauer"
                           << "Esch-Sauer" << true;
    QTest::newRow("space for a hyphen, lower case") << "esch sauer"
                                                    << "Esch-Sauer" << true;
    QTest::newRow("run together") << "ESCHSAUER"
                                  << "Esch-Sauer" << true;
    QTest::newRow("diaeresis left out") << "kaerjeng"
                                        << "Käerjeng" << true;
    QTest::newRow("diaeresis typed") << "Käerjeng"
                                     << "Kaerjeng" << true;
    QTest::newRow("acute and circumflex") << "lac de la haute sure"
                                          << "Lac de la Haute-Sûre" << true;
    QTest::newRow("e with diaeresis") << "Letzebuerg"
                                      << "Lëtzebuerg" << true;
    QTest::newRow("apostrophe") << "Weiler la Tour"
                                << "Weiler-la-Tour" << true;
    QTest::newRow("typographic apostrophe") << "d’Stad"
                                            << "d'Stad" << true;
    QTest::newRow("blanks around") << "  Bech "
                                   << "Bech" << true;
    QTest::newRow("decomposed input") << QString::fromUtf8("Ka\xcc\x88"
                                                           "erjeng")
                                      << "Käerjeng" << true;
    QTest::newRow("another commune") << "Esch-Uelzecht"
                                     << "Esch-Sauer" << false;
    QTest::newRow("a letter short") << "Esch-Saue"
                                    << "Esch-Sauer" << false;
    QTest::newRow("a letter more") << "Bechs"
                                   << "Bech" << false;
    QTest::newRow("empty") << ""
                           << "Bech" << false;
    QTest::newRow("only punctuation") << " - ' "
                                      << "Bech" << false;
}

void TestNameFold::namesMatch() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, match);
    QCOMPARE(NamesMatch(typed.toStdString(), name.toStdString()), match);
}

void TestNameFold::foldedNameKeepsOnlyBareLetters() {
    QCOMPARE(QString::fromStdString(FoldedName("Lac de la Haute-Sûre")),
             QStringLiteral("lacdelahautesure"));
    QCOMPARE(QString::fromStdString(FoldedName("Réiden/Atert 2")), QStringLiteral("reidenatert2"));
    QCOMPARE(QString::fromStdString(FoldedName("")), QString());
}

void TestNameFold::communesOfCanton() {
    const TTownships communes = {{"Bech", "Iechternach", "Osten", 1300},
                                 {"Wolz", "Wolz", "Norden", 5000},
                                 {"Rouspert-Mompech", "Iechternach", "Osten", 4000}};
    QCOMPARE(CommunesOfCanton(communes, "Iechternach"), (std::vector<std::int32_t>{0, 2}));
    QCOMPARE(CommunesOfCanton(communes, "Wolz"), (std::vector<std::int32_t>{1}));
    QCOMPARE(CommunesOfCanton(communes, ""), (std::vector<std::int32_t>{0, 1, 2}));
    QVERIFY(CommunesOfCanton(communes, "Klierf").empty());
    // Among some of them only, in their order.
    QCOMPARE(CommunesOfCanton({2, 1, 0}, communes, "Iechternach"),
             (std::vector<std::int32_t>{2, 0}));
    QCOMPARE(CommunesOfCanton({2, 1}, communes, ""), (std::vector<std::int32_t>{2, 1}));
}

void TestNameFold::titleLine() {
    QCOMPARE(QString::fromStdString(TitleLine("Rode wou d'Gemenge leien", "")),
             QStringLiteral("Rode wou d'Gemenge leien."));
    QCOMPARE(QString::fromStdString(TitleLine("Rode wou d'Gemenge leien", "Wolz")),
             QStringLiteral("Rode wou d'Gemenge leien – Kanton Wolz."));
    QCOMPARE(QString::fromStdString(TitleLine("Wéi heescht déi blo Gemeng?", "")),
             QStringLiteral("Wéi heescht déi blo Gemeng?"));
    QCOMPARE(QString::fromStdString(TitleLine("Wéi heescht déi blo Gemeng?", "Réiden")),
             QStringLiteral("Wéi heescht déi blo Gemeng? – Kanton Réiden"));
}

QTEST_APPLESS_MAIN(TestNameFold)
#include "tst_namefold.moc"
