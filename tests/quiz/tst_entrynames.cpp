// Table tests of finding a table's entry by its name, as the learner's store names its items.
#include <QtTest>

#include <cstdint>

#include "entrynames.h"
#include "quizrules.h"

namespace {

// A commune named like a canton, and a name twice, as a data file may hold.
const TTownships Communes = {
    {"Bech", "Iechternach", "Osten", 1200},
    {"Wolz", "Wolz", "Norden", 8500},
    {"Bech", "Iechternach", "Osten", 900},
};
const TCantonNames Cantons = {"Iechternach", "Wolz"};

} // namespace

class TestEntryNames : public QObject {
    Q_OBJECT

private slots:
    void findsTheEntryOfAName_data();
    void findsTheEntryOfAName();
};

void TestEntryNames::findsTheEntryOfAName_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("entry");

    QTest::newRow("a commune") << CantonQuiz << QByteArray("Wolz") << 1;
    QTest::newRow("the first of two") << MapQuiz << QByteArray("Bech") << 0;
    QTest::newRow("a canton, in its own list") << EmblemQuiz << QByteArray("Wolz") << 1;
    QTest::newRow("a canton that is no commune")
        << InhabitantsQuiz << QByteArray("Iechternach") << -1;
    QTest::newRow("a commune that is no canton") << EmblemQuiz << QByteArray("Bech") << -1;
    QTest::newRow("gone from the data file") << NameQuiz << QByteArray("Ewechgefall") << -1;
    QTest::newRow("only the same bytes") << WardQuiz << QByteArray("wolz") << -1;
}

void TestEntryNames::findsTheEntryOfAName() {
    QFETCH(int, kind);
    QFETCH(QByteArray, name);
    QFETCH(int, entry);
    const TEntryNames names(Communes, Cantons);
    QCOMPARE(names.EntryOf(kind, name.toStdString()), entry);
    QCOMPARE(TEntryNames().EntryOf(kind, name.toStdString()), -1);
}

QTEST_MAIN(TestEntryNames)
#include "tst_entrynames.moc"
