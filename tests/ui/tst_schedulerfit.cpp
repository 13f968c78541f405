// Window tests of fitting the scheduler to the learner: the fit told and kept, kept not, the
// current parameters found best, too few answers, and going back to the defaults, each played
// through the real menu with its dialogs answered from a timer, the store read as an outside
// tool reads it.
#include "fsrsfit.h"
#include "progressstore.h"
#include "schedulerfit.h"
#include "startup.h"
#include "storefixtures.h"
#include "tarvo1.h"
#include "windowtestkit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

constexpr TMilliseconds Day = 24 * 60 * 60 * 1000;
constexpr TMilliseconds Start = 1767949200000; // 2026-01-09 09:00 UTC

QString StorePath(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("valdora1/progress.sqlite"));
}

QAction *FitCommand() { return MainControl<QAction>("mLearnFit"); }
QAction *ResetCommand() { return MainControl<QAction>("mLearnFitReset"); }

// A store with recording on and the given number of items, each answered on the days (five
// unless given), right or wrong by a fixed pattern that forgets more than the defaults expect.
void MakeStore(int items, const std::vector<TMilliseconds> &days = {0, 1, 4, 10, 25})
{
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    QVERIFY(store.SetRecording(true));
    for (int item = 0; item < items; ++item)
        for (std::size_t step = 0; step < days.size(); ++step) {
            const bool correct = (item * 7 + int(step) * 3) % 5 > 1;
            QVERIFY(store.Record({1, "Gemeng " + std::to_string(item), "Wolz", correct,
                                  Start + days[step] * Day + item * 1000, 900}));
        }
}

// What the fit makes of the store, as the command must tell it.
TFitComparison ExpectedFit(const TFsrsParameters &current = DefaultFsrsParameters)
{
    TProgressStore store;
    store.OpenToRead();
    return FitAgainst(*store.AnswerHistories(), current);
}

QString Figures(const TFitMetrics &metrics)
{
    return QStringLiteral("Log-Loss %1, RMSE (Bins) %2")
        .arg(QLocale().toString(metrics.LogLoss, 'f', 4),
             QLocale().toString(metrics.RmseBins, 'f', 4));
}

// Chooses the fit and answers its dialog, once the fit has run.
std::shared_ptr<TSeenDialog> Fit(QMessageBox::StandardButton answer)
{
    const auto dialog = AnswerNextMessageBox(answer);
    ChooseMenu(fTarvo1, "mLearn", "mLearnFit");
    [&] { QTRY_VERIFY_WITH_TIMEOUT(dialog->seen, 30000); }();
    return dialog;
}

// How stable a new card is after a right answer, by the parameters.
double FirstStability(const TSchedulerParameters &parameters = DefaultSchedulerParameters)
{
    return ReviewCard(TCard(), TRating::Good, Start, parameters).Stability;
}

// Asks a canton question and answers it right: the stability of its commune's new card, which
// tells the parameters in use.
double StabilityOfAnAnswer(const QTemporaryDir &home)
{
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question);
    const QString asked = MainControl<QLineEdit>("edQuestion")->text();
    auto *list = MainControl<QComboBox>("cobCanton");
    ChooseComboItem(list, int(CantonList().indexOf(asked.left(asked.size() - 1))));
    Click(question);
    const QStringList stability =
        TSqlReader(StorePath(home))
            .Values(QStringLiteral("SELECT stability FROM card WHERE kind = 1 AND item = '%1'")
                        .arg(asked));
    return stability.size() == 1 ? stability.front().toDouble() : -1;
}

QStringList KeptRows(const QTemporaryDir &home)
{
    return TSqlReader(StorePath(home))
        .Values(QStringLiteral("SELECT items || '|' || log_loss_before || '|' || rmse_bins_before "
                               "|| '|' || log_loss_after || '|' || rmse_bins_after FROM "
                               "scheduler_fit ORDER BY id"));
}

} // namespace

class TestSchedulerFit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keepsABetterFitTheLearnerAgreesTo();
    void keepsNoFitTheLearnerDeclines();
    void goesBackToTheDefaultsAfterAsking();
    void tellsOfTooFewAnswers();
    void tellsThatFewAnswersFitTheInitialStabilitiesOnly();
    void needsRecording();

private:
    void StartQuiz();

    std::unique_ptr<QTemporaryDir> home;
    std::optional<TQuizFolder> folder;
};

void TestSchedulerFit::init()
{
    home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestSchedulerFit::cleanup()
{
    EndQuiz();
    folder.reset();
    home.reset();
    qunsetenv("XDG_DATA_HOME");
}

void TestSchedulerFit::StartQuiz()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

// The dialog tells what the fit used and both parameter sets' figures on the same answers; kept,
// the parameters and the figures are in the store and schedule the next answer. Fitted again on
// the same answers, the kept ones fit best and stay.
void TestSchedulerFit::keepsABetterFitTheLearnerAgreesTo()
{
    MakeStore(80);
    const TFitComparison expected = ExpectedFit();
    QCOMPARE(expected.Fit.Outcome, TFitOutcome::Fitted);
    QVERIFY(expected.FitIsBetter());
    StartQuiz();

    const auto dialog = Fit(QMessageBox::Yes);
    QCOMPARE(dialog->objectName, QStringLiteral("FitDialog"));
    QCOMPARE(dialog->icon, QMessageBox::Question);
    QCOMPARE(dialog->textFormat, Qt::PlainText);
    QVERIFY2(dialog->text.startsWith(
                 QStringLiteral("Ugepasst op %1 vun 400 Äntwerten").arg(expected.Fit.Items)),
             qPrintable(dialog->text));
    QVERIFY(dialog->text.contains(QStringLiteral("Aktuell Parameteren: ") +
                                  Figures(*expected.CurrentMetrics)));
    QVERIFY(dialog->text.contains(QStringLiteral("Nei Parameteren: ") +
                                  Figures(*expected.Fit.FittedMetrics)));
    // SQLite writes a real as text with 15 digits.
    QCOMPARE(KeptRows(*home),
             QStringList{QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(expected.Fit.Items)
                             .arg(expected.CurrentMetrics->LogLoss, 0, 'g', 15)
                             .arg(expected.CurrentMetrics->RmseBins, 0, 'g', 15)
                             .arg(expected.Fit.FittedMetrics->LogLoss, 0, 'g', 15)
                             .arg(expected.Fit.FittedMetrics->RmseBins, 0, 'g', 15)});
    const double fittedStability = FirstStability(SchedulerParametersOf(expected.Fit.Parameters));
    QVERIFY(fittedStability != FirstStability());
    QCOMPARE(StabilityOfAnAnswer(*home), fittedStability);

    const TFitComparison again = ExpectedFit(expected.Fit.Parameters);
    QVERIFY(!again.FitIsBetter());
    const auto best = Fit(QMessageBox::Ok);
    QCOMPARE(best->icon, QMessageBox::Information);
    QVERIFY2(best->text.endsWith(
                 QStringLiteral("Déi aktuell Parameteren passen am beschten; si bleiwen.")),
             qPrintable(best->text));
    QVERIFY(best->text.contains(QStringLiteral("Aktuell Parameteren: ") +
                                Figures(*again.CurrentMetrics)));
    QCOMPARE(KeptRows(*home).size(), 1);
}

void TestSchedulerFit::keepsNoFitTheLearnerDeclines()
{
    MakeStore(80);
    StartQuiz();
    Fit(QMessageBox::No);
    QCOMPARE(KeptRows(*home), QStringList());
    QCOMPARE(StabilityOfAnAnswer(*home), FirstStability());
    QTRY_VERIFY(FitCommand()->isEnabled());
}

// Asked first; declined, the fit stays; agreed, the defaults schedule again and the command
// greys, with nothing left to undo.
void TestSchedulerFit::goesBackToTheDefaultsAfterAsking()
{
    MakeStore(10);
    TSchedulerParameters fitted = DefaultSchedulerParameters;
    fitted[2] = 3.5;
    {
        TProgressStore store;
        QVERIFY(store.OpenExisting());
        QVERIFY(store.KeepFit({Start + 30 * Day, 40, fitted, {0.4, 0.1}, {0.3, 0.05}}));
    }
    StartQuiz();
    const auto declined = AnswerNextMessageBox(QMessageBox::No);
    ChooseMenu(fTarvo1, "mLearn", "mLearnFitReset");
    QTRY_VERIFY(declined->seen);
    QCOMPARE(declined->objectName, QStringLiteral("FitResetDialog"));
    QVERIFY(declined->text.startsWith(QStringLiteral("Zréck op de Standardplang?")));
    QCOMPARE(KeptRows(*home).size(), 1);
    QCOMPARE(StabilityOfAnAnswer(*home), FirstStability(fitted));

    const auto agreed = AnswerNextMessageBox(QMessageBox::Yes);
    ChooseMenu(fTarvo1, "mLearn", "mLearnFitReset");
    QTRY_VERIFY(agreed->seen);
    // The fit stays for the answers it scheduled; a last row brings the defaults back.
    QCOMPARE(KeptRows(*home).size(), 2);
    QCOMPARE(KeptRows(*home).back(), QStringLiteral("0|0.0|0.0|0.0|0.0"));
    QCOMPARE(StabilityOfAnAnswer(*home), FirstStability());
    QVERIFY(!ResetCommand()->isEnabled());
}

void TestSchedulerFit::tellsOfTooFewAnswers()
{
    MakeStore(1);
    StartQuiz();
    const auto dialog = Fit(QMessageBox::Ok);
    QCOMPARE(dialog->icon, QMessageBox::Information);
    QCOMPARE(dialog->text,
             QStringLiteral("Ze wéineg Äntwerte fir de Plang unzepassen: vun 5 Äntwerten zielen "
                            "4, et brauch der op d'mannst 8. Eng Äntwert zielt, wann déi selwecht "
                            "Fro schonn un engem fréieren Dag gestallt gouf. De Plang bleift, wéi "
                            "en ass."));
    QCOMPARE(KeptRows(*home), QStringList());
    QVERIFY(!ResetCommand()->isEnabled());
}

void TestSchedulerFit::tellsThatFewAnswersFitTheInitialStabilitiesOnly()
{
    // Each item answered on two days: one answer each to learn from.
    MakeStore(50, {0, 1});
    const TFitComparison expected = ExpectedFit();
    QCOMPARE(expected.Fit.Outcome, TFitOutcome::InitialStabilitiesOnly);
    StartQuiz();
    const auto dialog = Fit(expected.FitIsBetter() ? QMessageBox::No : QMessageBox::Ok);
    QVERIFY2(dialog->text.startsWith(QStringLiteral(
                 "Ugepasst op 50 vun 100 Äntwerten (déi, déi op eng Fro vun engem fréieren Dag "
                 "kommen).\nMat manner wéi 64 esou Äntwerten ginn nëmmen déi véier éischt "
                 "Stabilitéiten ugepasst.")),
             qPrintable(dialog->text));
    QCOMPARE(KeptRows(*home), QStringList());
}

// Kept parameters go into the store, which is written only while recording: greyed, the
// commands say so, and nothing is made.
void TestSchedulerFit::needsRecording()
{
    StartQuiz();
    // The commands are looked at as the menu opens.
    auto *menuBar = fTarvo1->findChild<QMenuBar *>(QStringLiteral("mMenu"));
    auto *learn = MainControl<QMenu>("mLearn");
    QTest::mouseClick(menuBar, Qt::LeftButton, {},
                      menuBar->actionGeometry(learn->menuAction()).center());
    QTRY_VERIFY(learn->isVisible());
    for (QAction *command : {FitCommand(), ResetCommand()}) {
        QVERIFY(!command->isEnabled());
        QCOMPARE(command->toolTip(),
                 QStringLiteral("Fir de Plang unzepassen: „Léieren“ → „Fortschrëtt notéieren“ "
                                "uschalten."));
    }
    QTest::keyClick(learn, Qt::Key_Escape);
    FitCommand()->trigger();
    QVERIFY(QDir(home->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QTEST_MAIN(TestSchedulerFit)
#include "tst_schedulerfit.moc"
