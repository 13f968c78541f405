// Checks the commune data file the program ships: it loads, and holds what the quiz relies on.
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <set>

#include "apperror.h"
#include "townships.h"

class TestShippedData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twelveCantonsInTheQuizOrder();
    void hundredCommunesWithTheirFigures();
    void everyRecordFitsTheQuiz();

private:
    TCantonNames cantonNames_;
    TTownships townships_;
};

void TestShippedData::initTestCase() {
    try {
        LoadTownshipsFromFile(SOURCE_DIR "/runtime/Gemengen.txt", cantonNames_, townships_);
    } catch (const AppError &error) {
        QFAIL(error.what());
    }
}

// The canton quiz offers these names and the picker finds a picture by each, byte for byte.
void TestShippedData::twelveCantonsInTheQuizOrder() {
    const TCantonNames quizCantons = {"Dikrech",  "Esch-Uelzecht", "Gréiwemaacher", "Iechternach",
                                      "Kapellen", "Klierf",        "Lëtzebuerg",    "Miersch",
                                      "Réiden",   "Réimech",       "Veianen",       "Wolz"};
    QCOMPARE(cantonNames_, quizCantons);
    for (const TTownship &township : townships_) {
        QVERIFY2(std::find(quizCantons.begin(), quizCantons.end(), township.Canton) !=
                     quizCantons.end(),
                 township.Name.c_str());
    }
}

// 100 communes since the mergers of 1 September 2023; STATEC's total at 1 January 2026.
void TestShippedData::hundredCommunesWithTheirFigures() {
    QCOMPARE(townships_.size(), std::size_t{100});
    std::int64_t population = 0;
    std::set<std::string> names;
    for (const TTownship &township : townships_) {
        population += township.Inhabitants;
        names.insert(township.Name);
    }
    QCOMPARE(population, std::int64_t{690959});
    QCOMPARE(names.size(), townships_.size());
}

void TestShippedData::everyRecordFitsTheQuiz() {
    const std::set<std::string> wards = {"Norden", "Osten", "Süden", "Zentrum"};
    for (const TTownship &township : townships_) {
        const QString name = QString::fromStdString(township.Name);
        QVERIFY2(wards.count(township.Ward) == 1, township.Name.c_str());
        QVERIFY2(name.size() <= 20 && !name.isEmpty(), township.Name.c_str());
        QVERIFY2(township.Inhabitants > 0, township.Name.c_str());
    }
}

QTEST_APPLESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
