// Window tests of the neighbours quiz: the question on the map, played by real clicks and by the
// keys alone, the feedback line and the marks of the answer, the results and "Feeler
// widderhuelen", and practice of one canton whose communes border others outside it.
#include "mapview.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace {

const QString Title = QStringLiteral("Wéi eng Gemenge grenzen un déi blo Gemeng?");
// The colours of the commune asked, of those chosen for it, and of the answer's marks.
const QColor Asked(0, 40, 160);
const QColor Picked(80, 140, 240);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
const TCommuneMap &Map() { return MapView()->Map(); }
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }

QString RegionName(std::int32_t region)
{
    return QString::fromStdString(Map().Communes()[std::size_t(region)].Name);
}

void ClickCommune(std::int32_t region)
{
    const QPointF label = Map().Communes()[std::size_t(region)].LabelPoint;
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, MapView()->ToView().map(label).toPoint());
}

// The asked commune's region, read from the question field as the learner reads it.
std::int32_t AskedRegion() { return Map().CommuneNamed(EditText("edQuestion").toStdString()); }

const std::vector<std::int32_t> &NeighboursOf(std::int32_t region)
{
    return Map().Neighbours(region);
}

QSet<QString> NamesOf(const std::vector<std::int32_t> &regions)
{
    QSet<QString> names;
    for (const std::int32_t region : regions)
        names.insert(RegionName(region));
    return names;
}

// A list as the results show it, read back as a set.
QSet<QString> Listed(const std::string &list)
{
    QSet<QString> names;
    for (const QString &name :
         QString::fromStdString(list).split(QStringLiteral(", "), Qt::SkipEmptyParts))
        names.insert(name);
    return names;
}

// A commune that is neither the one asked nor one of its neighbours.
std::int32_t NoNeighbourOf(std::int32_t region)
{
    const std::vector<std::int32_t> &neighbours = NeighboursOf(region);
    std::int32_t other = (region + 37) % std::int32_t(Map().Communes().size());
    while (other == region ||
           std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end())
        other = (other + 1) % std::int32_t(Map().Communes().size());
    return other;
}

std::vector<std::int32_t> Sorted(std::vector<std::int32_t> regions)
{
    std::sort(regions.begin(), regions.end());
    return regions;
}

// Whether a good part of the region, as drawn now, has the colour (its borders and the edges'
// smoothing cover the rest of a small one).
bool MostlyFilled(std::int32_t region, const QColor &colour)
{
    const QImage picture = MapView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TMapRegion &commune = Map().Communes()[std::size_t(region)];
    const QTransform toMap = MapView()->ToView().inverted();
    const QRect box = MapView()->ToView().mapRect(commune.Bounds).toAlignedRect() & picture.rect();
    int inside = 0;
    int filled = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!RegionContains(commune, toMap.map(QPointF(x + 0.5, y + 0.5))))
                continue;
            ++inside;
            filled += picture.pixel(x, y) == colour.rgb();
        }
    }
    return filled > inside / 4;
}

// What a screen reader hears of each commune in the map's list, and what the map says.
QStringList HeardOfTheMap()
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(MapView());
    QStringList heard = {list->text(QAccessible::Description)};
    for (int entry = 0; entry < list->childCount(); ++entry)
        heard << list->child(entry)->text(QAccessible::Description);
    return heard;
}

QString TooltipAt(std::int32_t region)
{
    QToolTip::hideText();
    const QPointF label = Map().Communes()[std::size_t(region)].LabelPoint;
    const QPoint point = MapView()->ToView().map(label).toPoint();
    QHelpEvent help(QEvent::ToolTip, point, MapView()->mapToGlobal(point));
    QApplication::sendEvent(MapView(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

const QAbstractItemModel *ResultsModel()
{
    ChooseMenu(fTarvo1, "mLearn", "mLearnResults");
    return MainControl<QWidget>("fResults")
        ->findChild<QTableView *>(QStringLiteral("tvResults"))
        ->model();
}

} // namespace

class TestNeighbourQuiz : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void asksOnTheMapAndNamesTheCommune();
    void playedByClicks_data();
    void playedByClicks();
    void playedByTheKeysAlone_data();
    void playedByTheKeysAlone();
    void resultsListAndMissedAreAskedAgain();
    void cantonPractiseAsksItsCommunesWithNeighboursOutside();

private:
    void Start();
    // A quiz of the one commune, as a repeat starts it.
    void AskOnly(const QString &commune);
    std::optional<TQuizFolder> folder;
    std::vector<TJudgedQuestion> judged;
};

void TestNeighbourQuiz::Start()
{
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    judged.clear();
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [this](const TJudgedQuestion &question) { judged.push_back(question); });
    ChooseMenu(fTarvo1, "mLearn", "mLearnNeighbourQuiz");
    QVERIFY(QTest::qWaitForWindowExposed(MapView()->window()));
}

void TestNeighbourQuiz::AskOnly(const QString &commune)
{
    fTarvo1->RepeatQuestions(NeighbourQuiz, {EntryNamed(commune)});
    Click(QuestionButton());
    QCOMPARE(EditText("edQuestion"), commune);
}

void TestNeighbourQuiz::cleanup()
{
    QToolTip::hideText();
    EndQuiz();
    folder.reset();
}

// The commune asked is filled in the selection's blue and named in the question field; nothing
// is chosen yet, and the map says no more than that.
void TestNeighbourQuiz::asksOnTheMapAndNamesTheCommune()
{
    Start();
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), Title);
    QVERIFY(MainControl<QAction>("mLearnMap")->isChecked());
    for (const char *hidden : {"cobCanton", "cobInhabitants", "cobWards", "btEmblem", "edAnswer"})
        QVERIFY2(!MainControl<QWidget>(hidden)->isVisible(), hidden);
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());
    Click(QuestionButton());
    const std::int32_t asked = AskedRegion();
    QVERIFY2(asked >= 0, qPrintable(EditText("edQuestion")));
    const TMapMarks &marks = MapView()->Marks();
    QCOMPARE(marks.Asked, asked);
    QVERIFY(marks.Picked.empty() && marks.Found.empty() && marks.Missed.empty());
    QCOMPARE(marks.Commune, -1);
    QCOMPARE(EditText("edEval"), QString());
    // No tooltip, status or screen reader's entry names a neighbour: the map says only what is
    // asked and, once chosen, what the learner chose.
    for (const std::int32_t neighbour : NeighboursOf(asked))
        QCOMPARE(TooltipAt(neighbour), QString());
    QStringList heard = HeardOfTheMap();
    QCOMPARE(heard.takeFirst(), QStringLiteral("Gefrot: déi blo Gemeng."));
    QCOMPARE(heard, QStringList(heard.size(), QString()));
    ClickCommune(NeighboursOf(asked).front());
    QCOMPARE(MapView()->window()->findChild<QLabel *>(QStringLiteral("laMapStatus"))->text(),
             QString());
    QCOMPARE(HeardOfTheMap().front(), QStringLiteral("Gefrot: déi blo Gemeng. Ausgewielt: %1.")
                                          .arg(RegionName(NeighboursOf(asked).front())));
    ClickCommune(NeighboursOf(asked).front());
    // A click on the commune asked chooses nothing: it is no neighbour of its own.
    ClickCommune(asked);
    QVERIFY(MapView()->Marks().Picked.empty());
}

void TestNeighbourQuiz::playedByClicks_data()
{
    QTest::addColumn<bool>("leaveOneOut");
    QTest::addColumn<bool>("addOther");
    QTest::addColumn<bool>("takeOtherBack");
    QTest::newRow("every neighbour") << false << false << false;
    QTest::newRow("one more, clicked twice") << false << true << true;
    QTest::newRow("one missing") << true << false << false;
    QTest::newRow("one more") << false << true << false;
    QTest::newRow("one missing, one more") << true << true << false;
}

// Each click toggles a commune; the answer is right only for the exact set, and the line, the
// marks and the record say what was missing and what was none.
void TestNeighbourQuiz::playedByClicks()
{
    QFETCH(bool, leaveOneOut);
    QFETCH(bool, addOther);
    QFETCH(bool, takeOtherBack);
    Start();
    AskOnly(QStringLiteral("Bech"));
    const std::int32_t asked = AskedRegion();
    const std::vector<std::int32_t> &neighbours = NeighboursOf(asked);
    QVERIFY(neighbours.size() > 2);
    const std::int32_t left = neighbours.front();
    const std::int32_t other = NoNeighbourOf(asked);
    std::vector<std::int32_t> chosen;
    for (const std::int32_t neighbour : neighbours) {
        if (!(leaveOneOut && neighbour == left)) {
            ClickCommune(neighbour);
            chosen.push_back(neighbour);
        }
    }
    if (addOther) {
        ClickCommune(other);
        chosen.push_back(other);
        QCOMPARE(MapView()->Marks().Picked, chosen);
        if (takeOtherBack) {
            ClickCommune(other);
            chosen.pop_back();
        }
    }
    QCOMPARE(MapView()->Marks().Picked, chosen);
    QCOMPARE(MapView()->Marks().Asked, asked);
    QVERIFY(MostlyFilled(asked, Asked));
    QVERIFY(MostlyFilled(chosen.front(), Picked));
    const bool extra = addOther && !takeOtherBack;
    const bool right = !leaveOneOut && !extra;
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok); // a quiz of one question
    Click(QuestionButton());
    QVERIFY(verdict->seen);

    QString line = right ? QStringLiteral("Dat ass richteg!") : QStringLiteral("Falsch!");
    if (leaveOneOut)
        line += QStringLiteral(" Et feelt: %1.").arg(RegionName(left));
    if (extra)
        line += QStringLiteral(" Keen Noper: %1.").arg(RegionName(other));
    QCOMPARE(EditText("edEval"), line);
    QCOMPARE(judged.back().Kind, NeighbourQuiz);
    QCOMPARE(judged.back().Correct, right);
    QCOMPARE(Listed(judged.back().Given), NamesOf(chosen));
    QCOMPARE(Listed(judged.back().Right), NamesOf(neighbours));
    QCOMPARE(ScoreColumn(), ExpectedScore(1, right ? 1 : 0));

    // The map marks every neighbour: found in the right colour, missed in the wrong one, and
    // outlines a choice that is none.
    const TMapMarks &marks = MapView()->Marks();
    QCOMPARE(marks.Asked, asked);
    QVERIFY(marks.Picked.empty());
    std::vector<std::int32_t> found = neighbours;
    if (leaveOneOut)
        found.erase(std::find(found.begin(), found.end(), left));
    QCOMPARE(Sorted(marks.Found), found);
    QCOMPARE(marks.Missed,
             leaveOneOut ? std::vector<std::int32_t>{left} : std::vector<std::int32_t>{});
    QCOMPARE(marks.WrongPicks,
             extra ? std::vector<std::int32_t>{other} : std::vector<std::int32_t>{});
    for (const std::int32_t neighbour : neighbours)
        QVERIFY(MostlyFilled(neighbour, neighbour == left && leaveOneOut ? Red : Lime));
    QVERIFY(MostlyFilled(asked, Asked));
    QCOMPARE(MapView()->accessibleDescription().startsWith(right ? QStringLiteral("Richteg. ")
                                                                 : QStringLiteral("Falsch. ")),
             true);

    // The results show both lists, the answer given as it was judged.
    const QAbstractItemModel *model = ResultsModel();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Bech"));
    QCOMPARE(model->index(0, 2).data().toString(), QString::fromStdString(judged.back().Given));
    QCOMPARE(model->index(0, 3).data().toString(), QString::fromStdString(judged.back().Right));
}

void TestNeighbourQuiz::playedByTheKeysAlone_data()
{
    QTest::addColumn<bool>("onTheMap");
    QTest::newRow("keys in the main window") << false;
    QTest::newRow("keys on the map") << true;
}

// The arrow keys move over the map, Space chooses and unchooses the commune reached, and Return
// answers; in the main window the keys stay with the question button.
void TestNeighbourQuiz::playedByTheKeysAlone()
{
    QFETCH(bool, onTheMap);
    Start();
    AskOnly(QStringLiteral("Bech"));
    QTRY_VERIFY(fTarvo1->isActiveWindow());
    QWidget *keys = QuestionButton();
    if (onTheMap) {
        MapView()->window()->activateWindow();
        MapView()->setFocus();
        QTRY_VERIFY(MapView()->hasFocus());
        keys = MapView();
    }
    QCOMPARE(QApplication::focusWidget(), keys);
    QTest::keyClick(keys, Qt::Key_Left); // the first key reaches the middle of the map
    const std::int32_t first = Map().NearestCommune(Map().Bounds().center());
    QVERIFY(first != AskedRegion());
    QCOMPARE(MapView()->Marks().Outlined, first);
    QVERIFY(MapView()->Marks().Picked.empty()); // reached, not chosen
    QTest::keyClick(keys, Qt::Key_Space);
    QCOMPARE(MapView()->Marks().Picked, std::vector<std::int32_t>{first});
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert")); // Space answered nothing
    QTest::keyClick(keys, Qt::Key_Down);
    const std::int32_t second = Map().NextCommune(first, TMapDirection::South);
    QCOMPARE(MapView()->Marks().Outlined, second);
    QTest::keyClick(keys, Qt::Key_Space);
    QCOMPARE(MapView()->Marks().Picked, (std::vector<std::int32_t>{first, second}));
    QVERIFY(MapView()->accessibleDescription().contains(RegionName(second)));
    QTest::keyClick(keys, Qt::Key_Space); // chosen no longer
    QCOMPARE(MapView()->Marks().Picked, std::vector<std::int32_t>{first});
    QCOMPARE(QApplication::focusWidget(), keys);

    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    QTest::keyClick(keys, Qt::Key_Return);
    QVERIFY(verdict->seen);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    QCOMPARE(judged.size(), std::size_t(1));
    QCOMPARE(judged.back().GivenSet, std::vector<std::string>{RegionName(first).toStdString()});
    QVERIFY(EditText("edEval").startsWith(QStringLiteral("Falsch! Et feelen: ")));
}

// A quiz of ten with every third question left unanswered: the results list each answer, and
// "Feeler widderhuelen" asks exactly the missed communes again.
void TestNeighbourQuiz::resultsListAndMissedAreAskedAgain()
{
    Start();
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("10"));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    QSet<QString> missed;
    for (int question = 0; question < 10; ++question) {
        Click(QuestionButton());
        const std::int32_t asked = AskedRegion();
        if (question % 3 == 0)
            missed.insert(RegionName(asked));
        else
            for (const std::int32_t neighbour : NeighboursOf(asked))
                ClickCommune(neighbour);
        Click(QuestionButton());
    }
    QVERIFY(verdict->seen);
    QCOMPARE(ScoreColumn(), ExpectedScore(10, 10 - int(missed.size())));
    const QAbstractItemModel *model = ResultsModel();
    QCOMPARE(model->rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        const bool wasMissed = missed.contains(model->index(row, 1).data().toString());
        QCOMPARE(model->index(row, 2).data().toString() == QStringLiteral("–"), wasMissed);
        QCOMPARE(model->index(row, 4).data().toString(),
                 wasMissed ? QStringLiteral("Falsch") : QStringLiteral("Richteg"));
    }

    ChooseMenu(fTarvo1, "mLearn", "mLearnRepeat");
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), Title);
    QCOMPARE(EditText("edQuestions"), QString::number(missed.size()));
    const auto secondVerdict = AnswerNextMessageBox(QMessageBox::Ok);
    QSet<QString> askedAgain;
    for (int question = 0; question < missed.size(); ++question) {
        Click(QuestionButton());
        askedAgain.insert(EditText("edQuestion"));
        QCOMPARE(MapView()->Marks().Asked, AskedRegion());
        Click(QuestionButton());
    }
    QCOMPARE(askedAgain, missed);
    QVERIFY(secondVerdict->seen);
}

// With a canton practised, only its communes are asked, but their neighbours are all of them,
// also those across the canton's border.
void TestNeighbourQuiz::cantonPractiseAsksItsCommunesWithNeighboursOutside()
{
    Start();
    const int canton = int(CantonList().indexOf(QStringLiteral("Réimech")));
    ChooseCanton(canton + 1);
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), Title + QStringLiteral(" – Kanton Réimech"));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    const int communes = EditText("edQuestions").toInt();
    QCOMPARE(communes, 7); // the canton's communes cap the count
    bool outsideNeighbour = false;
    for (int question = 0; question < communes; ++question) {
        if (question > 0)
            Click(QuestionButton());
        const std::int32_t asked = AskedRegion();
        QCOMPARE(QString::fromStdString(Map().Communes()[std::size_t(asked)].Canton),
                 QStringLiteral("Réimech"));
        QCOMPARE(MapView()->FramedCanton(), Map().CantonNamed("Réimech"));
        // Back to the whole country, where the neighbours outside the canton are in view.
        QTest::keyClick(MapView(), Qt::Key_0);
        for (const std::int32_t neighbour : NeighboursOf(asked)) {
            outsideNeighbour |= Map().Communes()[std::size_t(neighbour)].Canton != "Réimech";
            ClickCommune(neighbour);
        }
        Click(QuestionButton());
        QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
    }
    QVERIFY(verdict->seen);
    QVERIFY(outsideNeighbour);
}

QTEST_MAIN(TestNeighbourQuiz)
#include "tst_neighbourquiz.moc"
