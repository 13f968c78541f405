// Tests of the calendar of study days, offscreen: the day under a point, its tooltip and its
// entry for a screen reader across the spring clock change, the arrow keys from day to day, and
// shades that stay apart by lightness on a light and a dark ground, also for colour-blind eyes.
#include "calendarview.h"
#include "colourvision.h"
#include "studydays.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <array>
#include <cmath>

namespace {

const QTimeZone Luxembourg("Europe/Luxembourg");

TMilliseconds At(const char *isoTime)
{
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate);
    Q_ASSERT(time.isValid());
    return time.toMSecsSinceEpoch();
}

// A Wednesday after the clocks went forward on Sunday the 29th of March.
const TMilliseconds Now = At("2026-04-01T12:00:00+02:00");
const QDate Today(2026, 4, 1);

std::vector<TAnsweredAt> AnswersAroundTheChange()
{
    std::vector<TAnsweredAt> answers = {
        {At("2026-03-28T23:30:00+01:00"), true},  {At("2026-03-29T01:59:59+01:00"), true},
        {At("2026-03-29T03:00:00+02:00"), false}, {At("2026-03-29T23:59:59+02:00"), true},
        {At("2026-03-30T00:00:00+02:00"), false},
    };
    for (int answer = 0; answer < 12; ++answer)
        answers.push_back({At("2026-04-01T09:00:00+02:00") + answer * 1000, answer % 4 != 0});
    return answers;
}

struct TCalendarFixture {
    TCalendarFixture()
    {
        view.SetDays(CalendarDays(AnswersAroundTheChange(), Now, Luxembourg), Today);
        view.resize(view.sizeHint());
        view.show();
    }
    int IndexOf(QDate day) const { return static_cast<int>(view.Days().front().Day.daysTo(day)); }
    QAccessibleInterface *Accessible()
    {
        return QAccessible::queryAccessibleInterface(&view);
    }

    TCalendarView view;
};

QString ToolTipAt(QWidget &widget, QPoint point)
{
    QHelpEvent help(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QPalette Ground(const QColor &window, const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

} // namespace

class TestCalendarView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void dayCellTipAndEntry_data();
    void dayCellTipAndEntry();
    void daysAfterTodayAreBlank();
    void arrowKeysGoFromDayToDay();
    void answerLevels();
    void shadesStayApart_data();
    void shadesStayApart();
};

void TestCalendarView::dayCellTipAndEntry_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("text");
    QTest::newRow("the Saturday before")
        << QDate(2026, 3, 28) << 6 << "Samschdeg, 28. Mäerz 2026: 1 Äntwert, 100 % richteg";
    QTest::newRow("the day of 23 hours")
        << QDate(2026, 3, 29) << 7 << "Sonndeg, 29. Mäerz 2026: 3 Äntwerten, 67 % richteg";
    QTest::newRow("the Monday after, at midnight")
        << QDate(2026, 3, 30) << 1 << "Méindeg, 30. Mäerz 2026: 1 Äntwert, 0 % richteg";
    QTest::newRow("a day without")
        << QDate(2026, 3, 31) << 2 << "Dënschdeg, 31. Mäerz 2026: keng Äntwert";
    QTest::newRow("today") << Today << 3 << "Mëttwoch, 1. Abrëll 2026: 12 Äntwerten, 75 % richteg";
    QTest::newRow("the first day")
        << QDate(2025, 4, 7) << 1 << "Méindeg, 7. Abrëll 2025: keng Äntwert";
}

// The cell of a day lies in its weekday's row; the point at its middle names it, in the
// tooltip and in the screen reader's entry there.
void TestCalendarView::dayCellTipAndEntry()
{
    QFETCH(QDate, day);
    QFETCH(int, weekday);
    QFETCH(QString, text);
    TCalendarFixture calendar;
    const int index = calendar.IndexOf(day);
    const QRectF cell = calendar.view.CellOf(index);
    const QRectF firstMonday = calendar.view.CellOf(0);
    QCOMPARE(cell.top(), firstMonday.top() + (weekday - 1) * (cell.height() + 2));
    QCOMPARE(cell.left(), firstMonday.left() + (index / 7) * (cell.width() + 2));
    const QPoint middle = cell.center().toPoint();
    QCOMPARE(calendar.view.DayAt(middle), index);
    QCOMPARE(ToolTipAt(calendar.view, middle), text);

    QAccessibleInterface *list = calendar.Accessible();
    QAccessibleInterface *entry = list->child(index);
    QVERIFY(entry);
    QCOMPARE(entry->role(), QAccessible::ListItem);
    QCOMPARE(entry->text(QAccessible::Name), text);
    QCOMPARE(list->indexOfChild(entry), index);
    const QPoint onScreen = calendar.view.mapToGlobal(middle);
    QVERIFY(entry->rect().contains(onScreen));
    QCOMPARE(list->childAt(onScreen.x(), onScreen.y()), entry);
}

// Thursday to Sunday of this week have no cell to point at and no entry; the list's own text
// sums up the days shown.
void TestCalendarView::daysAfterTodayAreBlank()
{
    TCalendarFixture calendar;
    QCOMPARE(calendar.view.objectName(), QStringLiteral("vwCalendar"));
    QCOMPARE(calendar.view.Days().size(), std::size_t(52 * 7));
    QCOMPARE(calendar.view.ShownDays(), 51 * 7 + 3);
    const QPoint thursday = calendar.view.CellOf(calendar.IndexOf(Today) + 1).center().toPoint();
    QCOMPARE(calendar.view.DayAt(thursday), -1);
    ToolTipAt(calendar.view, calendar.view.CellOf(0).center().toPoint());
    ToolTipAt(calendar.view, thursday);
    QTRY_VERIFY(!QToolTip::isVisible());

    QAccessibleInterface *list = calendar.Accessible();
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Kalenner"));
    QCOMPARE(list->text(QAccessible::Description),
             QStringLiteral("Déi lescht 52 Wochen: 4 Deeg mat Äntwerten, 17 Äntwerten."));
    QCOMPARE(list->childCount(), 51 * 7 + 3);
    QVERIFY(!list->child(51 * 7 + 3));
}

// Left and right go a week, up and down a day, never past today or before the first day; the
// screen reader's focus follows, and the tooltip tells the day.
void TestCalendarView::arrowKeysGoFromDayToDay()
{
    TCalendarFixture calendar;
    calendar.view.activateWindow();
    calendar.view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&calendar.view));
    const int today = calendar.IndexOf(Today);
    QCOMPARE(calendar.view.Selected(), today);
    const auto press = [&](Qt::Key key) { QTest::keyClick(&calendar.view, key); };
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    QCOMPARE(calendar.view.Selected(), calendar.IndexOf(QDate(2026, 3, 17)));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Right); // past today: stays
    QCOMPARE(calendar.view.Selected(), today);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(calendar.view.Selected(), calendar.IndexOf(QDate(2026, 3, 29)));
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Sonndeg, 29. Mäerz 2026: 3 Äntwerten, 67 % richteg"));
    QAccessibleInterface *focused = calendar.Accessible()->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QToolTip::text());
    QVERIFY(focused->state().focused);
    // A refresh after an answer leaves the keyboard on its day.
    calendar.view.SetDays(CalendarDays(AnswersAroundTheChange(), Now + 1000, Luxembourg), Today);
    QCOMPARE(calendar.view.Selected(), calendar.IndexOf(QDate(2026, 3, 29)));
    press(Qt::Key_Home);
    press(Qt::Key_Up);
    QCOMPARE(calendar.view.Selected(), 0);
    press(Qt::Key_End);
    QCOMPARE(calendar.view.Selected(), today);
}

void TestCalendarView::answerLevels()
{
    const std::vector<std::pair<std::int32_t, int>> levels = {
        {0, 0}, {1, 1}, {9, 1}, {10, 2}, {24, 2}, {25, 3}, {49, 3}, {50, 4}, {5000, 4}};
    for (const auto &[answers, level] : levels)
        QCOMPARE(AnswerLevel(answers), level);
}

void TestCalendarView::shadesStayApart_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << Ground(QColor(239, 239, 239), Qt::black);
    QTest::newRow("white") << Ground(Qt::white, Qt::black);
    QTest::newRow("dark") << Ground(QColor(30, 30, 30), QColor(235, 235, 235));
    QTest::newRow("grey dark") << Ground(QColor(53, 53, 53), Qt::white);
}

// The cells are painted in their step's shade. From the ground outwards each step lies further
// in lightness than the one before, and for normal, deuteranope and protanope eyes alike every
// step stays at least ΔE76 15 from its neighbours, the first from the ground and from the faint
// tint of no answers.
void TestCalendarView::shadesStayApart()
{
    QFETCH(QPalette, palette);
    TCalendarFixture calendar;
    calendar.view.setPalette(palette);
    QImage picture(calendar.view.size(), QImage::Format_RGB32);
    picture.fill(palette.color(QPalette::Window));
    calendar.view.render(&picture);
    for (const auto &[day, level] : std::vector<std::pair<QDate, int>>{
             {QDate(2026, 3, 29), 1}, {QDate(2026, 3, 31), 0}, {QDate(2025, 4, 8), 0}}) {
        const QPoint middle = calendar.view.CellOf(calendar.IndexOf(day)).center().toPoint();
        QCOMPARE(picture.pixelColor(middle), LevelColour(level, palette));
    }
    // Today's cell is ringed, its inside filled: 12 answers.
    const QPoint today = calendar.view.CellOf(calendar.IndexOf(Today)).center().toPoint();
    QCOMPARE(picture.pixelColor(today), LevelColour(2, palette));

    const QColor ground = palette.color(QPalette::Window);
    const double groundLightness = SeenAs(ground, NormalVision).L;
    double distance = 0;
    for (int level = 1; level < AnswerLevels; ++level) {
        const double further =
            std::abs(SeenAs(LevelColour(level, palette), NormalVision).L - groundLightness);
        QVERIFY2(further > distance + 10, qPrintable(QString::number(level)));
        distance = further;
    }
    for (const TMatrix &vision : {NormalVision, Deuteranopia, Protanopia}) {
        const auto apart = [&vision](const QColor &one, const QColor &other) {
            return DeltaE76(SeenAs(one, vision), SeenAs(other, vision));
        };
        const QColor none = LevelColour(0, palette);
        QVERIFY(apart(ground, none) >= 3);
        QVERIFY(apart(ground, LevelColour(1, palette)) >= 15);
        QColor before = none;
        for (int level = 1; level < AnswerLevels; ++level) {
            const QColor shade = LevelColour(level, palette);
            QVERIFY2(apart(before, shade) >= 15, qPrintable(QString::number(level)));
            before = shade;
        }
    }
}

QTEST_MAIN(TestCalendarView)
#include "tst_calendarview.moc"
