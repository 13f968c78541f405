// Window tests of the results window and of "Feeler widderhuelen", played through whole quizzes.
#include "emblemimage.h"
#include "quizrules.h"
#include "tarvo1.h"
#include "windowtestkit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const char *const Commands[] = {nullptr, "mQuiz1", "mQuiz2", "mQuiz3", "mQuiz4"};
const char *const AnswerLists[] = {nullptr, "cobCanton", "cobInhabitants", "cobWards"};
const QString NoAnswer = QStringLiteral("–");

enum TColumn { NumberColumn, QuestionColumn, GivenColumn, RightColumn, VerdictColumn };

QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QLineEdit *CountField() { return MainControl<QLineEdit>("edQuestions"); }
QString QuizTitle() { return MainControl<QLabel>("laQuiz")->text(); }
QAction *RepeatCommand() { return MainControl<QAction>("mLearnRepeat"); }

QWidget *ResultsWindow() { return MainControl<QWidget>("fResults"); }
QTableView *ResultsTable()
{
    return ResultsWindow()->findChild<QTableView *>(QStringLiteral("tvResults"));
}
QLabel *Summary() { return ResultsWindow()->findChild<QLabel *>(QStringLiteral("laSummary")); }
QVariant Cell(int row, int column, int role)
{
    const QAbstractItemModel *model = ResultsTable()->model();
    return model->data(model->index(row, column), role);
}

void OpenResults() { ChooseMenu(fTarvo1, "mLearn", "mLearnResults"); }
void RepeatMissed() { ChooseMenu(fTarvo1, "mLearn", "mLearnRepeat"); }

QString TitleOf(int kind)
{
    return QString::fromStdString(QuizTitles[std::size_t(kind - 1)]) + QLatin1Char('.');
}

// The item of the kind's answer list that is right for the commune, by the data as loaded.
int RightItem(int kind, const QString &commune)
{
    const TTownships &communes = fTarvo1->Communes();
    const auto township =
        std::find_if(communes.begin(), communes.end(), [&](const TTownship &candidate) {
            return QString::fromStdString(candidate.Name) == commune;
        });
    auto *list = MainControl<QComboBox>(AnswerLists[kind]);
    for (int item = 0; item < list->count(); ++item) {
        const std::string text = list->itemText(item).toStdString();
        if (kind == InhabitantsQuiz
                ? IsInBand(township->Inhabitants, BandBounds(text))
                : text == (kind == CantonQuiz ? township->Canton : township->Ward))
            return item;
    }
    return -1;
}

// Opens the picker and confirms the canton's coat of arms. The test pictures are 40 plus the
// canton's index wide, so each picture tells its canton.
void PickEmblem(int canton)
{
    OnNextModalDialog(
        [canton](QWidget *picker) {
            for (TEmblemImage *picture : picker->findChildren<TEmblemImage *>())
                if (picture->picture().width() - 40 == canton)
                    Click(picture);
            Click(picker->findChild<QPushButton *>(QStringLiteral("btOK")));
        },
        "TfEmblems");
    Click(MainControl<QPushButton>("btEmblem"));
}

// Asks one question and answers it right (R), wrong (W), or in the coat-of-arms quiz with no
// coat of arms picked (N); returns the row the results must show for it.
QStringList PlayQuestion(int kind, int number, QChar answer)
{
    Click(QuestionButton());
    const QString asked = MainControl<QLineEdit>("edQuestion")->text();
    const bool right = answer == QLatin1Char('R');
    QString given = NoAnswer;
    QString rightAnswer = asked;
    if (kind == EmblemQuiz && answer != QLatin1Char('N')) {
        const int canton = int(CantonList().indexOf(asked));
        given = CantonList()[right ? canton : (canton + 1) % 12];
        PickEmblem(int(CantonList().indexOf(given)));
    } else if (kind != EmblemQuiz) {
        auto *list = MainControl<QComboBox>(AnswerLists[kind]);
        const int rightItem = RightItem(kind, asked);
        ChooseComboItem(list, right ? rightItem : (rightItem + 1) % list->count());
        given = list->currentText();
        rightAnswer = list->itemText(rightItem);
    }
    Click(QuestionButton());
    return {QString::number(number), asked, given, rightAnswer,
            right ? QStringLiteral("Richteg") : QStringLiteral("Falsch")};
}

using TRows = QList<QStringList>;

// Plays a whole quiz of as many questions as answers, up to its verdict, and checks that the
// count field stays read-only until then. Runs the check after every answer.
TRows PlayQuiz(int kind, const QString &answers,
               const std::function<void(const TRows &)> &check = {})
{
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    TRows rows;
    for (int question = 0; question < answers.size() && !QTest::currentTestFailed(); ++question) {
        rows << PlayQuestion(kind, question + 1, answers[question]);
        const bool last = question == answers.size() - 1;
        [&] {
            QCOMPARE(verdict->seen, last);
            QCOMPARE(CountField()->isReadOnly(), !last);
            if (check)
                check(rows);
        }();
    }
    return rows;
}

// Starts a quiz of the kind from the menu, with as many questions as given in kinds 1 to 3.
void StartQuiz(int kind, int questions)
{
    ChooseMenu(fTarvo1, "mQuiz", Commands[kind]);
    if (kind != EmblemQuiz)
        CountField()->setText(QString::number(questions));
}

QStringList ShownRows()
{
    QStringList shown;
    const QAbstractItemModel *model = ResultsTable()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << Cell(row, column, Qt::DisplayRole).toString();
        shown << cells.join(QLatin1Char('|'));
    }
    return shown;
}

QStringList Joined(const TRows &rows)
{
    QStringList joined;
    for (const QStringList &row : rows)
        joined << row.join(QLatin1Char('|'));
    return joined;
}

QStringList Missed(const TRows &rows)
{
    QStringList missed;
    for (const QStringList &row : rows)
        if (row[VerdictColumn] == QStringLiteral("Falsch"))
            missed << row[QuestionColumn];
    return missed;
}

QStringList Sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

bool HasPicture(int row, int column)
{
    return !Cell(row, column, Qt::DecorationRole).value<QPixmap>().isNull();
}

} // namespace

class TestResults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowOpensOnceAndCanBeRead();
    void rowsFollowTheQuizLive_data();
    void rowsFollowTheQuizLive();
    void quizCommandEmptiesResults_data();
    void quizCommandEmptiesResults();
    void unreadableEmblemLeavesTheName_data();
    void unreadableEmblemLeavesTheName();

    void repeatAsksTheMissedQuestions_data();
    void repeatAsksTheMissedQuestions();
    void repeatFollowsTheLastFinishedQuiz_data();
    void repeatFollowsTheLastFinishedQuiz();
    void quizCommandLeavesRepeat();
    void repeatGivesBackTheCount_data();
    void repeatGivesBackTheCount();
    void escapeClosesTheWindow();
    void cellsLookAsTheStyleDrawsThem();

private:
    std::optional<TQuizFolder> folder;
};

void TestResults::init()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

void TestResults::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestResults::windowOpensOnceAndCanBeRead()
{
    QVERIFY(!ResultsWindow());
    OpenResults();
    QWidget *window = ResultsWindow();
    QVERIFY(window && window->isWindow());
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Resultater"));
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(Summary()->text(), QString());
    QCOMPARE(Summary()->textFormat(), Qt::PlainText);

    // A screen reader walks the table by its named headers and its cells, and reads the summary.
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(ResultsTable())->tableInterface();
    QVERIFY(table);
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->columnDescription(column);
    QCOMPARE(headers,
             (QStringList{QStringLiteral("Nr."), QStringLiteral("Fro"), QStringLiteral("Äntwert"),
                          QStringLiteral("Richteg Äntwert"), QStringLiteral("Resultat")}));
    StartQuiz(CantonQuiz, 10);
    const QStringList row = PlayQuestion(CantonQuiz, 1, QLatin1Char('W'));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->cellAt(0, QuestionColumn)->text(QAccessible::Name), row[QuestionColumn]);
    QCOMPARE(table->cellAt(0, VerdictColumn)->text(QAccessible::Name), QStringLiteral("Falsch"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Summary())->text(QAccessible::Name),
             QStringLiteral("0 vun 1 richteg (0%)"));

    // The command shows and raises the window; it never hides it.
    OpenResults();
    QCOMPARE(ResultsWindow(), window);
    QVERIFY(window->isVisible());
    window->close();
    QTRY_VERIFY(!window->isVisible());
    OpenResults();
    QCOMPARE(ResultsWindow(), window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(ShownRows(), Joined({row}));
}

void TestResults::rowsFollowTheQuizLive_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answers");
    QTest::newRow("canton") << int(CantonQuiz) << QStringLiteral("RWRRWRRRRW");
    QTest::newRow("inhabitants") << int(InhabitantsQuiz) << QStringLiteral("WRRRRRRRRW");
    QTest::newRow("ward") << int(WardQuiz) << QStringLiteral("RRWWWWWWWR");
    QTest::newRow("coat of arms") << int(EmblemQuiz) << QStringLiteral("RWNRWNRRRRRR");
}

void TestResults::rowsFollowTheQuizLive()
{
    QFETCH(int, kind);
    QFETCH(QString, answers);
    OpenResults();
    StartQuiz(kind, int(answers.size()));
    int right = 0;
    PlayQuiz(kind, answers, [&](const TRows &rows) {
        right += rows.last()[VerdictColumn] == QStringLiteral("Richteg");
        const int asked = int(rows.size());
        QCOMPARE(ShownRows(), Joined(rows));
        QCOMPARE(Summary()->text(), QStringLiteral("%1 vun %2 richteg (%3%)")
                                        .arg(right)
                                        .arg(asked)
                                        .arg(ScorePercentage(right, asked)));
        // A wrong row has an icon besides its word; the coats of arms have their pictures.
        const int row = asked - 1;
        const bool wrong = rows.last()[VerdictColumn] == QStringLiteral("Falsch");
        QCOMPARE(Cell(row, VerdictColumn, Qt::DecorationRole).isValid(), wrong);
        QCOMPARE(HasPicture(row, GivenColumn),
                 kind == EmblemQuiz && rows.last()[GivenColumn] != NoAnswer);
        QCOMPARE(HasPicture(row, RightColumn), kind == EmblemQuiz);
        // Rows of one height whatever they show, columns that fit all of them.
        QTableView *table = ResultsTable();
        for (int shown = 0; shown < asked; ++shown)
            QCOMPARE(table->rowHeight(shown), table->rowHeight(0));
        QVERIFY(table->rowHeight(0) >= table->iconSize().height());
        for (int column = NumberColumn; column < VerdictColumn; ++column)
            QVERIFY(table->columnWidth(column) >=
                    static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column));
    });
}

void TestResults::quizCommandEmptiesResults_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    for (int kind = CantonQuiz; kind <= EmblemQuiz; ++kind)
        QTest::newRow(Commands[kind])
            << QStringLiteral("mQuiz") << QString::fromLatin1(Commands[kind]) << kind;
    QTest::newRow("mLearnRepeat") << QStringLiteral("mLearn") << QStringLiteral("mLearnRepeat")
                                  << int(CantonQuiz);
}

void TestResults::quizCommandEmptiesResults()
{
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(int, kind);
    OpenResults();
    StartQuiz(CantonQuiz, 10);
    PlayQuiz(CantonQuiz, QStringLiteral("WRRRRRRRRW"));
    QCOMPARE(ShownRows().size(), 10);
    ChooseMenu(fTarvo1, qPrintable(menu), qPrintable(command));
    QCOMPARE(ShownRows(), QStringList());
    QCOMPARE(Summary()->text(), QString());
    // The new quiz's rows are numbered afresh.
    const QStringList row = PlayQuestion(kind, 1, QLatin1Char('W'));
    QCOMPARE(ShownRows(), Joined({row}));
    QCOMPARE(Summary()->text(), QStringLiteral("0 vun 1 richteg (0%)"));
}

void TestResults::unreadableEmblemLeavesTheName_data()
{
    QTest::addColumn<bool>("keepFile");
    QTest::newRow("missing") << false;
    QTest::newRow("not a JPEG") << true;
}

// The picker cannot open without every picture, so the questions go unanswered; the results
// show the other coats of arms, and the canton alone where its picture cannot be read.
void TestResults::unreadableEmblemLeavesTheName()
{
    QFETCH(bool, keepFile);
    const QString broken = QStringLiteral("Wolz");
    const QString path = QStringLiteral("Wopen/") + broken + QStringLiteral(".jpg");
    QFile::remove(path);
    if (keepFile)
        folder->WriteFile(path, "not a picture");
    OpenResults();
    StartQuiz(EmblemQuiz, 12);
    PlayQuiz(EmblemQuiz, QString(12, QLatin1Char('N')));
    QVERIFY(QTest::qWaitForWindowExposed(ResultsWindow()));
    ResultsWindow()->grab(); // paints every row, as the user sees them
    QCOMPARE(ShownRows().size(), 12);
    for (int row = 0; row < 12; ++row) {
        const QString canton = Cell(row, RightColumn, Qt::DisplayRole).toString();
        QVERIFY(CantonList().contains(canton));
        QCOMPARE(HasPicture(row, RightColumn), canton != broken);
    }
    QVERIFY(!QApplication::activeModalWidget());
}

void TestResults::repeatAsksTheMissedQuestions_data()
{
    QTest::addColumn<int>("kind");
    // The first quiz, then one repeat after the other, each answering what the last one missed.
    QTest::addColumn<QStringList>("quizzes");
    QTest::newRow("canton") << int(CantonQuiz)
                            << QStringList{QStringLiteral("RRWRWWRRRR"), QStringLiteral("WRR"),
                                           QStringLiteral("R")};
    QTest::newRow("inhabitants") << int(InhabitantsQuiz)
                                 << QStringList{QStringLiteral("WRRRRRRRRW"), QStringLiteral("RR")};
    QTest::newRow("ward, all wrong")
        << int(WardQuiz)
        << QStringList{QString(10, QLatin1Char('W')), QStringLiteral("RWRRRRRRRR"),
                       QStringLiteral("R")};
    QTest::newRow("coat of arms") << int(EmblemQuiz)
                                  << QStringList{QStringLiteral("RNRWRRRRRRRN"),
                                                 QStringLiteral("WRR"), QStringLiteral("R")};
}

void TestResults::repeatAsksTheMissedQuestions()
{
    QFETCH(int, kind);
    QFETCH(QStringList, quizzes);
    QVERIFY(!RepeatCommand()->isEnabled());
    StartQuiz(kind, int(quizzes.first().size()));
    QStringList missed = Missed(PlayQuiz(kind, quizzes.first()));
    for (const QString &answers : quizzes.mid(1)) {
        QCOMPARE(answers.size(), missed.size()); // the table's own check
        QVERIFY(RepeatCommand()->isEnabled());
        RepeatMissed();
        QCOMPARE(QuizTitle(), TitleOf(kind));
        QCOMPARE(CountField()->text(), QString::number(missed.size()));
        QVERIFY(CountField()->isReadOnly());
        const TRows rows = PlayQuiz(kind, answers, [&](const TRows &asked) {
            QCOMPARE(MainControl<QLabel>("laQuestion")->text(),
                     QStringLiteral("Fro %1/%2.").arg(asked.size()).arg(answers.size()));
        });
        QStringList asked;
        for (const QStringList &row : rows)
            asked << row[QuestionColumn];
        QCOMPARE(Sorted(asked), Sorted(missed));
        QVERIFY(!CountField()->isReadOnly());
        missed = Missed(rows);
    }
    QVERIFY(missed.isEmpty());
    QVERIFY(!RepeatCommand()->isEnabled());
}

void TestResults::repeatFollowsTheLastFinishedQuiz_data()
{
    // Quizzes of ten questions, "<kind>:<answers>"; one of fewer answers is abandoned by the
    // next command.
    QTest::addColumn<QStringList>("quizzes");
    QTest::addColumn<bool>("repeatable");
    QTest::newRow("none played") << QStringList() << false;
    QTest::newRow("abandoned with misses") << QStringList{QStringLiteral("1:WW")} << false;
    QTest::newRow("misses, then all right")
        << QStringList{QStringLiteral("1:WRRRRRRRRR"), QStringLiteral("3:RRRRRRRRRR")} << false;
    QTest::newRow("misses, then an abandoned quiz")
        << QStringList{QStringLiteral("1:WRRRRRRRWR"), QStringLiteral("3:WW")} << true;
}

void TestResults::repeatFollowsTheLastFinishedQuiz()
{
    QFETCH(QStringList, quizzes);
    QFETCH(bool, repeatable);
    QStringList missed;
    int missedKind = 0;
    for (const QString &quiz : quizzes) {
        const int kind = quiz.section(QLatin1Char(':'), 0, 0).toInt();
        const QString answers = quiz.section(QLatin1Char(':'), 1);
        StartQuiz(kind, 10);
        if (answers.size() < 10) {
            for (int question = 0; question < answers.size(); ++question)
                PlayQuestion(kind, question + 1, answers[question]);
            continue;
        }
        missed = Missed(PlayQuiz(kind, answers));
        missedKind = kind;
    }
    QCOMPARE(RepeatCommand()->isEnabled(), repeatable);
    if (!repeatable)
        return;
    RepeatMissed();
    QCOMPARE(QuizTitle(), TitleOf(missedKind));
    QStringList asked;
    for (const QStringList &row : PlayQuiz(missedKind, QString(missed.size(), QLatin1Char('R'))))
        asked << row[QuestionColumn];
    QCOMPARE(Sorted(asked), Sorted(missed));
}

// A quiz command after "Feeler widderhuelen" asks from the whole table again, with the count
// field as it was before the repeat.
void TestResults::quizCommandLeavesRepeat()
{
    StartQuiz(CantonQuiz, 10);
    PlayQuiz(CantonQuiz, QStringLiteral("WWRRRRRRRR"));
    RepeatMissed();
    PlayQuestion(CantonQuiz, 1, QLatin1Char('R'));
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz3");
    QVERIFY(!CountField()->isReadOnly());
    QCOMPARE(CountField()->text(), QStringLiteral("10"));
    const TRows rows = PlayQuiz(WardQuiz, QString(10, QLatin1Char('R')), [](const TRows &asked) {
        QCOMPARE(MainControl<QLabel>("laQuestion")->text(),
                 QStringLiteral("Fro %1/10.").arg(asked.size()));
    });
    QCOMPARE(rows.size(), 10);
    QVERIFY(!RepeatCommand()->isEnabled());
}

void TestResults::repeatGivesBackTheCount_data()
{
    // The repeats played one after the other, each answering what the one before missed; the
    // last one of fewer answers is abandoned by a quiz command.
    QTest::addColumn<QStringList>("repeats");
    QTest::newRow("ended by its verdict") << QStringList{QStringLiteral("RR")};
    QTest::newRow("abandoned") << QStringList{QStringLiteral("R")};
    QTest::newRow("a repeat of a repeat") << QStringList{QStringLiteral("WR"), QStringLiteral("R")};
}

void TestResults::repeatGivesBackTheCount()
{
    QFETCH(QStringList, repeats);
    StartQuiz(CantonQuiz, 12);
    int missed = int(Missed(PlayQuiz(CantonQuiz, QStringLiteral("WWRRRRRRRRRR"))).size());
    for (const QString &answers : repeats) {
        RepeatMissed();
        QCOMPARE(CountField()->text(), QString::number(missed));
        if (answers.size() < missed) {
            PlayQuestion(CantonQuiz, 1, answers[0]);
            break;
        }
        missed = int(Missed(PlayQuiz(CantonQuiz, answers)).size());
        QCOMPARE(CountField()->text(), QStringLiteral("12"));
    }
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    QCOMPARE(CountField()->text(), QStringLiteral("12"));
    QVERIFY(!CountField()->isReadOnly());
}

void TestResults::escapeClosesTheWindow()
{
    OpenResults();
    ResultsWindow()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), ResultsWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!ResultsWindow()->isVisible());
    OpenResults();
    QVERIFY(ResultsWindow()->isVisible());
}

// The table draws each cell once and then from its picture, and its grid beside each cell:
// what it shows, however often repainted, selected or not, in an active window or not, and
// after a new quiz, is what the style's delegate and the table's own grid draw.
void TestResults::cellsLookAsTheStyleDrawsThem()
{
    OpenResults();
    QTableView *table = ResultsTable();
    QAbstractItemDelegate *cachedCells = table->itemDelegate();
    qDebug() << "DBG" << ResultsWindow()->geometry() << table->viewport()->size();
    // Whether the table draws its own grid beside the cached cells.
    const bool gridWithCachedCells = table->showGrid();
    auto *styledCells = new QStyledItemDelegate(table);
    const auto activate = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };
    // Twice, so that the second is drawn from the pictures; then with the window inactive.
    // The table's own grid goes with the style's delegate.
    const auto views = [table, activate](QAbstractItemDelegate *cells, bool tableGrid) {
        table->setItemDelegate(cells);
        table->setShowGrid(tableGrid);
        QList<QImage> seen;
        seen << table->viewport()->grab().toImage() << table->viewport()->grab().toImage();
        if (activate(fTarvo1))
            seen << table->viewport()->grab().toImage();
        activate(ResultsWindow());
        return seen;
    };
    const auto compare = [&] {
        const QList<QImage> cached = views(cachedCells, gridWithCachedCells);
        const QList<QImage> styled = views(styledCells, true);
        QCOMPARE(cached.size(), 3);
        QCOMPARE(styled.size(), 3);
        for (int view = 0; view < 3; ++view)
            QVERIFY2(cached[view] == styled[view], qPrintable(QString::number(view)));
        // The focus is drawn only in an active window.
        QVERIFY(cached[0] != cached[2]);
        table->setItemDelegate(cachedCells);
        table->setShowGrid(gridWithCachedCells);
    };

    // With a cell clicked: selected, and in an active window focused.
    const auto compareWithCellClicked = [&](int row, int column) {
        QVERIFY(activate(ResultsWindow()));
        table->scrollToTop();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, column)).center());
        QCOMPARE(table->currentIndex(), table->model()->index(row, column));
        compare();
    };

    StartQuiz(EmblemQuiz, 12);
    PlayQuiz(EmblemQuiz, QStringLiteral("RWNRWNRRRRRR"));
    compareWithCellClicked(1, GivenColumn);
    if (QTest::currentTestFailed())
        return;
    // Also with fewer rows than the table has room for, where the grid ends below the last.
    StartQuiz(CantonQuiz, 10);
    PlayQuiz(CantonQuiz, QStringLiteral("WRRRRRRRRW"), [&](const TRows &rows) {
        if (rows.size() != 2 && rows.size() != 10)
            return;
        compareWithCellClicked(0, QuestionColumn);
    });
}

QTEST_MAIN(TestResults)
#include "tst_results.moc"
