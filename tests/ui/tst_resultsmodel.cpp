// The results table at the length of a long quiz: what its model holds, and how the results
// window lays it out, after 999 questions.
#include "quizrules.h"
#include "results.h"
#include "resultsmodel.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

constexpr int Questions = 999;
// A name far longer than the others, in the middle of the quiz, so that the columns must have
// followed the rows as they came.
constexpr int LongRow = 499;
const QString LongName = QStringLiteral("Eng Gemeng mat engem ganz laangen Numm");

TJudgedQuestion Judged(int number)
{
    TJudgedQuestion judged;
    judged.Kind = CantonQuiz;
    judged.Number = number;
    judged.Entry = number - 1;
    judged.Question =
        number - 1 == LongRow ? LongName.toStdString() : "Gemeng " + std::to_string(number);
    judged.Right = "Kanton " + std::to_string(number % 12);
    // Every third is wrong, every seventh unanswered.
    judged.Given = number % 7 == 0 ? std::string() : number % 3 == 0 ? "Kanton X" : judged.Right;
    judged.Correct = judged.Given == judged.Right;
    return judged;
}

QStringList Row(const TResultsModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
    return cells;
}

} // namespace

class TestResultsModel : public QObject {
    Q_OBJECT

private slots:
    void holdsEveryQuestionOfALongQuiz();
    void windowLaysOutEveryRowOfALongQuiz();
};

void TestResultsModel::holdsEveryQuestionOfALongQuiz()
{
    TResultsModel model;
    model.StartQuiz();
    for (int number = 1; number <= Questions; ++number)
        model.Add(Judged(number));
    QCOMPARE(model.rowCount(), Questions);
    QCOMPARE(Row(model, 0), (QStringList{QStringLiteral("1"), QStringLiteral("Gemeng 1"),
                                         QStringLiteral("Kanton 1"), QStringLiteral("Kanton 1"),
                                         QStringLiteral("Richteg")}));
    QCOMPARE(Row(model, LongRow),
             (QStringList{QStringLiteral("500"), LongName, QStringLiteral("Kanton 8"),
                          QStringLiteral("Kanton 8"), QStringLiteral("Richteg")}));
    QCOMPARE(Row(model, 993),
             (QStringList{QStringLiteral("994"), QStringLiteral("Gemeng 994"), QStringLiteral("–"),
                          QStringLiteral("Kanton 10"), QStringLiteral("Falsch")}));
    QCOMPARE(Row(model, Questions - 1),
             (QStringList{QStringLiteral("999"), QStringLiteral("Gemeng 999"),
                          QStringLiteral("Kanton X"), QStringLiteral("Kanton 3"),
                          QStringLiteral("Falsch")}));
    int wrong = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        wrong += Row(model, row).last() == QStringLiteral("Falsch");
    QCOMPARE(wrong, 999 / 3 + 999 / 7 - 999 / 21);
    QCOMPARE(QString::fromStdString(model.Record().Summary()),
             QStringLiteral("%1 vun 999 richteg (%2%)")
                 .arg(Questions - wrong)
                 .arg(ScorePercentage(Questions - wrong, Questions)));

    // A new quiz starts the table afresh.
    model.StartQuiz();
    QCOMPARE(model.rowCount(), 0);
}

// Half the rows come while the window is closed, half while it shows them; all rows are of one
// height, and every column but the last is as wide as the table's own fitting of all of them.
void TestResultsModel::windowLaysOutEveryRowOfALongQuiz()
{
    QWidget mainWindow;
    TResultsModel model;
    model.StartQuiz();
    for (int number = 1; number <= Questions / 2; ++number)
        model.Add(Judged(number));
    auto *window = new TfResults(&model, &mainWindow);
    window->ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The last rows come one by one with the window painting each, as answers do.
    for (int number = Questions / 2 + 1; number <= Questions; ++number) {
        model.Add(Judged(number));
        if (number > Questions - 30)
            QCoreApplication::processEvents();
    }
    auto *table = window->findChild<QTableView *>(QStringLiteral("tvResults"));
    // What the window shows, painted row by row, is what it would paint afresh.
    QCoreApplication::processEvents();
    QCOMPARE(window->screen()
                 ->grabWindow(window->winId())
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             window->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(table->model()->rowCount(), Questions);

    QVERIFY(table->rowHeight(0) >= table->iconSize().height());
    for (int row = 1; row < Questions; ++row)
        QCOMPARE(table->rowHeight(row), table->rowHeight(0));
    table->horizontalHeader()->setResizeContentsPrecision(-1); // every row, for the comparison
    for (int column = 0; column + 1 < model.columnCount(); ++column) {
        const int fitted =
            std::max(static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column),
                     table->horizontalHeader()->sectionSizeHint(column));
        QVERIFY2(table->columnWidth(column) >= fitted, qPrintable(QString::number(column)));
        QVERIFY2(table->columnWidth(column) <= fitted + 4, qPrintable(QString::number(column)));
    }
    // The newest row is in view.
    QVERIFY(table->viewport()->rect().intersects(table->visualRect(model.index(Questions - 1, 0))));

    // A new quiz keeps the widths, so that the header is not drawn at new sizes each time.
    const int questionWidth = table->columnWidth(TResultsModel::QuestionColumn);
    model.StartQuiz();
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(table->columnWidth(TResultsModel::QuestionColumn), questionWidth);
    delete window;
}

QTEST_MAIN(TestResultsModel)
#include "tst_resultsmodel.moc"
