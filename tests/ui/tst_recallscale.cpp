// Tests of the colours of what the learner remembers: the scale's stops and what lies between,
// the fill of a commune by its card, the scale and the answer marks as eyes without red or green
// cones see them, and the legend a screen reader hears.
#include "designlook.h"
#include "recallscale.h"

#include <QAccessible>
#include <QTest>

#include <array>
#include <cmath>
#include <vector>

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
const TMatrix Normal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const TMatrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
const TMatrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

struct TLab {
    double L, a, b;
};

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour as the eye sees it, in CIELAB under D65.
TLab SeenAs(const QColor &colour, const TMatrix &eye)
{
    const std::array<double, 3> rgb = {Linear(colour.redF()), Linear(colour.greenF()),
                                       Linear(colour.blueF())};
    std::array<double, 3> seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            seen[row] += eye[row][column] * rgb[column];
        seen[row] = std::clamp(seen[row], 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE76(const TLab &first, const TLab &second)
{
    return std::hypot(first.L - second.L, first.a - second.a, first.b - second.b);
}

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
    QTest::newRow("normal sight") << Normal;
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
