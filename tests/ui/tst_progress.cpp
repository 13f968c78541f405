// Window tests of the progress window: its table and plots for figures worked out from cards and
// answers written here, its line for an empty store and for none, and where it is placed.
#include "dayplot.h"
#include "progress.h"
#include "windowplacement.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

// A fixed 24 hours, not a calendar day. The December dates used below cross no clock change, so
// stepping by it keeps the local hour.
constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;
// Used both to make the moment of the test and to split it into days, so the dates expected don't
// depend on the zone of the machine.
const QTimeZone Luxembourg("Europe/Luxembourg");

// Searches all descendants by object name and type. In a debug build a renamed or missing control
// stops here, not at the caller's first use of it.
template <typename Control> Control *Part(QWidget *window, const char *name)
{
    auto *control = window->findChild<Control *>(QString::fromLatin1(name));
    Q_ASSERT(control);
    return control;
}

QStringList Row(QWidget *window, int row)
{
    const QAbstractItemModel *model = Part<QTableView>(window, "tvProgress")->model();
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells;
}

// Empty cells are kept by the split, so a row with a column too many or too few fails the
// comparison as well.
QStringList Cells(const char *row) { return QString::fromUtf8(row).split(QLatin1Char('|')); }

QString Description(QWidget *plot)
{
    // The plots are painted, so their figures are checked through the text given to assistive
    // tools.
    return QAccessible::queryAccessibleInterface(plot)->text(QAccessible::Description);
}

TItemCard Card(std::int32_t kind, const char *item, double stability, TMilliseconds lastReview,
               TMilliseconds due)
{
    TItemCard card{kind, item, {}};
    card.Card.State = TCardState::Review;
    card.Card.Stability = stability;
    card.Card.LastReview = lastReview;
    card.Card.Due = due;
    return card;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void showsTheFigures();
    // Qt Test runs the slot of the same name once for each row added here.
    void saysWhenThereIsNothing_data();
    void saysWhenThereIsNothing();
    void placedBesideTheOthers_data();
    void placedBesideTheOthers();
};

void TestProgress::showsTheFigures()
{
    QWidget mainWindow;
    mainWindow.setGeometry(300, 140, 478, 365);
    TfProgress window(&mainWindow);
    const TMilliseconds now =
        QDateTime(QDate(2026, 12, 25), QTime(10, 0), Luxembourg).toMSecsSinceEpoch();
    // Wolz fell due a day ago and is the one canton due; Hesper comes in five days and Klierf
    // tomorrow.
    const std::vector<TItemCard> cards = {
        Card(1, "Hesper", 10, now - 2 * Day, now + 5 * Day),
        Card(1, "Wolz", 1, now - 5 * Day, now - Day),
        Card(4, "Klierf", 40, now - Day, now + Day),
    };
    // These agree with the totals passed below: three right and one wrong, as 3 answers with 2
    // right and 1 with 1 right.
    const std::vector<TAnsweredAt> answers = {
        {now - 2 * Day, true}, {now - 2 * Day, false}, {now - 5 * Day, true}, {now - Day, true}};
    // Kind 2 has 100 items but neither cards nor answers, so it gets no row: two rows for three
    // kinds.
    window.ShowFigures(FigureProgress({{1, 100}, {2, 100}, {4, 12}}, cards,
                                      {{1, 3, 2}, {2, 0, 0}, {4, 1, 1}}, answers, now, Luxembourg,
                                      DefaultSchedulerParameters));
    window.ShowInFront();
    // Children of a window not yet shown are never visible, so the check for the hidden line would
    // prove nothing before this.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.objectName(), QStringLiteral("fProgress"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Fortschrëtt"));
    QVERIFY(!Part<QLabel>(&window, "laProgress")->isVisible());
    QCOMPARE(Part<QTableView>(&window, "tvProgress")->model()->rowCount(), 2);
    // 2 right of 3 answers is 66.7, shown as 67 %.
    QCOMPARE(Row(&window, 0), Cells("Kantonen|2 vun 100|1|1|2|3|67 %"));
    QCOMPARE(Row(&window, 1), Cells("Wopen|1 vun 12|1|0|1|1|100 %"));
    QCOMPARE(Description(Part<TDayPlot>(&window, "pbAnswersPerDay")),
             QStringLiteral("20.12.: 1 richteg, 0 falsch; 23.12.: 1 richteg, 1 falsch; "
                            "24.12.: 1 richteg, 0 falsch. All aner Deeg: 0."));
    // The overdue Wolz counts under today, 25.12., not under the 24.12. it was due.
    QCOMPARE(Description(Part<TDayPlot>(&window, "pbForecast")),
             QStringLiteral("25.12.: 1 fälleg; 26.12.: 1 fälleg; 30.12.: 1 fälleg. "
                            "All aner Deeg: 0."));
    // Days without answers or cards have entries too; only the description sums them up.
    QCOMPARE(Part<TDayPlot>(&window, "pbAnswersPerDay")->Plot().Days.size(), std::size_t(30));
    QCOMPARE(Part<TDayPlot>(&window, "pbForecast")->Plot().Days.size(), std::size_t(14));
}

void TestProgress::saysWhenThereIsNothing_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty store") << true
                                 << QStringLiteral("Nach näischt notéiert: beäntwert e puer "
                                                   "Froen, da gesitt Dir hei, wat Dir scho wësst.");
    QTest::newRow("no store") << false
                              << QStringLiteral("De Fortschrëtt gëtt eréischt notéiert, wann "
                                                "Dir „Léieren“ → „Fortschrëtt notéieren“ "
                                                "ugeschalt hutt.");
}

void TestProgress::saysWhenThereIsNothing()
{
    QFETCH(bool, storeExists);
    QWidget mainWindow;
    TfProgress window(&mainWindow);
    if (storeExists)
        window.ShowFigures(
            FigureProgress({{1, 100}}, {}, {}, {}, 0, Luxembourg, DefaultSchedulerParameters));
    else
        window.ShowWithoutStore();
    window.ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *line = Part<QLabel>(&window, "laProgress");
    QVERIFY(line->isVisible());
    QTEST(line->text(), "line");
    QCOMPARE(line->textFormat(), Qt::PlainText);
    QVERIFY(!Part<QTableView>(&window, "tvProgress")->isVisible());
    QVERIFY(!Part<TDayPlot>(&window, "pbAnswersPerDay")->isVisible());
    QVERIFY(!Part<TDayPlot>(&window, "pbForecast")->isVisible());
}

void TestProgress::placedBesideTheOthers_data()
{
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QRect>("map");
    QTest::addColumn<QPoint>("place");
    // On a screen of 1920 by 1080, a window of 600 by 500; the map opens right of the main window.
    QTest::newRow("room to the left")
        << QRect(700, 100, 480, 370) << QRect(1192, 100, 420, 600) << QPoint(92, 100);
    // The main window ends at 100 + 370 = 470, and a gap of 8 gives 478. The right side is free as
    // well, yet below is expected.
    QTest::newRow("room below, no map") << QRect(40, 100, 480, 370) << QRect() << QPoint(40, 478);
    // Below would reach from x 40 to 640 and cover the map, which starts at 532. Its right edge
    // 952 plus 8 gives 960.
    QTest::newRow("room right of the map")
        << QRect(40, 100, 480, 370) << QRect(532, 100, 420, 600) << QPoint(960, 100);
    // Pushed to the bottom, 1080 - 500 = 580, it overlaps the main window by 120 pixels in height
    // and leaves the map uncovered.
    QTest::newRow("no room: least covered")
        << QRect(0, 0, 1300, 700) << QRect(1300, 0, 620, 1080) << QPoint(0, 580);
}

void TestProgress::placedBesideTheOthers()
{
    QFETCH(QRect, mainWindow);
    QFETCH(QRect, map);
    // The screen is passed in as a rectangle, so the result doesn't depend on the real one and no
    // window is opened.
    QTEST(PlaceBesideWindows(QSize(600, 500), mainWindow, {map}, QRect(0, 0, 1920, 1080)), "place");
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
