// Table tests of the quiz's rules: question total, bands, feedback lines, score and verdict.
#include <QtTest>

#include <cstdint>
#include <limits>

#include "apperror.h"
#include "quizrules.h"

Q_DECLARE_METATYPE(TChosenBy)

namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

const QByteArray NarrowNoBreakSpace = "\xE2\x80\xAF";

const QList<QByteArray> BandTexts = {
    "manner wéi 2.500",  "2.500 bis 5.000",   "5.000 bis 7.500",   "7.500 bis 10.000",
    "10.000 bis 15.000", "15.000 bis 20.000", "20.000 bis 50.000", "iwwer 50.000",
};

QByteArray Bytes(const std::string &text) {
    return QByteArray::fromStdString(text);
}

// The message of the AppError that work throws, or a note that it threw none.
template <typename Work> QByteArray AppErrorMessage(Work work) {
    try {
        work();
    } catch (const AppError &error) {
        return error.what();
    }
    return "(no AppError)";
}

} // namespace

class TestQuizRules : public QObject {
    Q_OBJECT

private slots:
    void readQuestionTotal_data();
    void readQuestionTotal();
    void readQuestionTotalRejectsNonNumbers_data();
    void readQuestionTotalRejectsNonNumbers();
    void questionCaption();

    void bandBounds_data();
    void bandBounds();
    void bandMembership_data();
    void bandMembership();
    void malformedBand_data();
    void malformedBand();

    void formatPopulation_data();
    void formatPopulation();
    void wrongTownshipAnswer_data();
    void wrongTownshipAnswer();
    void wrongEmblemAnswer_data();
    void wrongEmblemAnswer();
    void wrongMapAnswer_data();
    void wrongMapAnswer();

    void scoreCell_data();
    void scoreCell();
    void scorePercentage_data();
    void scorePercentage();
    void verdictMessage_data();
    void verdictMessage();
};

void TestQuizRules::readQuestionTotal_data() {
    QTest::addColumn<QByteArray>("fieldText");
    QTest::addColumn<int>("askableEntries");
    QTest::addColumn<int>("total");
    QTest::addColumn<QByteArray>("shownText");

    QTest::newRow("empty is the minimum") << QByteArray() << 100 << 10 << QByteArray("10");
    QTest::newRow("5 is raised") << QByteArray("5") << 100 << 10 << QByteArray("10");
    QTest::newRow("0 is raised") << QByteArray("0") << 100 << 10 << QByteArray("10");
    QTest::newRow("10 stays") << QByteArray("10") << 100 << 10 << QByteArray("10");
    QTest::newRow("025 kept as typed") << QByteArray("025") << 100 << 25 << QByteArray("025");
    QTest::newRow("all communes") << QByteArray("100") << 100 << 100 << QByteArray("100");
    QTest::newRow("999 limited") << QByteArray("999") << 100 << 100 << QByteArray("100");
    QTest::newRow("coat of arms") << QByteArray("12") << 12 << 12 << QByteArray("12");
    QTest::newRow("small table, empty") << QByteArray() << 5 << 5 << QByteArray("5");
    QTest::newRow("small table, 25") << QByteArray("25") << 5 << 5 << QByteArray("5");
}

void TestQuizRules::readQuestionTotal() {
    QFETCH(QByteArray, fieldText);
    QFETCH(int, askableEntries);
    QFETCH(int, total);
    QFETCH(QByteArray, shownText);

    const TQuestionTotal result = ReadQuestionTotal(fieldText.toStdString(), askableEntries);
    QCOMPARE(result.Total, total);
    QCOMPARE(Bytes(result.FieldText), shownText);
}

void TestQuizRules::readQuestionTotalRejectsNonNumbers_data() {
    QTest::addColumn<QByteArray>("fieldText");
    QTest::newRow("letter") << QByteArray("1a");
    // The count is a plain decimal, not a number of the data file's rule.
    QTest::newRow("hexadecimal prefix") << QByteArray("$19");
    QTest::newRow("0x prefix") << QByteArray("0x1");
    QTest::newRow("leading blank") << QByteArray(" 25");
}

void TestQuizRules::readQuestionTotalRejectsNonNumbers() {
    QFETCH(QByteArray, fieldText);
    QCOMPARE(AppErrorMessage([&] { ReadQuestionTotal(fieldText.toStdString(), 100); }),
             "\"" + fieldText + "\" is an invalid integer");
}

void TestQuizRules::questionCaption() {
    QCOMPARE(Bytes(QuestionCaption(1, 25)), QByteArray("Fro 1/25."));
}

void TestQuizRules::bandBounds_data() {
    QTest::addColumn<QByteArray>("bandText");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    const QList<std::pair<int, int>> bounds = {
        {0, 2500},      {2500, 5000},   {5000, 7500},   {7500, 10000},
        {10000, 15000}, {15000, 20000}, {20000, 50000}, {50000, Int32Max},
    };
    for (qsizetype i = 0; i < BandTexts.size(); ++i)
        QTest::newRow(BandTexts[i].constData())
            << BandTexts[i] << bounds[i].first << bounds[i].second;
    QTest::newRow("every full stop goes")
        << QByteArray("1.000.000 bis 2.000.000") << 1000000 << 2000000;
}

void TestQuizRules::bandBounds() {
    QFETCH(QByteArray, bandText);
    QFETCH(int, lower);
    QFETCH(int, upper);

    const TBandBounds band = BandBounds(bandText.toStdString());
    QCOMPARE(band.Lower, lower);
    QCOMPARE(band.Upper, upper);
}

void TestQuizRules::bandMembership_data() {
    QTest::addColumn<int>("population");
    QTest::addColumn<QByteArray>("rightBand");

    QTest::newRow("0 in none") << 0 << QByteArray();
    QTest::newRow("negative in none") << -1 << QByteArray();
    QTest::newRow("1") << 1 << BandTexts[0];
    QTest::newRow("2500") << 2500 << BandTexts[0];
    QTest::newRow("2501") << 2501 << BandTexts[1];
    QTest::newRow("5000") << 5000 << BandTexts[1];
    QTest::newRow("5001") << 5001 << BandTexts[2];
    QTest::newRow("7501") << 7501 << BandTexts[3];
    QTest::newRow("10001") << 10001 << BandTexts[4];
    QTest::newRow("15001") << 15001 << BandTexts[5];
    QTest::newRow("50000") << 50000 << BandTexts[6];
    QTest::newRow("50001") << 50001 << BandTexts[7];
    QTest::newRow("INT32_MAX") << Int32Max << BandTexts[7];
}

// Each population must fall in exactly its own band and in no other.
void TestQuizRules::bandMembership() {
    QFETCH(int, population);
    QFETCH(QByteArray, rightBand);

    std::vector<std::string> bands;
    for (const QByteArray &bandText : BandTexts) {
        const bool inBand = IsInBand(population, BandBounds(bandText.toStdString()));
        QVERIFY2(inBand == (bandText == rightBand), bandText.constData());
        bands.push_back(bandText.toStdString());
    }
    QCOMPARE(Bytes(RightBand(population, bands)), rightBand);
}

void TestQuizRules::malformedBand_data() {
    QTest::addColumn<QByteArray>("bandText");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no selection") << QByteArray() << QByteArray("\"\" is an invalid integer");
    QTest::newRow("no form, dots removed")
        << QByteArray("2.500") << QByteArray("\"2500\" is an invalid integer");
    QTest::newRow("forms are case-sensitive")
        << QByteArray("Manner wéi 2.500")
        << QByteArray("\"Manner wéi 2500\" is an invalid integer");
    QTest::newRow("bis needs its blanks")
        << QByteArray("2.500bis5.000") << QByteArray("\"2500bis5000\" is an invalid integer");
    QTest::newRow("bad upper bound")
        << QByteArray("manner wéi zwee") << QByteArray("\"zwee\" is an invalid integer");
    QTest::newRow("bad lower bound")
        << QByteArray("iwwer 50.000 Leit") << QByteArray("\"50000 Leit\" is an invalid integer");
    // Which bound fails shows which form was taken.
    QTest::newRow("manner is tried before bis")
        << QByteArray("manner wéi 1 bis 2") << QByteArray("\"1 bis 2\" is an invalid integer");
    QTest::newRow("iwwer is tried before bis")
        << QByteArray("iwwer 1 bis 2") << QByteArray("\"1 bis 2\" is an invalid integer");
    QTest::newRow("trailing text after bis")
        << QByteArray("2.500 bis 5.000 ") << QByteArray("\"5000 \" is an invalid integer");
    // Bounds are plain decimals, not numbers of the data file's rule.
    QTest::newRow("hexadecimal bound")
        << QByteArray("manner wéi $9C4") << QByteArray("\"$9C4\" is an invalid integer");
    QTest::newRow("blank before a bound")
        << QByteArray("iwwer  50.000") << QByteArray("\" 50000\" is an invalid integer");
}

void TestQuizRules::malformedBand() {
    QFETCH(QByteArray, bandText);
    QFETCH(QByteArray, message);

    QCOMPARE(AppErrorMessage([&] { BandBounds(bandText.toStdString()); }), message);
}

void TestQuizRules::formatPopulation_data() {
    QTest::addColumn<int>("population");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("text");

    // "_" in the pattern stands for the separator of the row.
    const QList<std::pair<int, QByteArray>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1_000"},
        {2500, "2_500"},
        {1234567, "1_234_567"},
        {-1234, "-1_234"},
        {-999, "-999"},
        {-100000, "-100_000"},
        {std::numeric_limits<std::int32_t>::min(), "-2_147_483_648"},
    };
    const QList<std::pair<const char *, QByteArray>> separators = {
        {"full stop", "."}, {"comma", ","}, {"narrow no-break space", NarrowNoBreakSpace}};
    for (const auto &[separatorName, separator] : separators)
        for (const auto &[population, pattern] : cases)
            QTest::addRow("%d, %s", population, separatorName)
                << population << separator << QByteArray(pattern).replace('_', separator);
}

void TestQuizRules::formatPopulation() {
    QFETCH(int, population);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, text);

    QCOMPARE(Bytes(FormatPopulation(population, separator.toStdString())), text);
}

void TestQuizRules::wrongTownshipAnswer_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("canton") << CantonQuiz << QByteArray(".")
                            << QByteArray("Falsch! Ettelbréck läit am Kanton Dikrech.");
    QTest::newRow("inhabitants, full stop") << InhabitantsQuiz << QByteArray(".")
                                            << QByteArray("Falsch! Ettelbréck huet 2.500 Awunner.");
    QTest::newRow("inhabitants, comma") << InhabitantsQuiz << QByteArray(",")
                                        << QByteArray("Falsch! Ettelbréck huet 2,500 Awunner.");
    QTest::newRow("ward") << WardQuiz << QByteArray(".")
                          << QByteArray("Falsch! Ettelbréck gehéiert zum Wahlbezierk Norden.");
}

void TestQuizRules::wrongTownshipAnswer() {
    QFETCH(int, kind);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, line);

    const TTownship ettelbruck{"Ettelbréck", "Dikrech", "Norden", 2500};
    QCOMPARE(Bytes(WrongTownshipAnswer(kind, ettelbruck, separator.toStdString())), line);
}

void TestQuizRules::wrongMapAnswer_data() {
    QTest::addColumn<QByteArray>("clicked");
    QTest::addColumn<TChosenBy>("chosenBy");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("another commune clicked")
        << QByteArray("Iechternach") << TChosenBy::Click
        << QByteArray("Falsch! Dir hutt op Iechternach geklickt. Esch-Sauer läit am Kanton Wolz.");
    QTest::newRow("another commune chosen by the keys")
        << QByteArray("Iechternach") << TChosenBy::Keys
        << QByteArray("Falsch! Dir hutt Iechternach gewielt. Esch-Sauer läit am Kanton Wolz.");
    QTest::newRow("nothing clicked") << QByteArray() << TChosenBy::Click
                                     << QByteArray("Falsch! Esch-Sauer läit am Kanton Wolz.");
}

void TestQuizRules::wrongMapAnswer() {
    QFETCH(QByteArray, clicked);
    QFETCH(TChosenBy, chosenBy);
    QFETCH(QByteArray, line);

    const TTownship eschSauer{"Esch-Sauer", "Wolz", "Norden", 2900};
    QCOMPARE(Bytes(WrongMapAnswer(clicked.toStdString(), chosenBy, eschSauer)), line);
}

void TestQuizRules::wrongEmblemAnswer_data() {
    QTest::addColumn<QByteArray>("chosenEmblem");
    QTest::addColumn<QByteArray>("line");

    const QByteArray phrase = "Falsch! Dat ausgewielte Wopen ass dat ";
    // Vowels, D, H, N, T and Z keep the n; every other capital drops it.
    const QByteArray keepN = "AEIOUDHNTZ";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QByteArray name = QByteArray(1, letter) + "olz";
        const QByteArray preposition = keepN.contains(letter) ? "vun " : "vu ";
        QTest::addRow("%c", letter) << name << phrase + preposition + name;
    }
    QTest::newRow("Kapellen") << QByteArray("Kapellen") << phrase + "vu Kapellen";
    QTest::newRow("Esch-Uelzecht") << QByteArray("Esch-Uelzecht") << phrase + "vun Esch-Uelzecht";
    QTest::newRow("lower case") << QByteArray("kapellen") << phrase + "vun kapellen";
    QTest::newRow("non-ASCII capital") << QByteArray("Ëlwen") << phrase + "vun Ëlwen";
    QTest::newRow("none chosen") << QByteArray() << QByteArray("Falsch! ");
}

void TestQuizRules::wrongEmblemAnswer() {
    QFETCH(QByteArray, chosenEmblem);
    QFETCH(QByteArray, line);

    QCOMPARE(Bytes(WrongEmblemAnswer(chosenEmblem.toStdString())), line);
}

void TestQuizRules::scoreCell_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QByteArray>("cell");

    const QByteArray none;
    const QByteArray percent = "%";
    QTest::newRow("0") << 0 << none << QByteArray("    0");
    QTest::newRow("5") << 5 << none << QByteArray("    5");
    QTest::newRow("9") << 9 << none << QByteArray("    9");
    QTest::newRow("10") << 10 << none << QByteArray("   10");
    QTest::newRow("25") << 25 << none << QByteArray("   25");
    QTest::newRow("99") << 99 << none << QByteArray("   99");
    QTest::newRow("100") << 100 << none << QByteArray("  100");
    QTest::newRow("1000 is not cut") << 1000 << none << QByteArray("  1000");
    QTest::newRow("0%") << 0 << percent << QByteArray("   0%");
    QTest::newRow("8%") << 8 << percent << QByteArray("   8%");
    QTest::newRow("80%") << 80 << percent << QByteArray("  80%");
    QTest::newRow("100%") << 100 << percent << QByteArray(" 100%");
}

void TestQuizRules::scoreCell() {
    QFETCH(int, value);
    QFETCH(QByteArray, suffix);
    QFETCH(QByteArray, cell);

    QCOMPARE(Bytes(ScoreCell(value, suffix.toStdString())), cell);
}

void TestQuizRules::scorePercentage_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("percentage");

    QTest::newRow("1/8 half to even") << 1 << 8 << 12;
    QTest::newRow("3/8 half to even") << 3 << 8 << 38;
    QTest::newRow("5/8 half to even") << 5 << 8 << 62;
    QTest::newRow("7/8 half to even") << 7 << 8 << 88;
    QTest::newRow("1/40 half to even") << 1 << 40 << 2;
    QTest::newRow("3/40 half to even") << 3 << 40 << 8;
    QTest::newRow("23/40 just below a half") << 23 << 40 << 57;
    QTest::newRow("1/3") << 1 << 3 << 33;
    QTest::newRow("2/3") << 2 << 3 << 67;
    QTest::newRow("0/10") << 0 << 10 << 0;
    QTest::newRow("10/10") << 10 << 10 << 100;
    QTest::newRow("1/12") << 1 << 12 << 8;
    QTest::newRow("6/12") << 6 << 12 << 50;
    QTest::newRow("7/12") << 7 << 12 << 58;
    QTest::newRow("9/12") << 9 << 12 << 75;
    QTest::newRow("10/12") << 10 << 12 << 83;
}

void TestQuizRules::scorePercentage() {
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(int, percentage);

    QCOMPARE(ScorePercentage(correct, asked), percentage);
}

void TestQuizRules::verdictMessage_data() {
    QTest::addColumn<int>("percentage");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("message");

    const QByteArray bravo =
        "Bravo! Do kann ee wohl soen: Een dee sech mat de lëtzebuerger Gemengen auskennt!";
    const QByteArray notBad = "Net schlecht a mat bëssen üben ass bestëmmt nach méi dran!";
    const QByteArray naja =
        "Naja, dat geet! Awer firwat net bëssen üben an eis Gemenge richteg kenne léieren?";
    const QByteArray enough =
        "An der Schoul wir dat eng Genügend, awer weider übe wier schon ubruecht, oder?";
    const QByteArray datz =
        "Eng Datz nennt een dat an der Schoul! Dat eenzegt dat do hëlleft, ass weider üben!";
    const QByteArray courage =
        "Kee Grond fir opzeginn! De Courage an zwou Hänn huelen a weider üben!";

    QTest::newRow("100") << 100 << CantonQuiz << bravo;
    QTest::newRow("80") << 80 << CantonQuiz << bravo;
    QTest::newRow("79") << 79 << CantonQuiz << notBad;
    QTest::newRow("60") << 60 << InhabitantsQuiz << notBad;
    QTest::newRow("59") << 59 << InhabitantsQuiz << naja;
    QTest::newRow("50") << 50 << WardQuiz << naja;
    QTest::newRow("49") << 49 << WardQuiz << enough;
    QTest::newRow("30") << 30 << CantonQuiz << enough;
    QTest::newRow("29") << 29 << CantonQuiz << datz;
    QTest::newRow("10") << 10 << CantonQuiz << datz;
    QTest::newRow("9") << 9 << CantonQuiz << courage;
    QTest::newRow("0") << 0 << CantonQuiz << courage;

    QTest::newRow("coat of arms, 10 of 12")
        << 83 << EmblemQuiz
        << QByteArray("Bravo! Do kann ee wohl soen: Een dee sech mat de Wope vun de lëtzebuerger "
                      "Kantonen auskennt!");
    const QByteArray najaEmblems = "Naja, dat geet! Awer firwat net bëssen üben an d'Wope vun "
                                   "eise Kantone richteg kenne léieren?";
    QTest::newRow("coat of arms, 6 of 12") << 50 << EmblemQuiz << najaEmblems;
    QTest::newRow("coat of arms, 7 of 12") << 58 << EmblemQuiz << najaEmblems;
    QTest::newRow("coat of arms, 9 of 12") << 75 << EmblemQuiz << notBad;
    QTest::newRow("coat of arms, 1 of 12") << 8 << EmblemQuiz << courage;
    // The map quiz asks communes, as kinds 1 to 3 do, and is rated in their words.
    QTest::newRow("map, 100") << 100 << MapQuiz << bravo;
    QTest::newRow("map, 50") << 50 << MapQuiz << naja;
}

void TestQuizRules::verdictMessage() {
    QFETCH(int, percentage);
    QFETCH(int, kind);
    QFETCH(QByteArray, message);

    QCOMPARE(Bytes(VerdictMessage(percentage, kind)), message);
}

QTEST_APPLESS_MAIN(TestQuizRules)
#include "tst_quizrules.moc"
