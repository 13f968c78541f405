// Tests of the bar plot: its count axis, the numbers it tells a screen reader, and bars drawn
// in proportion to their counts on a light and a dark ground, at one and two device pixels.
#include "dayplot.h"

#include <QAccessible>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(TPlot)

namespace {

const QColor RightColour(40, 160, 70);
const QColor WrongColour(210, 50, 50);

TPlot StackedPlot()
{
    return {QStringLiteral("Äntwerten"),
            QStringLiteral("Dag"),
            {{QStringLiteral("richteg"), RightColour}, {QStringLiteral("falsch"), WrongColour}},
            {{QStringLiteral("23.12."), {4, 0}},
             {QStringLiteral("24.12."), {0, 0}},
             {QStringLiteral("25.12."), {1, 2}}}};
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    return dark;
}

// The plot as drawn on a ground of its palette's window colour, at the device pixel ratio.
QImage Drawn(TDayPlot &plot, qreal ratio)
{
    QImage picture(plot.size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(plot.palette().color(QPalette::Window));
    plot.render(&picture);
    return picture;
}

int CountPixels(const QImage &picture, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour.rgb();
    return count;
}

// The lightest pixel of the picture outside the bars: the texts' and the axes'.
int LightestText(const QImage &picture)
{
    int lightest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel != RightColour.rgb() && pixel != WrongColour.rgb())
                lightest = std::max(lightest, qGray(pixel));
        }
    return lightest;
}

// The days before the 25th of December, labelled as the progress window labels them.
TPlot DaysUpTo25December(int days)
{
    TPlot plot{QStringLiteral("Äntwerten"), QStringLiteral("Dag"), {{QString(), RightColour}}, {}};
    const QDate last(2025, 12, 25);
    for (int day = days - 1; day >= 0; --day)
        plot.Days.push_back({last.addDays(-day).toString(QStringLiteral("dd.MM.")), {day % 3}});
    return plot;
}

} // namespace

class TestDayPlot : public QObject {
    Q_OBJECT

private slots:
    void countScale_data();
    void countScale();
    void describesItsNumbers_data();
    void describesItsNumbers();
    void barsFollowTheirCounts_data();
    void barsFollowTheirCounts();
    void dayLabelsNeverMeet_data();
    void dayLabelsNeverMeet();
    void smallBarsShowNextToLargeOnes();
};

void TestDayPlot::countScale_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::newRow("nothing") << 0 << 1 << 1;
    QTest::newRow("a few") << 3 << 3 << 1;
    QTest::newRow("by two") << 7 << 8 << 2;
    QTest::newRow("by five") << 23 << 25 << 5;
    QTest::newRow("exactly five steps") << 100 << 100 << 20;
    QTest::newRow("one more") << 101 << 150 << 50;
    QTest::newRow("thousands") << 4321 << 5000 << 1000;
}

void TestDayPlot::countScale()
{
    QFETCH(int, highest);
    const TCountScale scale = CountScale(highest);
    QTEST(scale.Top, "top");
    QTEST(scale.Step, "step");
}

void TestDayPlot::describesItsNumbers_data()
{
    QTest::addColumn<TPlot>("plot");
    QTest::addColumn<QString>("description");
    QTest::newRow("stacked") << StackedPlot()
                             << QStringLiteral("23.12.: 4 richteg, 0 falsch; "
                                               "25.12.: 1 richteg, 2 falsch. All aner Deeg: 0.");
    QTest::newRow("one series, every day")
        << TPlot{QStringLiteral("Kaarten"),
                 QStringLiteral("Dag"),
                 {{QStringLiteral("fälleg"), Qt::blue}},
                 {{QStringLiteral("Haut"), {3}}, {QStringLiteral("Muer"), {12}}}}
        << QStringLiteral("Haut: 3 fälleg; Muer: 12 fälleg.");
    QTest::newRow("nothing") << TPlot{QString(),
                                      QString(),
                                      {{QStringLiteral("fälleg"), Qt::blue}},
                                      {{QStringLiteral("Haut"), {0}},
                                       {QStringLiteral("Muer"), {0}}}}
                             << QStringLiteral("All 2 Deeg: 0.");
}

void TestDayPlot::describesItsNumbers()
{
    QFETCH(TPlot, plot);
    TDayPlot widget;
    widget.setAccessibleName(QStringLiteral("Äntwerten pro Dag"));
    widget.SetPlot(plot);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&widget);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Äntwerten pro Dag"));
    QTEST(reader->text(QAccessible::Description), "description");
}

void TestDayPlot::barsFollowTheirCounts_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("light") << false << 1.0;
    QTest::newRow("dark") << true << 1.0;
    QTest::newRow("dark, two device pixels") << true << 2.0;
}

// Five counts are right and two wrong: the bars' areas keep that ratio, and the texts stand out
// from the ground in either palette.
void TestDayPlot::barsFollowTheirCounts()
{
    QFETCH(bool, dark);
    QFETCH(qreal, ratio);
    TDayPlot plot;
    if (dark)
        plot.setPalette(DarkPalette());
    plot.resize(400, 200);
    plot.SetPlot(StackedPlot());
    const QImage picture = Drawn(plot, ratio);
    const int right = CountPixels(picture, RightColour);
    const int wrong = CountPixels(picture, WrongColour);
    QVERIFY2(wrong > 0, "no wrong part drawn");
    QVERIFY2(std::abs(double(right) / wrong - 2.5) < 0.15,
             qPrintable(QStringLiteral("%1 right, %2 wrong pixels").arg(right).arg(wrong)));
    // The same plot drawn at one device pixel has a quarter of the pixels at two.
    const int atOne = CountPixels(Drawn(plot, 1), RightColour);
    QVERIFY(std::abs(right / (ratio * ratio) - atOne) <= 0.05 * atOne);

    const int ground = qGray(plot.palette().color(QPalette::Window).rgb());
    if (dark)
        QVERIFY2(LightestText(picture) - ground > 150, "texts do not stand out on dark");
    else
        QVERIFY(CountPixels(picture, plot.palette().color(QPalette::WindowText)) > 0);
}

void TestDayPlot::dayLabelsNeverMeet_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("fewestLabels");
    QTest::addColumn<int>("step");
    // The answers of 30 days, a label a week, and the forecast of 14, one every two days, in the
    // progress window at its own width and at the plot's narrowest.
    QTest::newRow("30 days, window's width") << 596 << 30 << 5 << 7;
    QTest::newRow("30 days, narrow") << 240 << 30 << 2 << 7;
    QTest::newRow("14 days, window's width") << 596 << 14 << 7 << 2;
    QTest::newRow("14 days, narrow") << 240 << 14 << 2 << 2;
    QTest::newRow("one day") << 300 << 1 << 1 << 7;
}

void TestDayPlot::dayLabelsNeverMeet()
{
    QFETCH(int, width);
    QFETCH(int, days);
    QFETCH(int, fewestLabels);
    QFETCH(int, step);
    TDayPlot plot;
    plot.resize(width, 210);
    TPlot days25December = DaysUpTo25December(days);
    days25December.LabelStep = step;
    plot.SetPlot(days25December);
    const std::vector<TDayPlot::TDayLabel> labels = plot.DayLabels();
    QVERIFY(int(labels.size()) >= fewestLabels);
    QCOMPARE(labels.back().Text, QStringLiteral("25.12."));
    // At even steps: the step's, or a multiple of it where the labels would touch.
    const auto dayOf = [&plot](const QString &label) {
        const auto &all = plot.Plot().Days;
        return std::find_if(all.begin(), all.end(),
                            [&](const TPlotDay &day) { return day.Label == label; }) -
               all.begin();
    };
    for (std::size_t label = 1; label < labels.size(); ++label) {
        const auto apart = dayOf(labels[label].Text) - dayOf(labels[label - 1].Text);
        QCOMPARE(apart, dayOf(labels[1].Text) - dayOf(labels[0].Text));
        QCOMPARE(apart % step, 0);
    }
    const QFontMetricsF metrics(plot.font());
    for (std::size_t label = 0; label < labels.size(); ++label) {
        const QRectF &place = labels[label].Place;
        QVERIFY(QRectF(plot.rect()).contains(place));
        QVERIFY(place.width() >= metrics.horizontalAdvance(labels[label].Text));
        for (std::size_t other = label + 1; other < labels.size(); ++other)
            QVERIFY2(!place.intersects(labels[other].Place),
                     qPrintable(labels[label].Text + QLatin1Char('/') + labels[other].Text));
    }
    // Drawn, too, without harm at this size.
    QVERIFY(!Drawn(plot, 1).isNull());
}

// A count of 1 next to one of 80 is a bar of a few pixels, not a line that looks like none.
void TestDayPlot::smallBarsShowNextToLargeOnes()
{
    TDayPlot plot;
    plot.resize(400, 200);
    plot.SetPlot({QStringLiteral("Froen"),
                  QStringLiteral("Dag"),
                  {{QStringLiteral("fälleg"), RightColour}},
                  {{QStringLiteral("24.12."), {80}}, {QStringLiteral("25.12."), {1}}}});
    const QImage picture = Drawn(plot, 1);
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += picture.pixel(picture.width() * 3 / 4, y) == RightColour.rgb();
    QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
}

QTEST_MAIN(TestDayPlot)
#include "tst_dayplot.moc"
