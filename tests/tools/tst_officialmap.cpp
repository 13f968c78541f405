// Checks what the map tools made against the researched reference beside the checkout: the
// neighbours that mapgen measures on Kaart.txt against those measured on the official
// boundaries, and the French names and areas that make-map.py wrote against the tables.
#include <QtTest>

#include "shippedmap.h"

#include <QFile>
#include <QProcess>

#include <map>

namespace {

const QString ReferenceDir = QStringLiteral(REFERENCE_DIR);

// A tab-separated table with a header line: each row's fields by their column's name; none
// when the file cannot be read.
QList<QHash<QString, QString>> ReadTable(const QString &path) {
    QFile file(path);
    QList<QHash<QString, QString>> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(u'\t');
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        QHash<QString, QString> &row = rows.emplace_back();
        for (qsizetype column = 0; column < header.size() && column < fields.size(); ++column)
            row.insert(header[column], fields[column]);
    }
    return rows;
}

QString Pair(const QString &one, const QString &other) {
    return one < other ? one + QStringLiteral(" – ") + other : other + QStringLiteral(" – ") + one;
}

// What the map tells of a commune, as text.
using TFact = QString (*)(const TCommuneMap &map, std::int32_t commune);

} // namespace

Q_DECLARE_METATYPE(TFact)

class TestOfficialMap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void neighboursAsOnTheOfficialBoundaries();
    void officialFactsOfTheReference_data();
    void officialFactsOfTheReference();

private:
    const TCommuneMap *map_ = nullptr;
};

void TestOfficialMap::initTestCase() {
    QVERIFY2(QFile::exists(ReferenceDir + QStringLiteral("/communes.tsv")),
             qPrintable(ReferenceDir + QStringLiteral(" holds no communes.tsv")));
    map_ = &ShippedMap();
}

void TestOfficialMap::neighboursAsOnTheOfficialBoundaries() {
    QProcess measure;
    measure.start(QStringLiteral(PYTHON),
                  {QStringLiteral(NEIGHBOURS_SCRIPT),
                   ReferenceDir + QStringLiteral("/map/communes-2018.geojson"),
                   ReferenceDir + QStringLiteral("/communes.tsv")});
    QVERIFY(measure.waitForFinished(120000));
    QVERIFY2(measure.exitStatus() == QProcess::NormalExit && measure.exitCode() == 0,
             measure.readAllStandardError().constData());
    std::map<QString, double> official; // every common border, in metres
    for (const QString &line :
         QString::fromUtf8(measure.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 3);
        official[Pair(fields[0], fields[1])] = fields[2].toDouble();
    }
    const auto officialMetres = [&official](const QString &pair) {
        const auto found = official.find(pair);
        return found == official.end() ? 0.0 : found->second;
    };
    QSet<QString> onMap;
    for (std::int32_t commune = 0; commune < static_cast<std::int32_t>(map_->Communes().size());
         ++commune)
        for (std::int32_t neighbour : map_->Neighbours(commune))
            onMap << Pair(QString::fromStdString(map_->Communes()[commune].Name),
                          QString::fromStdString(map_->Communes()[neighbour].Name));
    QStringList faults;
    for (const QString &pair : onMap)
        if (officialMetres(pair) < NeighbourBorderMetres)
            faults << pair + QStringLiteral(" neighbours on the map, officially %1 m")
                                 .arg(officialMetres(pair));
    for (const auto &[pair, metres] : official)
        if (metres >= NeighbourBorderMetres && !onMap.contains(pair))
            faults << pair +
                          QStringLiteral(" not neighbours on the map, officially %1 m").arg(metres);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(onMap.size(), 257);
}

// Each commune's fact as the reference writes it.
void TestOfficialMap::officialFactsOfTheReference_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<TFact>("fact");
    QTest::newRow("French names") << QStringLiteral("/communes.tsv") << QStringLiteral("name_fr")
                                  << TFact([](const TCommuneMap &map, std::int32_t commune) {
                                         return QString::fromStdString(map.FrenchName(commune));
                                     });
    QTest::newRow("areas in km²") << QStringLiteral("/map/communes-2026-areas.tsv")
                                  << QStringLiteral("area_km2")
                                  << TFact([](const TCommuneMap &map, std::int32_t commune) {
                                         return QString::number(map.AreaKm2(commune), 'f', 3);
                                     });
}

void TestOfficialMap::officialFactsOfTheReference() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(TFact, fact);
    const QList<QHash<QString, QString>> rows = ReadTable(ReferenceDir + table);
    QCOMPARE(rows.size(), 100);
    for (const QHash<QString, QString> &row : rows) {
        const QString name = row.value(QStringLiteral("name_lb"));
        const std::int32_t commune = map_->CommuneNamed(name.toStdString());
        QVERIFY2(commune >= 0, qPrintable(name));
        QCOMPARE(fact(*map_, commune), row.value(column));
    }
}

QTEST_APPLESS_MAIN(TestOfficialMap)
#include "tst_officialmap.moc"
