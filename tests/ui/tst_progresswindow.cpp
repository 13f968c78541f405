// Window tests of "Léieren" → "Fortschrëtt" with stores written here in a data folder of the
// test's own: the command without a store and with one, the window's table and plots for the
// answers recorded, its line for an empty store, and its update after an answer.
#include "calendarview.h"
#include "dayplot.h"
#include "progressstore.h"
#include "testclock.h"
#include "windowtestkit.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;

QAction *ProgressCommand() { return MainControl<QAction>("mLearnProgress"); }
QWidget *ProgressWindow() { return MainControl<QWidget>("fProgress"); }

template <typename Control> Control *Part(const char *name)
{
    return ProgressWindow()->findChild<Control *>(QString::fromLatin1(name));
}

QStringList Rows()
{
    const QAbstractItemModel *model = Part<QTableView>("tvProgress")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString Description(const char *plot)
{
    return QAccessible::queryAccessibleInterface(Part<TDayPlot>(plot))
        ->text(QAccessible::Description);
}

QString DayOf(TMilliseconds moment)
{
    return QDateTime::fromMSecsSinceEpoch(moment).date().toString(QStringLiteral("dd.MM."));
}

} // namespace

class TestProgressWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandNeedsAStore();
    void showsWhatTheStoreHolds();
    void saysSoForAnEmptyStore();
    void followsEveryAnswerRecorded();
    void namesAStoreItCannotRead();
    void showsAnswersAsTheyAreRecorded();
    void followsTheClock();
    void closesOnEscape();
    void saysWhatIsCounted();
    void columnsFitAWiderFont();
    void calendarCountsLocalDays();
    void streakNeedsAQuizOrAllThatWasDue();
    void figureTellsTheWeeksChange();

private:
    // Opens the store, creating it, and records the answers at their times.
    void Record(const std::vector<TAnswerRecord> &answers);
    void OpenProgress();

    std::optional<QTemporaryDir> home;
    std::optional<TQuizFolder> folder;
};

void TestProgressWindow::init()
{
    home.emplace();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestProgressWindow::cleanup()
{
    EndQuiz();
    folder.reset();
    home.reset();
}

void TestProgressWindow::Record(const std::vector<TAnswerRecord> &answers)
{
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    for (const TAnswerRecord &answer : answers)
        QVERIFY(store.Record(answer));
}

void TestProgressWindow::OpenProgress()
{
    ChooseMenu(fTarvo1, "mLearn", "mLearnProgress");
    QTRY_VERIFY(ProgressWindow() && ProgressWindow()->isVisible());
}

// Without a store the command is disabled and its tooltip says how to make one; a store made
// while the program runs enables it the next time the menu opens.
void TestProgressWindow::commandNeedsAStore()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    auto *menu = MainControl<QMenu>("mLearn");
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(!ProgressCommand()->isEnabled());
    QCOMPARE(ProgressCommand()->toolTip(),
             QStringLiteral("Fir de Fortschrëtt ze gesinn: „Léieren“ → „Fortschrëtt notéieren“ "
                            "uschalten."));
    QVERIFY(menu->toolTipsVisible());
    QCOMPARE(WithoutAccessLetter(ProgressCommand()->text()), QStringLiteral("Fortschrëtt"));
    QVERIFY(!ProgressWindow());

    Record({});
    OpenProgress();
    QVERIFY(ProgressCommand()->isEnabled());
    QCOMPARE(ProgressWindow()->windowTitle(), QStringLiteral("Fortschrëtt"));
    // A window beside the quiz, not a dialog that holds it up.
    QVERIFY(!ProgressWindow()->isModal());
}

// Two canton answers three days ago, one right; a coat of arms answered right just now.
void TestProgressWindow::showsWhatTheStoreHolds()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    Record({{1, "Dikrech1", "Dikrech", true, now - 3 * Day, 900},
            {1, "Wolz2", "Klierf", false, now - 3 * Day, 900},
            {4, "Klierf", "Klierf", true, now - 1, 900}});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    // After three days both canton cards are due, and recalled below 0.9 by then: a new card
    // answered Good has a stability of 2.3065 days, one answered Again of 0.212. After one
    // answer the coat of arms is still being learnt: not known yet.
    QCOMPARE(Rows(), (QStringList{QStringLiteral("Kantonen|2 vun 36|0|2|2|2|50 %"),
                                  QStringLiteral("Wopen|1 vun 12|0|0|1|1|100 %")}));
    const QString threeDaysAgo = DayOf(now - 3 * Day);
    const QString today = DayOf(now);
    QVERIFY2(Description("pbAnswersPerDay")
                 .contains(threeDaysAgo + QStringLiteral(": 1 richteg, 1 falsch")),
             qPrintable(Description("pbAnswersPerDay")));
    QVERIFY(
        Description("pbAnswersPerDay").contains(today + QStringLiteral(": 1 richteg, 0 falsch")));
    QVERIFY(Description("pbForecast").startsWith(today + QStringLiteral(": ")));
    QVERIFY(!Part<QLabel>("laProgress")->isVisible());
    QVERIFY(Part<TDayPlot>("pbAnswersPerDay")->isVisible());
}

void TestProgressWindow::saysSoForAnEmptyStore()
{
    Record({});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    QVERIFY(Part<QLabel>("laProgress")->isVisible());
    QVERIFY(Part<QLabel>("laProgress")->text().startsWith(QStringLiteral("Nach näischt notéiert")));
    QVERIFY(!Part<QTableView>("tvProgress")->isVisible());
    QVERIFY(!Part<TDayPlot>("pbForecast")->isVisible());
}

// An answer recorded while the window is open shows in it once the answer is judged.
void TestProgressWindow::followsEveryAnswerRecorded()
{
    Record({});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    QVERIFY(Part<QLabel>("laProgress")->isVisible());
    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    Record({{1, "Dikrech1", "Dikrech", true, QDateTime::currentMSecsSinceEpoch(), 900}});
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question); // "Fro"
    Click(question); // "Äntwert"
    // One answer leaves the card learning: seen, not known.
    QTRY_COMPARE(Rows(), QStringList{QStringLiteral("Kantonen|1 vun 36|0|0|1|1|100 %")});
    QVERIFY(!Part<QLabel>("laProgress")->isVisible());
}

// A file that is no store enables the command, whose window names it and reads nothing more.
void TestProgressWindow::namesAStoreItCannotRead()
{
    const QString path = TProgressStore::DefaultPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile garbage(path);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("no store at all\n");
    garbage.close();
    folder.emplace();
    // Recording tells of the bad store as the windows open.
    const auto told = AnswerNextMessageBox(QMessageBox::Ok);
    StartQuizIn(*folder, SampleData());
    QVERIFY(told->seen);
    OpenProgress();
    QCOMPARE(Part<QLabel>("laProgress")->text(),
             QStringLiteral("De Fortschrëtt ka grad net gelies ginn aus %1.").arg(path));
    QVERIFY(!Part<QTableView>("tvProgress")->isVisible());
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("no store at all\n"));
}

// Recording turned on from the menu makes the store, which enables the command; an answer then
// recorded shows in the open window.
void TestProgressWindow::showsAnswersAsTheyAreRecorded()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnRecord");
    QTRY_VERIFY(QFileInfo::exists(TProgressStore::DefaultPath()));
    OpenProgress();
    QVERIFY(Part<QLabel>("laProgress")->text().startsWith(QStringLiteral("Nach näischt")));
    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question); // "Fro"
    Click(question); // "Äntwert", right or wrong
    QTRY_COMPARE(Rows().size(), 1);
    // Seen, due again within minutes, after one answer; not known, right or wrong, while it is
    // learnt.
    QVERIFY2(Rows().front().startsWith(QStringLiteral("Kantonen|1 vun 36|0|0|1|1|")),
             qPrintable(Rows().front()));

    // The window follows the answers after it from what it read, and shows what the store,
    // read afresh by the command, holds: rows, plots, and columns as wide as their texts.
    const auto shown = [] {
        return Rows() << Description("pbAnswersPerDay") << Description("pbForecast");
    };
    for (int answer = 0; answer < 12; ++answer) {
        Click(question);
        if (answer % 3 == 0)
            ChooseComboItem(MainControl<QComboBox>("cobCanton"), answer % 12);
        Click(question);
    }
    QTRY_VERIFY(Rows().front().contains(QStringLiteral("|13|")));
    const QStringList followed = shown();
    auto *table = Part<QTableView>("tvProgress");
    for (int column = 0; column < table->model()->columnCount(); ++column)
        QVERIFY(table->columnWidth(column) >=
                static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column));
    OpenProgress();
    QCOMPARE(shown(), followed);
}

// Cards fall due with the clock alone, and another instance may record: while shown, the window
// looks at the store again, once a minute (here made shorter).
void TestProgressWindow::followsTheClock()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    Record({{1, "Dikrech1", "Dikrech", true, now, 900}});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    // One answer leaves a card being learnt, not yet known.
    QCOMPARE(Rows(), QStringList{QStringLiteral("Kantonen|1 vun 36|0|0|1|1|100 %")});
    auto *timer = ProgressWindow()->findChild<QTimer *>(QStringLiteral("tmProgressRefresh"));
    QVERIFY(timer && timer->isActive());
    QVERIFY(timer->interval() <= 60 * 1000);
    // Answered three days ago: due now.
    Record({{1, "Dikrech2", "Dikrech", true, now - 3 * Day, 900}});
    timer->setInterval(10);
    QTRY_COMPARE(Rows(), QStringList{QStringLiteral("Kantonen|2 vun 36|0|1|2|2|100 %")});
    ProgressWindow()->close();
    QVERIFY(!timer->isActive());
}

void TestProgressWindow::closesOnEscape()
{
    Record({});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    ProgressWindow()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), ProgressWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!ProgressWindow()->isVisible());
}

// The counted columns' titles say what they count; the due commands, greyed while recording is
// off, say why.
void TestProgressWindow::saysWhatIsCounted()
{
    Record({{1, "Dikrech1", "Dikrech", true, QDateTime::currentMSecsSinceEpoch() - 3 * Day, 900}});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    const QAbstractItemModel *model = Part<QTableView>("tvProgress")->model();
    for (const int column : {2, 3, 4})
        QVERIFY(!model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Wat elo erëm gefrot gëtt: „Léieren“ → „Widderhuelen“."));
    QVERIFY(!MainControl<QAction>("mLearnRecord")->isChecked());
    auto *due = MainControl<QMenu>("mLearnDue");
    QVERIFY(due->toolTipsVisible());
    emit due->aboutToShow();
    for (QAction *command : due->actions()) {
        QVERIFY(!command->isEnabled());
        QCOMPARE(command->toolTip(), QStringLiteral("Fir ze widderhuelen: „Léieren“ → "
                                                    "„Fortschrëtt notéieren“ uschalten."));
    }
}

// Under a wider face than the design's (as a desktop's own, set by qt6ct, stands in for a
// missing one) the table shows every column whole.
void TestProgressWindow::columnsFitAWiderFont()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    std::vector<TAnswerRecord> answers;
    for (std::int32_t kind = 1; kind <= 6; ++kind)
        answers.push_back({kind, kind == 4 ? "Dikrech" : "Dikrech1", "Dikrech", true, now, 900});
    Record(answers);
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    const QFont design = QApplication::font();
    QFont wider = design;
    wider.setFamily(QStringLiteral("DejaVu Sans"));
    wider.setLetterSpacing(QFont::PercentageSpacing, 120);
    QApplication::setFont(wider);
    OpenProgress();
    QApplication::setFont(design);
    auto *table = Part<QTableView>("tvProgress");
    const QHeaderView *header = table->horizontalHeader();
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QCOMPARE(header->offset(), 0);
    const auto *view = static_cast<const QAbstractItemView *>(table);
    for (int column = 0; column < header->count(); ++column)
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column) &&
                     header->sectionSize(column) >= view->sizeHintForColumn(column),
                 qPrintable(QString::number(column)));
}

namespace {

const QTimeZone Luxembourg("Europe/Luxembourg");

TMilliseconds Local(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Luxembourg).toMSecsSinceEpoch();
}

// The calendar's answers of the day, as the widget was given them.
std::int32_t CalendarAnswers(QDate day)
{
    for (const TDayAnswers &shown : Part<TCalendarView>("vwCalendar")->Days())
        if (shown.Day == day)
            return shown.Right + shown.Wrong;
    return -1;
}

} // namespace

// Each local day counts its own answers on both sides of midnight, on the day the clocks went
// forward (29 March 2026, 23 hours long) as on the days around it.
void TestProgressWindow::calendarCountsLocalDays()
{
    const TTestClock clock(Local(3, 30, 12, 0));
    Record({{1, "Dikrech1", "Dikrech", true, Local(3, 28, 23, 50), 900},
            {1, "Dikrech1", "Dikrech", false, Local(3, 29, 0, 10), 900},
            {1, "Dikrech1", "Dikrech", true, Local(3, 29, 23, 50), 900},
            {1, "Dikrech1", "Dikrech", true, Local(3, 30, 0, 10), 900}});
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    auto *calendar = Part<TCalendarView>("vwCalendar");
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->Days().size(), std::size_t(CalendarDayCount));
    QCOMPARE(CalendarAnswers(QDate(2026, 3, 27)), 0);
    QCOMPARE(CalendarAnswers(QDate(2026, 3, 28)), 1);
    QCOMPARE(CalendarAnswers(QDate(2026, 3, 29)), 2);
    QCOMPARE(CalendarAnswers(QDate(2026, 3, 30)), 1);
    // Today the last day shown, in the week's column that ends on Sunday 5 April.
    QCOMPARE(calendar->ShownDays(), CalendarDayCount - 6);
    QCOMPARE(calendar->Days()[std::size_t(calendar->ShownDays() - 1)].Day, QDate(2026, 3, 30));
}

// A day keeps the streak with a quiz's worth of answers, or with fewer when nothing due was left
// over; a day with one answer and the cards of the day before still due breaks it, and today
// not practised yet leaves the streak up to yesterday standing.
void TestProgressWindow::streakNeedsAQuizOrAllThatWasDue()
{
    const TTestClock clock(Local(6, 20, 18, 0));
    std::vector<TAnswerRecord> answers;
    const auto answer = [&answers](int item, int day, int minute) {
        answers.push_back(
            {1, "Gemeng" + std::to_string(item), "Dikrech", true, Local(6, day, 9, minute), 900});
    };
    const auto quizOn = [&answer](int day, int firstItem) {
        for (int item = 0; item < StreakAnswers; ++item)
            answer(firstItem + item, day, item);
    };
    answer(0, 14, 0); // the first answer: nothing was due
    quizOn(15, 0);
    quizOn(16, 0);     // learnt: due in days
    quizOn(16, 11);    // new cards, due again minutes later
    answer(11, 17, 0); // nine of them left due
    quizOn(18, 11);    // and answered a day later
    quizOn(19, 21);
    Record(answers);
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    auto *streak = Part<QLabel>("laStreak");
    QCOMPARE(streak->text(), QStringLiteral("2 Deeg hannereneen studéiert, am längsten 3 Deeg"));
    QCOMPARE(streak->toolTip(),
             QStringLiteral("Deeg hannereneen bis haut oder gëschter, mat op d'mannst 10 "
                            "Äntwerten oder mat allem, wat um Ufank vum Dag fälleg war."));

    // A day skipped ends it.
    const TTestClock dayAfter(Local(6, 21, 18, 0));
    OpenProgress();
    QCOMPARE(streak->text(), QStringLiteral("0 Deeg hannereneen studéiert, am längsten 3 Deeg"));
}

// Known by the rule of known: two communes learnt a week and a day ago and known a week ago, one
// overdue now and the other answered wrong two days ago; three learnt yesterday, known only now.
// The one answered wrong was known a week ago as its card replayed up to then tells.
void TestProgressWindow::figureTellsTheWeeksChange()
{
    const TMilliseconds now = Local(5, 10, 12, 0);
    const TTestClock clock(now);
    std::vector<TAnswerRecord> answers;
    const auto learn = [&answers](const std::string &item, TMilliseconds at) {
        answers.push_back({1, item, "Dikrech", true, at, 900});
        answers.push_back({1, item, "Dikrech", true, at + 10 * Minute, 900});
    };
    learn("Dikrech1", now - 8 * Day);
    learn("Dikrech2", now - 8 * Day);
    answers.push_back({1, "Dikrech2", "Klierf", false, now - 2 * Day, 900});
    learn("Dikrech3", now - Day);
    learn("Dikrech4", now - Day);
    learn("Dikrech5", now - Day);
    answers.push_back({4, "Dikrech", "Dikrech", true, now - Day, 900});
    Record(answers);
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    OpenProgress();
    QCOMPARE(Part<QLabel>("laKnown")->text(),
             QStringLiteral("Kantonen: 3 vun 36 Gemengen sécher, +1 an de leschte 7 Deeg\n"
                            "Wopen: 0 vun 12 Kantonen sécher, ±0 an de leschte 7 Deeg"));
    // As the table counts them now.
    QCOMPARE(Rows().front().section(QLatin1Char('|'), 2, 2), QStringLiteral("3"));
}

QTEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
