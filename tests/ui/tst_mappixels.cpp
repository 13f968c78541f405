// The map window's pixels at its default size, as in the committed grabs: the plain map and
// the marks of answers and of a selection. The drawing may be made faster or cached in other
// ways, but what a learner sees stays pixel for pixel the same.
//
// Needs what the grabs were taken with: Qt's offscreen platform plugin and the fonts that
// scripts/setup installs. After an intended change of the map's look, the test names the
// picture it saved; check it and copy it over the grab.
#include "pixelgrab.h"
#include "windowtestkit.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// One commune, so that every commune question asks it; beside it to the right its name meets
// no canton name on the map. The coat-of-arms quiz asks its canton among eleven the data leaves
// unnamed.
const char Asked[] = "Ëlwen";
const char AskedCanton[] = "Klierf";
// To its right this one's name would meet "Kapellen": it goes where it meets none.
const char Crowded[] = "Stengefort";
const char CrowdedCanton[] = "Kapellen";
// Clicked in the map quiz in place of the commune asked.
const QPoint OtherCommune(140, 420);

QWidget *MapWindow() { return fTarvo1->findChild<QWidget *>(QStringLiteral("fMap")); }
QWidget *MapView() { return fTarvo1->findChild<QWidget *>(QStringLiteral("pbMap")); }
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }

enum class TMapState { Plain, WrongCanton, RightCanton, Selection, WrongOnMap, EmblemCanton };

} // namespace

Q_DECLARE_METATYPE(TMapState)

class TestMapPixels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mapMatchesGrab_data();
    void mapMatchesGrab();

private:
    void Bring(TMapState state, const QString &canton);
    std::optional<TQuizFolder> folder;
    // Where the test was started, before a quiz folder became the current one.
    QString startFolder = QDir::currentPath();
};

void TestMapPixels::initTestCase()
{
    const QString missingFont = MissingGrabFont();
    QVERIFY2(missingFont.isEmpty(), qPrintable(missingFont));
}

void TestMapPixels::cleanup()
{
    EndQuiz();
    folder.reset();
}

// Plays the quiz to the state as a learner would.
void TestMapPixels::Bring(TMapState state, const QString &canton)
{
    if (state == TMapState::EmblemCanton) {
        ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
        MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("12"));
    }
    const bool onMap = state == TMapState::Selection || state == TMapState::WrongOnMap;
    ChooseMenu(fTarvo1, "mLearn", onMap ? "mLearnMapQuiz" : "mLearnMap");
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
    if (state == TMapState::Plain)
        return;
    Click(QuestionButton());
    while (state == TMapState::EmblemCanton &&
           MainControl<QLineEdit>("edQuestion")->text() != canton) {
        Click(QuestionButton());
        Click(QuestionButton());
    }
    if (onMap)
        QTest::mouseClick(MapView(), Qt::LeftButton, {}, OtherCommune);
    if (state == TMapState::WrongCanton || state == TMapState::RightCanton) {
        const int right = int(CantonList().indexOf(canton));
        ChooseComboItem(MainControl<QComboBox>("cobCanton"),
                        state == TMapState::RightCanton ? right : (right + 1) % 12);
    }
    if (state != TMapState::Selection)
        Click(QuestionButton()); // answers; an emblem question with none picked is wrong
}

void TestMapPixels::mapMatchesGrab_data()
{
    QTest::addColumn<TMapState>("state");
    QTest::addColumn<QString>("grab");
    QTest::addColumn<QString>("commune");
    QTest::addColumn<QString>("canton");
    const auto row = [](const char *name, TMapState state, const char *grab,
                        const char *commune = Asked, const char *canton = AskedCanton) {
        QTest::newRow(name) << state << QString::fromLatin1(grab) << QString::fromUtf8(commune)
                            << QString::fromUtf8(canton);
    };
    row("plain", TMapState::Plain, "map-default.png");
    row("wrong canton", TMapState::WrongCanton, "map-wrong-canton.png");
    row("right canton", TMapState::RightCanton, "map-right-canton.png");
    row("map quiz selection", TMapState::Selection, "map-quiz-selection.png");
    row("map quiz wrong", TMapState::WrongOnMap, "map-quiz-wrong.png");
    row("coat of arms", TMapState::EmblemCanton, "map-emblem-canton.png");
    row("name moved off a canton name", TMapState::WrongCanton, "map-name-moved.png", Crowded,
        CrowdedCanton);
}

void TestMapPixels::mapMatchesGrab()
{
    QFETCH(TMapState, state);
    QFETCH(QString, grab);
    QFETCH(QString, commune);
    QFETCH(QString, canton);
    folder.emplace();
    StartQuizIn(*folder, DataLine(commune, canton, 3708, 'N'));
    AnswerNextMessageBox(QMessageBox::Ok); // the verdict after the last question
    Bring(state, canton);
    QCOMPARE(MapWindow()->size(), QSize(420, 600));
    const QString differences = DifferencesFromGrab(
        MapWindow()->grab().toImage(), QStringLiteral(SOURCE_DIR "/tests/ui/") + grab, startFolder);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

QTEST_MAIN(TestMapPixels)
#include "tst_mappixels.moc"
