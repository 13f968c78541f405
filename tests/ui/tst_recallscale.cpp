// Tests of the colours of what the learner remembers: the scale's stops and what lies between,
// the fill of a commune by its card, the scale and the answer marks as eyes without red or green
// cones see them, and the legend a screen reader hears.
#include "colourvision.h"
#include "designlook.h"
#include "recallscale.h"

#include <QAccessible>
#include <QTest>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The scale from forgotten to sure, in steps of one percent of recall.
std::vector<QColor> ScaleSamples()
{
    std::vector<QColor> samples;
    for (int percent = 60; percent <= 100; ++percent)
        samples.push_back(RecallColour(percent / 100.0));
    return samples;
}

// Far beyond a just noticeable difference (about 2.3): told apart at a glance.
constexpr double ApartAtAGlance = 30;

TCard CardIn(TCardState state)
{
    TCard card;
    card.State = state;
    card.Stability = 10;
    card.LastReview = 1'000'000'000'000;
    card.Due = card.LastReview + 24 * 60 * 60 * 1000;
    return card;
}

} // namespace

Q_DECLARE_METATYPE(TMatrix)
Q_DECLARE_METATYPE(TCardState)

class TestRecallScale : public QObject {
    Q_OBJECT

private slots:
    void colourOfRecall_data();
    void colourOfRecall();
    void fillOfCard_data();
    void fillOfCard();
    void scaleHoldsForEveryEye_data();
    void scaleHoldsForEveryEye();
    void marksStandApartFromTheLayer_data();
    void marksStandApartFromTheLayer();
    void legendIsReadable();
};

void TestRecallScale::colourOfRecall_data()
{
    QTest::addColumn<double>("recall");
    QTest::addColumn<QColor>("colour");
    const QColor light(222, 235, 247), middle(107, 174, 214), dark(8, 69, 148);
    QTest::newRow("forgotten") << 0.0 << light;
    QTest::newRow("lightest to 60 %") << 0.6 << light;
    QTest::newRow("towards the middle") << 0.75 << QColor(136, 189, 222);
    QTest::newRow("middle at 80 %") << 0.8 << middle;
    QTest::newRow("towards sure") << 0.95 << QColor(33, 95, 165);
    QTest::newRow("sure") << 1.0 << dark;
}

void TestRecallScale::colourOfRecall()
{
    QFETCH(double, recall);
    QTEST(RecallColour(recall), "colour");
}

// Every card here was reviewed the same day, so that the forgetting curve gives it 100 %.
void TestRecallScale::fillOfCard_data()
{
    QTest::addColumn<std::optional<TCard>>("card");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("hatched");
    QTest::newRow("never asked") << std::optional<TCard>() << NeverAskedColour << true;
    QTest::newRow("in review") << std::optional(CardIn(TCardState::Review)) << RecallColour(1)
                               << false;
    QTest::newRow("learning") << std::optional(CardIn(TCardState::Learning)) << LearningColour
                              << false;
    QTest::newRow("answered wrong, relearning")
        << std::optional(CardIn(TCardState::Relearning)) << LearningColour << false;
}

void TestRecallScale::fillOfCard()
{
    QFETCH(std::optional<TCard>, card);
    const TCommuneFill fill = KnowledgeFill(card, 1'000'000'060'000, DefaultSchedulerParameters);
    QTEST(fill.Ground, "ground");
    QTEST(fill.Hatched, "hatched");
}

void TestRecallScale::scaleHoldsForEveryEye_data()
{
    QTest::addColumn<TMatrix>("eye");
    QTest::newRow("normal sight") << NormalVision;
    QTest::newRow("deuteranopia") << Deuteranopia;
    QTest::newRow("protanopia") << Protanopia;
}

// Lightness alone orders the scale, and its ends lie far apart.
void TestRecallScale::scaleHoldsForEveryEye()
{
    QFETCH(TMatrix, eye);
    const std::vector<QColor> scale = ScaleSamples();
    for (std::size_t step = 1; step < scale.size(); ++step)
        QVERIFY2(SeenAs(scale[step], eye).L < SeenAs(scale[step - 1], eye).L,
                 qPrintable(QStringLiteral("at %1 %").arg(60 + step)));
    const double ends = DeltaE76(SeenAs(scale.front(), eye), SeenAs(scale.back(), eye));
    QVERIFY2(ends >= 40, qPrintable(QString::number(ends)));
}

void TestRecallScale::marksStandApartFromTheLayer_data() { scaleHoldsForEveryEye_data(); }

// A mark's fill, and the learning colour, differ from every colour of the layer by more than
// their borders; the never-asked grey has its hatch.
void TestRecallScale::marksStandApartFromTheLayer()
{
    QFETCH(TMatrix, eye);
    std::vector<QColor> layer = ScaleSamples();
    const auto closest = [&](const QColor &colour, const std::vector<QColor> &colours) {
        double least = 1000;
        for (const QColor &other : colours)
            least = std::min(least, DeltaE76(SeenAs(colour, eye), SeenAs(other, eye)));
        return least;
    };
    const double learning = closest(LearningColour, layer);
    QVERIFY2(learning >= ApartAtAGlance, qPrintable(QString::number(learning)));
    layer.push_back(LearningColour);
    layer.push_back(NeverAskedColour);
    for (const bool right : {true, false}) {
        const double least = closest(MarkColour(right), layer);
        QVERIFY2(least >= ApartAtAGlance,
                 qPrintable(QStringLiteral("%1 mark: %2")
                                .arg(QLatin1String(right ? "right" : "wrong"))
                                .arg(least)));
    }
}

void TestRecallScale::legendIsReadable()
{
    TRecallLegend legend;
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&legend);
    QCOMPARE(reader->text(QAccessible::Description),
             QStringLiteral("Erënnert: hellblo, vergiess, bis 60 %; blo: 80 %; donkelblo: sécher, "
                            "100 %. Giel: am Léieren. Gro gestreift: nach net gefrot."));
}

QTEST_MAIN(TestRecallScale)
#include "tst_recallscale.moc"
