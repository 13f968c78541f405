// Window tests of the map: opening it, the marks after answers of every kind, tooltips, and
// whole map quizzes played by clicks and by arrow keys.
#include "mapaccessible.h"
#include "mapnames.h"
#include "maptexts.h"
#include "mapview.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <optional>

namespace {

// CountPixels compares exact colour values, so these two must match both the fill the map paints
// for a mark and the background of the field edEval. A slightly different shade in either place
// makes the tests fail.
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

// The lookup runs again at each call instead of being kept, because the map window does not exist
// until it is first asked for and each quiz has its own. Before that the result is null, which
// some tests check directly.
QWidget *MapWindow() { return fTarvo1->findChild<QWidget *>(QStringLiteral("fMap")); }
// Null as long as the map window has not been made. The helpers below that go through it need the
// map opened first, by OpenMap or by starting the map quiz.
TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
QAction *Command(const char *name) { return MainControl<QAction>(name); }
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }
// The verdict's colour is read from the field's palette and not from pixels, so it can also tell
// which answer colour to expect on the map when a test leaves open whether the answer was right.
QColor FeedbackColour()
{
    return MainControl<QLineEdit>("edEval")->palette().color(QPalette::Base);
}

const TCommuneMap &Map() { return MapView()->Map(); }
// The tests take a negative result as "not on the map" and check for it where the name comes from
// the quiz. Otherwise the number is an index into Map().Communes().
std::int32_t CommuneNamed(const QString &name) { return Map().CommuneNamed(name.toStdString()); }
// The argument has to be a real index. The -1 that marks use for "none" would turn into a huge
// number in the cast.
QString CommuneName(std::int32_t commune)
{
    return QString::fromStdString(Map().Communes()[static_cast<std::size_t>(commune)].Name);
}

// Where a commune's label point lies on the map widget.
QPoint PointOf(std::int32_t commune)
{
    // The label point is in map coordinates, and ToView depends on the widget's present size. A
    // point worked out before a resize is therefore wrong after it.
    const QPointF label = Map().Communes()[static_cast<std::size_t>(commune)].LabelPoint;
    return MapView()->ToView().map(label).toPoint();
}

// The click goes straight to the map widget at the commune's label point, so it does not matter
// which window is active or on top.
void ClickCommune(std::int32_t commune)
{
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(commune));
}

// How many pixels of the drawn map have the colour, in all or inside one region's outline;
// with no colour, how many lie inside the region.
int CountPixels(const std::optional<QColor> &colour, const TMapRegion *region = nullptr)
{
    // grab() renders the widget anew, so the count shows the present state even if no paint event
    // has come yet. In Format_RGB32 each pixel reads as opaque, which makes it comparable with the
    // value of QColor::rgb().
    const QImage picture = MapView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Outlines are kept in map coordinates, so each pixel is taken back there for the test, not
    // the outline forward to the view.
    const QTransform toMap = MapView()->ToView().inverted();
    // The region's bounds limit the scan to the pixels that can matter. Cutting them with the
    // picture's rectangle keeps pixel() from being called outside the image.
    const QRect area =
        region ? MapView()->ToView().mapRect(region->Bounds).toAlignedRect() & picture.rect()
               : picture.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The cheap colour test comes first, so the outline test runs just for pixels that
            // passed it. Adding 0.5 tests the pixel's centre: pixel (10, 20) is judged at (10.5,
            // 20.5).
            if ((!colour || picture.pixel(x, y) == colour->rgb()) &&
                (!region || RegionContains(*region, toMap.map(QPointF(x + 0.5, y + 0.5)))))
                ++count;
        }
    }
    return count;
}

// The region is filled in the colour (its borders, its name and the edges' smoothing cover a
// good part of a small one, the more so with the card under the map), and no pixel of the map
// has the other mark colour.
void VerifyFilled(const TMapRegion &region, const QColor &colour)
{
    // Smoothed edge pixels are blends and do not equal the colour exactly, so they are missing
    // from this count. That is why the check asks for more than a fifth: with 500 pixels inside,
    // 101 filled ones pass and 100 do not.
    const int filled = CountPixels(colour, &region);
    const int inside = CountPixels(std::nullopt, &region);
    QVERIFY2(filled > inside / 5, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                 .arg(QString::fromStdString(region.Name))
                                                 .arg(filled)
                                                 .arg(inside)));
    // No region is passed here, so the whole picture is searched: a mark of the wrong colour on
    // any other commune or canton fails as well.
    QCOMPARE(CountPixels(colour == Lime ? Red : Lime), 0);
}

// Both the stored marks and the painted pixels are checked, so a mark that is gone from the data
// but still drawn is found too. Outlined is not looked at, because the map quiz calls this while a
// selection stands.
void VerifyNoMark()
{
    const TMapMarks &marks = MapView()->Marks();
    QCOMPARE(marks.Commune, -1);
    QCOMPARE(marks.Canton, -1);
    QCOMPARE(marks.StressedCanton, -1);
    QCOMPARE(CountPixels(Lime), 0);
    QCOMPARE(CountPixels(Red), 0);
}

// Sends the tooltip event that resting the pointer on the commune sends; the tooltip's text,
// empty when none shows.
QString TooltipAt(std::int32_t commune)
{
    QToolTip::hideText();
    const QPoint point = PointOf(commune);
    QHelpEvent help(QEvent::ToolTip, point, MapView()->mapToGlobal(point));
    // sendEvent delivers the event before it returns, so the tooltip can be read in the next
    // statement, without the delay a resting pointer has.
    QApplication::sendEvent(MapView(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Qt keeps and owns the interface it returns, so nobody here deletes it.
QAccessibleInterface *MapAccessible() { return QAccessible::queryAccessibleInterface(MapView()); }

// The screen reader's entry for the commune in the map's list.
QAccessibleInterface *EntryOf(std::int32_t commune)
{
    // The entries are found by name because their order is alphabetical and differs from the map's
    // own, so a commune's index is not its entry's. Callers use the result without a null check,
    // so the commune must be in the list.
    QAccessibleInterface *list = MapAccessible();
    for (int entry = 0; entry < list->childCount(); ++entry)
        if (list->child(entry)->text(QAccessible::Name) == CommuneName(commune))
            return list->child(entry);
    return nullptr;
}

// One string per entry, in the list's order, with empty ones kept. A comparison with 100 empty
// strings therefore shows at once that no entry tells anything.
QStringList EntryDescriptions()
{
    QStringList descriptions;
    QAccessibleInterface *list = MapAccessible();
    for (int entry = 0; entry < list->childCount(); ++entry)
        descriptions << list->child(entry)->text(QAccessible::Description);
    return descriptions;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calling cleanup() after each one
// and after each data row. A test therefore begins with no quiz running and calls Start itself. A
// slot whose name ends in _data fills the table for the test of the same name.
class TestMap : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test and so before any main window exists. German number format
    // groups thousands by a point, and the expected commune facts are built with "." accordingly.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup();

    void mapWindowIsMadeOnlyWhenAskedFor();
    void mapKeepsTheCountrysProportions();
    void largeMapShowsItsMarks();
    void markedNameHidesTheCantonNamesItWouldMeet();
    void cantonQuizMarksOnlyAfterTheAnswer_data();
    void cantonQuizMarksOnlyAfterTheAnswer();
    void coatOfArmsAnswerMarksTheCanton();
    void mapOpenedAfterAnAnswerShowsItsMark();
    void tooltipsOnlyWhileNoQuestionWaits();
    void mapQuizStartsLikeTheDesignsQuizzes();
    void wholeMapQuizPlayedByClicks();
    void clickOutsideTheCountryClearsTheSelection();
    void arrowKeysMoveTheSelection();
    void closingTheMapDuringAQuestionChangesNothing();
    void escapeClosesTheMap();
    void smallestMapKeepsCantonNamesApart();
    void mapQuizQuestionBringsTheMapBack();
    void mainWindowKeysChooseAndAnswerOnTheMap_data();
    void mainWindowKeysChooseAndAnswerOnTheMap();
    void mainWindowArrowsStayWithTheControlsOutsideMapQuestions();
    void menuBarKeepsItsArrowsDuringAMapQuestion();
    void mapCommandKeepsTheMapDuringAMapQuiz();
    void mapQuizAsksOnlyCommunesOnTheMap();
    void screenReaderMeetsAListOfTheCommunes();
    void screenReaderFollowsTheMapQuizSelection();
    void screenReaderHearsTheVerdictOnTheMap_data();
    void screenReaderHearsTheVerdictOnTheMap();
    void keyboardReachesTheFactsBetweenQuestions();

private:
    void Start(const QByteArray &data);
    void OpenMap();
    // The folder the running quiz was started in. Being optional, it can be replaced by a fresh
    // one for each start and given up in cleanup().
    std::optional<TQuizFolder> folder;
};

// emplace() destroys the folder held before, so a test that starts a second quiz must call
// EndQuiz() first, or the old folder goes while its quiz still runs.
void TestMap::Start(const QByteArray &data)
{
    folder.emplace();
    StartQuizIn(*folder, data);
}

// The menu command is a switch: chosen while the map is open, it closes it. Call this with the map
// closed. Waiting for exposure matters because the tests go on to read sizes, send clicks and grab
// pictures.
void TestMap::OpenMap()
{
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(MapWindow());
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
}

// Qt Test also calls this after a failed test, so the next one does not inherit its quiz. The
// order counts: the quiz has to end before the folder it was started in is destroyed.
void TestMap::cleanup()
{
    QToolTip::hideText();
    EndQuiz();
    folder.reset();
}

void TestMap::mapWindowIsMadeOnlyWhenAskedFor()
{
    Start(ShippedData());
    QVERIFY(!MapWindow());
    QVERIFY(Command("mLearnMap")->isCheckable());
    QVERIFY(!Command("mLearnMap")->isChecked());

    OpenMap();
    QWidget *window = MapWindow();
    // The map is found as a descendant of the main window in the object tree and still has to be a
    // window of its own, not a panel inside the main one.
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Kaart vu Lëtzebuerg"));
    QCOMPARE(window->size(), QSize(420, 600));
    // frameGeometry includes the title bar and borders, so the whole window has to fit the free
    // part of the screen, not just its contents.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QVERIFY(Command("mLearnMap")->isChecked());
    QCOMPARE(MapView()->accessibleName(), QStringLiteral("Kaart vu Lëtzebuerg"));
    QCOMPARE(MapView()->accessibleDescription(), QString());
    auto *credit = window->findChild<QLabel *>(QStringLiteral("laCredit"));
    QCOMPARE(credit->textFormat(), Qt::PlainText);
    QVERIFY(credit->text().startsWith(QStringLiteral(
        "Kaart: Administration du cadastre et de la topographie (ACT), Lëtzebuerg")));
    // The quiz keeps the keyboard.
    QTRY_VERIFY(fTarvo1->isActiveWindow());

    // Closing hides the window and does not delete it: the same pointer is used right after, and
    // opening the map again must give that very window. The menu's check mark has to follow,
    // whether the window was closed directly or by the command.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!Command("mLearnMap")->isChecked());
    OpenMap();
    QCOMPARE(MapWindow(), window);
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(!window->isVisible());
    QVERIFY(!Command("mLearnMap")->isChecked());
}

void TestMap::mapKeepsTheCountrysProportions()
{
    Start(ShippedData());
    OpenMap();
    // The sizes differ widely in shape, so the scale has to follow the tighter of width and height
    // and leave the rest as empty space. QTRY_COMPARE waits because a window system may carry out
    // a resize later.
    for (const QSize size : {QSize(420, 600), QSize(900, 400), QSize(300, 900)}) {
        MapWindow()->resize(size);
        QTRY_COMPARE(MapWindow()->size(), size);
        const QTransform toView = MapView()->ToView();
        QCOMPARE(toView.m11(), -toView.m22()); // one scale, north up
        // mapRect gives an upright rectangle even though the transform flips the y axis, so it can
        // be compared with the widget's own rectangle.
        const QRectF drawn = toView.mapRect(Map().Bounds());
        QVERIFY(QRectF(MapView()->rect()).contains(drawn));
        // Less than one pixel off centre is allowed in each direction, as the halves of an odd
        // width or height are not whole pixels.
        QVERIFY(qAbs(drawn.center().x() - MapView()->width() / 2.0) < 1);
        QVERIFY(qAbs(drawn.center().y() - MapView()->height() / 2.0) < 1);
    }
}

void TestMap::cantonQuizMarksOnlyAfterTheAnswer_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

void TestMap::cantonQuizMarksOnlyAfterTheAnswer()
{
    QFETCH(bool, right);
    Start(ShippedData());
    OpenMap();
    Click(QuestionButton());
    VerifyNoMark();
    QCOMPARE(MapView()->accessibleDescription(), QString());

    // The asked commune's name leads to its map region, and that region's canton to the position
    // in CantonList(), which is also the position in the combo box. The right answer is thus found
    // without asking the quiz for it.
    const std::int32_t asked = CommuneNamed(EditText("edQuestion"));
    const TMapRegion &commune = Map().Communes()[static_cast<std::size_t>(asked)];
    const int canton = int(CantonList().indexOf(QString::fromStdString(commune.Canton)));
    // The wrong choice is the next of the twelve cantons, wrapping round: position 4 gives 5, and
    // 11 gives 0. It can never be the right one by chance.
    ChooseComboItem(MainControl<QComboBox>("cobCanton"), right ? canton : (canton + 1) % 12);
    // The same button asks and answers, so this second click judges the choice.
    Click(QuestionButton());
    QCOMPARE(FeedbackColour(), right ? Lime : Red);
    const TMapMarks &marks = MapView()->Marks();
    QCOMPARE(marks.Commune, asked);
    QCOMPARE(marks.Right, right);
    // The stressed canton is the one the asked commune lies in, also after a wrong answer. The
    // canton the learner picked is not marked.
    QCOMPARE(marks.StressedCanton, Map().CantonNamed(commune.Canton));
    QCOMPARE(marks.Outlined, -1);
    VerifyFilled(commune, right ? Lime : Red);
    QCOMPARE(MapView()->accessibleDescription(),
             QString::fromStdString(MarkDescription(commune.Name, commune.Canton)));

    // The next question takes the mark away, and so does a quiz command.
    Click(QuestionButton());
    VerifyNoMark();
    Click(QuestionButton());
    // This shows that a mark is there before the quiz command is chosen. Without it, the last
    // VerifyNoMark would also pass if the answer had marked nothing.
    QVERIFY(MapView()->Marks().Commune >= 0);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
    VerifyNoMark();
}

// Beyond a few million pixels the map keeps no pictures and is drawn afresh at every paint,
// the marks' fills under the borders as in the pictures.
void TestMap::largeMapShowsItsMarks()
{
    Start(ShippedData());
    OpenMap();
    // 2400 by 2000 is 4.8 million pixels for the window, meant to be past the size up to which
    // pictures are kept.
    MapWindow()->resize(2400, 2000);
    QTRY_COMPARE(MapWindow()->size(), QSize(2400, 2000));
    Click(QuestionButton());
    const std::int32_t asked = CommuneNamed(EditText("edQuestion"));
    const TMapRegion &commune = Map().Communes()[static_cast<std::size_t>(asked)];
    // Another canton than the commune's: the list's first one is right for one question in 12.
    const int canton = int(CantonList().indexOf(QString::fromStdString(commune.Canton)));
    ChooseComboItem(MainControl<QComboBox>("cobCanton"), (canton + 1) % 12);
    Click(QuestionButton());
    // A safeguard for the checks below: they look for red, which depends on the choice really
    // having been judged wrong.
    QCOMPARE(FeedbackColour(), Red);
    VerifyFilled(commune, Red);
    // The borders inside the commune's canton are drawn over the fill.
    QVERIFY(CountPixels(Red, &commune) < CountPixels(std::nullopt, &commune));
}

// On a map too small for a free place near the commune, the canton names under its name are
// left out while the mark shows, and come back with the next question.
void TestMap::markedNameHidesTheCantonNamesItWouldMeet()
{
    // A map view on its own, without quiz or window around it, can be made as small as the test
    // needs and be given its marks directly.
    TMapView view;
    view.resize(230, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const TCommuneMap &map = view.Map();
    const QFontMetricsF cantonMetrics(MapNameFont(CantonNamePixels));
    std::vector<QRectF> cantonBoxes;
    for (const TMapRegion &canton : map.Cantons()) {
        const QString name = QString::fromStdString(canton.Name);
        // One box per canton in the order of map.Cantons(), so that a canton's index also finds
        // its box. PlaceMarkedName and the pixel count below both rely on that.
        cantonBoxes.push_back(
            NameBox(cantonMetrics, name,
                    CantonNameOrigin(cantonMetrics, name, view.ToView().map(canton.LabelPoint))));
    }
    TMapMarks marks;
    marks.Commune = map.CommuneNamed("Stengefort");
    const TMapRegion &commune = map.Communes()[static_cast<std::size_t>(marks.Commune)];
    // The place is computed with the view's present size and transform, so the view must not be
    // resized between here and the last count. The function passed in takes view points, hence the
    // way back through the inverted transform.
    const TMarkedNamePlace place =
        PlaceMarkedName(QFontMetricsF(MapNameFont(MarkedNamePixels)), QStringLiteral("Stengefort"),
                        view.ToView().map(commune.LabelPoint), cantonBoxes,
                        QRectF(view.rect()).adjusted(MapMargin, MapMargin, -MapMargin, -MapMargin),
                        [&](QPointF point) {
                            return RegionContains(commune, view.ToView().inverted().map(point));
                        });
    // With an empty list the three loops below would pass without checking a single canton.
    QVERIFY(!place.HiddenCantons.empty());
    // Pixels of a canton name's letters, outside the marked name's place.
    const auto letters = [&](std::int32_t canton) {
        // The picture is taken afresh at each call, so the same function serves before, during and
        // after the mark.
        const QImage picture = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box = cantonBoxes[static_cast<std::size_t>(canton)].toAlignedRect();
        // Two pixels are added on each side so that the marked name's own letters and their rim
        // are not counted as the canton's.
        const QRectF marked = place.Box.adjusted(-2, -2, 2, 2);
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += !marked.contains(QPointF(x + 0.5, y + 0.5)) &&
                         picture.pixel(x, y) == qRgb(20, 20, 20);
        return count;
    };
    // The names have to be seen first, or finding no pixels of them under the mark would prove
    // nothing. The third round shows that they come back when the marks are cleared.
    for (const std::int32_t canton : place.HiddenCantons)
        QVERIFY(letters(canton) > 0);
    view.SetMarks(marks);
    for (const std::int32_t canton : place.HiddenCantons)
        QCOMPARE(letters(canton), 0);
    view.SetMarks(TMapMarks());
    for (const std::int32_t canton : place.HiddenCantons)
        QVERIFY(letters(canton) > 0);
}

void TestMap::coatOfArmsAnswerMarksTheCanton()
{
    Start(ShippedData());
    OpenMap();
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(QuestionButton());
    VerifyNoMark();
    const QString asked = EditText("edQuestion");
    Click(QuestionButton()); // no coat of arms picked: wrong
    QCOMPARE(EditText("edEval"), QStringLiteral("Falsch! "));
    // In this quiz the question text is a canton's name, so it is looked up among the cantons. The
    // mark covers the whole canton and the commune stays -1.
    const std::int32_t canton = Map().CantonNamed(asked.toStdString());
    QCOMPARE(MapView()->Marks().Canton, canton);
    QCOMPARE(MapView()->Marks().Commune, -1);
    VerifyFilled(Map().Cantons()[static_cast<std::size_t>(canton)], Red);
    QCOMPARE(MapView()->accessibleDescription(),
             QStringLiteral("Markéiert: Kanton %1.").arg(asked));
}

void TestMap::mapOpenedAfterAnAnswerShowsItsMark()
{
    Start(ShippedData());
    Click(QuestionButton());
    const QString asked = EditText("edQuestion");
    Click(QuestionButton());
    QVERIFY(!MapWindow()); // nothing of the map is made before it is shown
    OpenMap();
    QCOMPARE(MapView()->Marks().Commune, CommuneNamed(asked));
    // No canton was chosen, so the combo box still has its first entry, which is right now and
    // then. Taking the colour from the verdict field lets the check hold in both cases.
    VerifyFilled(Map().Communes()[static_cast<std::size_t>(CommuneNamed(asked))], FeedbackColour());
}

void TestMap::tooltipsOnlyWhileNoQuestionWaits()
{
    Start(ShippedData());
    OpenMap();
    const std::int32_t commune = CommuneNamed(QStringLiteral("Esch-Sauer"));
    // These are the quiz's own records, apart from the map's regions. The search result is used
    // directly, so the shipped data must have this commune under exactly this name.
    const auto &communes = fTarvo1->Communes();
    const auto township =
        *std::find_if(communes.begin(), communes.end(),
                      [](const TTownship &record) { return record.Name == "Esch-Sauer"; });
    const QString facts = QString::fromStdString(CommuneFacts(township, "."));
    QVERIFY(facts.startsWith(QStringLiteral("Esch-Sauer\nKanton Wolz\nWahlbezierk Norden\n")));
    // The map shows the facts as rich text, so the expected plain text goes through the same
    // conversion before the two are compared.
    QCOMPARE(TooltipAt(commune), Qt::convertFromPlainText(facts));

    Click(QuestionButton());
    // The facts name the canton, which is just what a canton question asks, so the tooltip has to
    // stay away until the answer is given.
    QCOMPARE(TooltipAt(commune), QString());
    Click(QuestionButton());
    QCOMPARE(TooltipAt(commune), Qt::convertFromPlainText(facts));

    // The map quiz too shows none while its question waits.
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    QCOMPARE(TooltipAt(commune), Qt::convertFromPlainText(facts));
    Click(QuestionButton());
    QCOMPARE(TooltipAt(commune), QString());
}

void TestMap::mapQuizStartsLikeTheDesignsQuizzes()
{
    Start(ShippedData());
    Click(QuestionButton()); // a canton question left waiting is dropped
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    QVERIFY(MapWindow() && MapWindow()->isVisible());
    QVERIFY(Command("mLearnMap")->isChecked());
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), QStringLiteral("Rode wou d'Gemenge leien."));
    // These controls belong to the other quizzes. The name is passed as the message, so a failure
    // tells which one was still visible.
    for (const char *hidden : {"cobCanton", "cobInhabitants", "cobWards", "btEmblem", "imEmblem"})
        QVERIFY2(!MainControl<QWidget>(hidden)->isVisible(), hidden);
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro"));
    QCOMPARE(EditText("edQuestion"), QString());
    QCOMPARE(EditText("edEval"), QString());
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());
    QCOMPARE(ScoreColumn(), QStringList(4, QString()));
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    QVERIFY(QuestionButton()->isEnabled());
    // The map quiz opens the map but leaves the keyboard in the main window, on the button that
    // asks the first question.
    QCOMPARE(QApplication::focusWidget(), QuestionButton());

    // The count field follows kinds 1 to 3: its minimum, and the cut to what can be asked.
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("999"));
    // Asking reads the count: the 999 typed is more than the 100 communes that can be asked, so
    // the field and the caption both have to show 100.
    Click(QuestionButton());
    QCOMPARE(EditText("edQuestions"), QStringLiteral("100"));
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro 1/100."));
    QVERIFY(CommuneNamed(EditText("edQuestion")) >= 0);
}

void TestMap::wholeMapQuizPlayedByClicks()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
    // The count must equal the length of the answers string below, as the loop expects the quiz to
    // end with its last letter.
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("10"));
    std::vector<TJudgedQuestion> judged;
    // Each judged answer is collected, so the loop can compare the newest one, judged.back(), with
    // what it clicked. Afterwards the list tells which communes were missed.
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [&judged](const TJudgedQuestion &question) { judged.push_back(question); });
    // This has to be set up before the loop, because the verdict box opens and is answered within
    // the click that gives the tenth answer. The returned object records whether it was seen and
    // its text.
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    // R a click on the commune asked, W on another one (after one on the right one),
    // N no click at all.
    const QString answers = QStringLiteral("RWRRNRWRRR");
    const std::string separator = ".";
    int right = 0;
    // Each round asks, selects as the letter says, answers, and then checks every place that shows
    // the result: the text field, the signal, the map's marks and description, and the score.
    for (int question = 0; question < answers.size(); ++question) {
        const QChar answer = answers[question];
        Click(QuestionButton());
        const QString askedName = EditText("edQuestion");
        const std::int32_t asked = CommuneNamed(askedName);
        QVERIFY2(asked >= 0, qPrintable(askedName));
        QCOMPARE(MapView()->Marks().Outlined, -1); // every question starts with no selection
        // With 100 communes on the map this is a valid index and can never be the asked one: 20
        // gives 57, and 80 gives 17.
        const std::int32_t other = (asked + 37) % 100;
        if (answer == QLatin1Char('W'))
            ClickCommune(asked); // moved away by the next click
        if (answer != QLatin1Char('N')) {
            const std::int32_t clicked = answer == QLatin1Char('R') ? asked : other;
            ClickCommune(clicked);
            QCOMPARE(MapView()->Marks().Outlined, clicked);
            QCOMPARE(MapView()->accessibleDescription(),
                     QStringLiteral("Ausgewielt: %1.").arg(CommuneName(clicked)));
        }
        VerifyNoMark(); // a selection is no mark, and the map tells nothing before the answer
        Click(QuestionButton());

        // Entry is an index into the quiz's own records, while asked and other are indexes into
        // the map's communes. The two must not be mixed; names are what links the lists.
        const TTownship &township =
            fTarvo1->Communes()[static_cast<std::size_t>(judged.back().Entry)];
        const bool answerRight = answer == QLatin1Char('R');
        right += answerRight;
        // Empty both for a right answer and for none at all. With N, the empty name makes
        // WrongMapAnswer give the text for a question answered without a choice.
        const QString clickedName = answer == QLatin1Char('W') ? CommuneName(other) : QString();
        QCOMPARE(EditText("edEval"),
                 answerRight ? QStringLiteral("Dat ass richteg!")
                             : QString::fromStdString(WrongMapAnswer(clickedName.toStdString(),
                                                                     TChosenBy::Click, township)));
        QCOMPARE(FeedbackColour(), answerRight ? Lime : Red);
        if (!answerRight) // a line longer than the field shows its start
            QCOMPARE(MainControl<QLineEdit>("edEval")->cursorPosition(), 0);
        QCOMPARE(judged.size(), std::size_t(question + 1));
        QCOMPARE(judged.back().Kind, MapQuiz);
        QCOMPARE(QString::fromStdString(judged.back().Question), askedName);
        QCOMPARE(QString::fromStdString(judged.back().Given),
                 answerRight ? askedName : clickedName);
        QCOMPARE(QString::fromStdString(judged.back().Right), askedName);
        QCOMPARE(judged.back().Correct, answerRight);
        const TMapMarks &marks = MapView()->Marks();
        QCOMPARE(marks.Commune, asked);
        QCOMPARE(marks.Right, answerRight);
        // The outline stays after the answer only for W, where it shows the wrong choice beside
        // the mark. After a right answer the selection is gone, as the mark covers the same
        // commune.
        QCOMPARE(marks.Outlined, answer == QLatin1Char('W') ? other : -1);
        // Counting pixels goes through the picture several times, so it is done for two questions
        // only. The first two letters, R and W, cover both colours.
        if (question < 2)
            VerifyFilled(Map().Communes()[static_cast<std::size_t>(asked)],
                         answerRight ? Lime : Red);
        // The map says the verdict too, for a learner whose focus is on it.
        QCOMPARE(MapView()->accessibleDescription(),
                 QString::fromStdString(MapVerdictDescription(
                     answerRight, township.Name, township.Canton, judged.back().Given)));
        QCOMPARE(ScoreColumn(), ExpectedScore(question + 1, right));
        // The verdict box has to come with the tenth answer and not before: seen is false for
        // questions 0 to 8 and true for 9.
        QCOMPARE(verdict->seen, question == answers.size() - 1);
    }
    QCOMPARE(verdict->text,
             QString::fromStdString(VerdictMessage(ScorePercentage(right, 10), MapQuiz)));
    QVERIFY(verdict->text.startsWith(QStringLiteral("Net schlecht"))); // 7 of 10
    // The quiz is over: nothing more can be asked, and the count can be edited again for the next
    // one.
    QVERIFY(!QuestionButton()->isEnabled());
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());

    // Practising the three missed communes is a map quiz again, and brings the map back.
    QSet<QString> missed;
    for (const TJudgedQuestion &question : judged)
        if (!question.Correct)
            missed.insert(QString::fromStdString(question.Question));
    // The map is closed first, so that finding it visible afterwards shows that the practice
    // command opened it.
    MapWindow()->close();
    ChooseMenu(fTarvo1, "mLearn", "mLearnRepeat");
    QVERIFY(MapWindow()->isVisible());
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), QStringLiteral("Rode wou d'Gemenge leien."));
    Click(QuestionButton());
    // The order of the repeated questions is left open; the check asks just that the question is
    // one of the missed communes.
    QVERIFY(missed.contains(EditText("edQuestion")));
    ClickCommune(CommuneNamed(EditText("edQuestion")));
    Click(QuestionButton());
    QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
}

void TestMap::clickOutsideTheCountryClearsTheSelection()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    Click(QuestionButton());
    const std::int32_t asked = CommuneNamed(EditText("edQuestion"));
    ClickCommune(asked);
    QCOMPARE(MapView()->Marks().Outlined, asked);
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, QPoint(2, 2)); // a corner: no commune
    QCOMPARE(MapView()->Marks().Outlined, -1);
    QCOMPARE(MapView()->accessibleDescription(), QString());
    Click(QuestionButton());
    // With nothing selected, the asked commune's name follows directly after "Falsch! ". No other
    // commune is named before it, as one chosen by the keys would be.
    QVERIFY(EditText("edEval").startsWith(QStringLiteral("Falsch! ") + EditText("edQuestion")));
}

void TestMap::arrowKeysMoveTheSelection()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    // A widget gets the keyboard focus only in the active window, so the window is activated and
    // waited for as well.
    MapWindow()->activateWindow();
    MapView()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
    QTest::keyClick(MapView(), Qt::Key_Right); // no question waits: nothing to choose
    QCOMPARE(MapView()->Marks().Outlined, -1);

    Click(QuestionButton());
    MapWindow()->activateWindow();
    MapView()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
    QTRY_VERIFY(MapView()->hasFocus());
    QTest::keyClick(MapView(), Qt::Key_Left); // the first key selects the middle of the map
    // The expected commune is taken from the map itself and not by name. The first key's direction
    // does not count: Left is pressed, and the middle is selected, not its western neighbour.
    const std::int32_t middle = Map().NearestCommune(Map().Bounds().center());
    QCOMPARE(MapView()->Marks().Outlined, middle);
    const std::pair<Qt::Key, TMapDirection> steps[] = {{Qt::Key_Up, TMapDirection::North},
                                                       {Qt::Key_Right, TMapDirection::East},
                                                       {Qt::Key_Down, TMapDirection::South},
                                                       {Qt::Key_Down, TMapDirection::South},
                                                       {Qt::Key_Left, TMapDirection::West}};
    std::int32_t expected = middle;
    // The expected commune moves along with the real selection, each step starting from the one
    // before. The check for a negative value makes sure that every step has a neighbour, or an
    // unmoved selection would be compared with -1.
    for (const auto &[key, direction] : steps) {
        expected = Map().NextCommune(expected, direction);
        QVERIFY(expected >= 0);
        QTest::keyClick(MapView(), key);
        QCOMPARE(MapView()->Marks().Outlined, expected);
    }
    // At the edge of the country the selection stays.
    std::int32_t northernmost = expected;
    // NextCommune returns a negative number when nothing lies further that way, which ends the
    // walk and leaves the last valid commune in northernmost.
    for (std::int32_t next; (next = Map().NextCommune(northernmost, TMapDirection::North)) >= 0;)
        northernmost = next;
    // Forty presses are meant to be more than the steps to the northern edge; the surplus ones
    // must leave the selection where it is.
    for (int press = 0; press < 40; ++press)
        QTest::keyClick(MapView(), Qt::Key_Up);
    QCOMPARE(MapView()->Marks().Outlined, northernmost);

    QTest::keyClick(MapView(), Qt::Key_Return); // answers, as the question button does
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    // The question is not known beforehand and may happen to be the northernmost commune. The
    // checks therefore compare the verdict with what should come out, and look at the wrong
    // answer's text only when it was wrong.
    const bool right = CommuneName(northernmost) == EditText("edQuestion");
    QCOMPARE(EditText("edEval") == QStringLiteral("Dat ass richteg!"), right);
    QVERIFY(right || EditText("edEval").contains(CommuneName(northernmost)));
    // Chosen by the keys, not clicked.
    QVERIFY2(right || EditText("edEval").startsWith(QStringLiteral("Falsch! Dir hutt %1 gewielt. ")
                                                        .arg(CommuneName(northernmost))),
             qPrintable(EditText("edEval")));
}

void TestMap::closingTheMapDuringAQuestionChangesNothing()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    Click(QuestionButton());
    ClickCommune(CommuneNamed(EditText("edQuestion")));
    MapWindow()->close();
    QVERIFY(!Command("mLearnMap")->isChecked());
    // The button still offers the answer, so the question waits on although its map is closed. The
    // selection made before must count too, as the next click is judged right.
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
    Click(QuestionButton());
    QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
    OpenMap(); // and shows the answer's mark
    QCOMPARE(MapView()->Marks().Commune, CommuneNamed(EditText("edQuestion")));
    QCOMPARE(MapView()->Marks().Right, true);
}

void TestMap::escapeClosesTheMap()
{
    Start(ShippedData());
    OpenMap();
    MapWindow()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), MapWindow());
    // The key goes to the widget that has the focus, which lies in the map window only after that
    // has become active. That is why the activation is waited for.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!MapWindow()->isVisible());
    QVERIFY(!Command("mLearnMap")->isChecked());
}

void TestMap::mapQuizQuestionBringsTheMapBack()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    for (int question = 0; question < 2; ++question) {
        MapWindow()->close(); // before the first question, then after an answer
        QVERIFY(!MapWindow()->isVisible());
        Click(QuestionButton());
        QVERIFY(MapWindow()->isVisible());
        QVERIFY(Command("mLearnMap")->isChecked());
        QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
        // The commune can be clicked because asking brought the window back and it was waited for;
        // the right verdict shows that the reopened map still reports selections.
        ClickCommune(CommuneNamed(EditText("edQuestion")));
        Click(QuestionButton());
        QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
    }
}

void TestMap::mainWindowKeysChooseAndAnswerOnTheMap_data()
{
    // Each row gives the object name of the control on which Return is pressed for the answer.
    // Both have to answer the waiting question.
    QTest::addColumn<QString>("returnOn");
    QTest::newRow("Return on the question button") << QStringLiteral("btQuestion");
    QTest::newRow("Return on the count field") << QStringLiteral("edQuestions");
}

// After "Neie Kaart-Quiz" the keys stay in the main window; they play the map quiz from there.
void TestMap::mainWindowKeysChooseAndAnswerOnTheMap()
{
    QFETCH(QString, returnOn);
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    // The map window has just opened, so the main window may become active a moment later. The
    // focus is checked after that.
    QTRY_VERIFY(fTarvo1->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), QuestionButton());
    QTest::keyClick(QuestionButton(), Qt::Key_Return);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));

    QTest::keyClick(QuestionButton(), Qt::Key_Left); // the first key selects the middle
    const std::int32_t middle = Map().NearestCommune(Map().Bounds().center());
    QCOMPARE(MapView()->Marks().Outlined, middle);
    QTest::keyClick(QuestionButton(), Qt::Key_Down);
    const std::int32_t chosen = Map().NextCommune(middle, TMapDirection::South);
    QCOMPARE(MapView()->Marks().Outlined, chosen);
    QCOMPARE(QApplication::focusWidget(), QuestionButton()); // the arrows moved no focus

    // The temporary byte array lives until the end of this statement, which is long enough for the
    // lookup by name.
    QWidget *control = MainControl<QWidget>(returnOn.toLatin1().constData());
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    const bool right = CommuneName(chosen) == EditText("edQuestion");
    QCOMPARE(EditText("edEval") == QStringLiteral("Dat ass richteg!"), right);
    QVERIFY(right || EditText("edEval").contains(CommuneName(chosen)));
    QVERIFY2(right || EditText("edEval").startsWith(
                          QStringLiteral("Falsch! Dir hutt %1 gewielt. ").arg(CommuneName(chosen))),
             qPrintable(EditText("edEval")));
    // The whole question was played without the map window taking over the keyboard.
    QVERIFY(fTarvo1->isActiveWindow());
}

void TestMap::mainWindowArrowsStayWithTheControlsOutsideMapQuestions()
{
    Start(ShippedData());
    OpenMap();
    QTRY_VERIFY(fTarvo1->isActiveWindow());
    Click(QuestionButton()); // a canton question
    auto *cantons = MainControl<QComboBox>("cobCanton");
    cantons->setFocus();
    QTest::keyClick(cantons, Qt::Key_Down);
    // The list moves from its first entry to the second, and the map selects nothing: the main
    // window passes arrows to the map only during a map question.
    QCOMPARE(cantons->currentIndex(), 1);
    QCOMPARE(MapView()->Marks().Outlined, -1);
    QTest::keyClick(cantons, Qt::Key_Return); // the list takes it, as without the map
    // The button still says "Äntwert", so Return on the list did not answer the question.
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Äntwert"));
}

void TestMap::menuBarKeepsItsArrowsDuringAMapQuestion()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    QTRY_VERIFY(fTarvo1->isActiveWindow());
    Click(QuestionButton());
    QMenuBar *menuBar = fTarvo1->menuBar();
    QTest::keyClick(QuestionButton(), Qt::Key_Alt); // the menu bar takes the keys
    QCOMPARE(QApplication::focusWidget(), menuBar);
    // The active entry is remembered, so that the next check can show that Right moved along the
    // menu bar while the map's selection stayed empty.
    QAction *first = menuBar->activeAction();
    QVERIFY(first);
    QTest::keyClick(menuBar, Qt::Key_Right);
    QVERIFY(menuBar->activeAction() != first);
    QCOMPARE(MapView()->Marks().Outlined, -1);
    QTest::keyClick(menuBar, Qt::Key_Escape); // and gives them back
    QTRY_COMPARE(QApplication::focusWidget(), QuestionButton());
    QTest::keyClick(QuestionButton(), Qt::Key_Right);
    // With the focus back on the button, the same key reaches the map again. Any selection will do
    // here; which commune comes first is checked elsewhere.
    QVERIFY(MapView()->Marks().Outlined >= 0);
}

void TestMap::mapCommandKeepsTheMapDuringAMapQuiz()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    // The command is chosen once before a question and once while it waits. In other quizzes it
    // would close the open map; here the window and the check mark have to stay as they are.
    for (int question = 0; question < 2; ++question) {
        ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
        QVERIFY(MapWindow()->isVisible());
        QVERIFY(Command("mLearnMap")->isChecked());
        Click(QuestionButton()); // asked, then answered
    }
    // Another quiz lets it close again.
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(!MapWindow()->isVisible());
    QVERIFY(!Command("mLearnMap")->isChecked());
}

// The canton names as the map writes them, each centred on its label point with a rim of a
// pixel, must not meet at any size the window can take.
void TestMap::smallestMapKeepsCantonNamesApart()
{
    Start(ShippedData());
    OpenMap();
    // No window gets this small: the resize stops at the minimum size, which is the tightest case
    // for the names.
    MapWindow()->resize(1, 1);
    QTRY_COMPARE(MapWindow()->size(), MapWindow()->minimumSize());
    QVERIFY(MapView()->width() < 420 && MapView()->height() < 600);
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    std::vector<QRectF> names;
    for (const TMapRegion &canton : Map().Cantons()) {
        const double width = metrics.horizontalAdvance(QString::fromStdString(canton.Name));
        // The base point is the left end of the text line: half the width to the left of the label
        // point and half a capital's height below it, as y grows downwards in the view.
        const QPointF base = MapView()->ToView().map(canton.LabelPoint) +
                             QPointF(-width / 2, metrics.capHeight() / 2);
        // From the baseline up by the ascent and down by the descent, with one pixel more on each
        // side. A name 40 wide with ascent 11 and descent 3 gets a box of 42 by 16.
        names.emplace_back(base.x() - 1, base.y() - metrics.ascent() - 1, width + 2,
                           metrics.ascent() + metrics.descent() + 2);
    }
    // Starting second after first compares each pair once and no name with itself: 66 pairs for
    // twelve cantons.
    for (std::size_t first = 0; first < names.size(); ++first)
        for (std::size_t second = first + 1; second < names.size(); ++second)
            QVERIFY2(!names[first].intersects(names[second]),
                     qPrintable(QString::fromStdString(Map().Cantons()[first].Name + " / " +
                                                       Map().Cantons()[second].Name)));
}

void TestMap::mapQuizAsksOnlyCommunesOnTheMap()
{
    Start(SampleData()); // none of its communes is on the map
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    // With nothing to ask, the quiz can be chosen but not started.
    QVERIFY(!QuestionButton()->isEnabled());
    // The second Start replaces the folder, so the first quiz has to be ended here; cleanup()
    // would come too late.
    EndQuiz();

    // Both records are in the quiz's data, but just one has a place on the map. The count of 1
    // below shows that the other was left out before the questions were drawn.
    Start(DataLine(QStringLiteral("Bech"), QStringLiteral("Iechternach"), 1300, 'O') +
          DataLine(QStringLiteral("Nowhere"), QStringLiteral("Wolz"), 10, 'N'));
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    AnswerNextMessageBox(QMessageBox::Ok);
    Click(QuestionButton());
    QCOMPARE(EditText("edQuestions"), QStringLiteral("1"));
    QCOMPARE(EditText("edQuestion"), QStringLiteral("Bech"));
}

void TestMap::screenReaderMeetsAListOfTheCommunes()
{
    Start(ShippedData());
    OpenMap();
    QAccessibleInterface *list = MapAccessible();
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Kaart vu Lëtzebuerg"));
    QCOMPARE(list->childCount(), 100);
    // In alphabetical order: the map's own order groups the communes by canton.
    QStringList names;
    for (int entry = 0; entry < list->childCount(); ++entry) {
        QAccessibleInterface *commune = list->child(entry);
        QCOMPARE(commune->role(), QAccessible::ListItem);
        QCOMPARE(commune->parent(), list);
        // Parent, child and index have to agree both ways, as a screen reader may walk the list in
        // either direction.
        QCOMPARE(list->indexOfChild(commune), entry);
        names << commune->text(QAccessible::Name);
    }
    QStringList sorted = names;
    // The same comparison as the list's order is needed here: a plain sort by character codes
    // would put accented letters elsewhere.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(names, sorted);
    // No name occurs twice. EntryOf relies on this, as it returns the first entry whose name fits.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 100);
    const std::int32_t commune = CommuneNamed(QStringLiteral("Wolz"));
    // Accessibility interfaces work in screen coordinates, so the point on the widget is turned
    // into a global one first.
    QCOMPARE(list->childAt(MapView()->mapToGlobal(PointOf(commune)).x(),
                           MapView()->mapToGlobal(PointOf(commune)).y()),
             EntryOf(commune));
    QVERIFY(EntryOf(commune)->rect().contains(MapView()->mapToGlobal(PointOf(commune))));

    // During a question nothing below the map tells a commune's canton.
    Click(QuestionButton());
    QCOMPARE(EntryDescriptions(), QStringList(100, QString()));
    QCOMPARE(list->text(QAccessible::Description), QString());
}

void TestMap::screenReaderFollowsTheMapQuizSelection()
{
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    Click(QuestionButton());
    // While nothing is selected, no entry can have the focus, even with a question waiting.
    QCOMPARE(MapAccessible()->focusChild(), nullptr);
    MapWindow()->activateWindow();
    MapView()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
    QTRY_VERIFY(MapView()->hasFocus());
    QTest::keyClick(MapView(), Qt::Key_Right);
    const std::int32_t chosen = MapView()->Marks().Outlined;
    QVERIFY(chosen >= 0);
    QAccessibleInterface *entry = EntryOf(chosen);
    QVERIFY(entry->state().selected);
    QVERIFY(entry->state().focused);
    QCOMPARE(MapAccessible()->focusChild(), entry);
    QCOMPARE(entry->text(QAccessible::Description), QString()); // a question waits
    // Events name an entry by its place in the alphabetical list, so this index and not the
    // commune's own number is expected in them.
    const int index = MapAccessible()->indexOfChild(entry);
    using TEvents = std::vector<std::pair<QAccessible::Event, int>>;
    // With the keyboard on the map, a new selection is reported as selected and then as focused.
    // Further down, with the main window active, the focus event has to be missing, or a screen
    // reader would be led away from where the keys are.
    QCOMPARE(MapSelectionEvents(MapView(), chosen),
             TEvents({{QAccessible::Selection, index}, {QAccessible::Focus, index}}));
    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QTRY_VERIFY(!MapView()->hasFocus());
    QCOMPARE(MapSelectionEvents(MapView(), chosen), TEvents({{QAccessible::Selection, index}}));

    // A screen reader's press chooses as a click does.
    const std::int32_t other = (chosen + 1) % 100;
    // The press goes to the entry of another commune, so the selection has to move there and leave
    // the old entry, as both checks below show.
    EntryOf(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(MapView()->Marks().Outlined, other);
    QVERIFY(EntryOf(other)->state().selected);
    QVERIFY(!entry->state().selected);
}

void TestMap::screenReaderHearsTheVerdictOnTheMap_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

void TestMap::screenReaderHearsTheVerdictOnTheMap()
{
    QFETCH(bool, right);
    Start(ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    Click(QuestionButton());
    const std::int32_t asked = CommuneNamed(EditText("edQuestion"));
    // The next commune on the map is a wrong choice for every question: 99 gives 0.
    const std::int32_t chosen = right ? asked : (asked + 1) % 100;
    ClickCommune(chosen);
    Click(QuestionButton());
    const TMapRegion &commune = Map().Communes()[static_cast<std::size_t>(asked)];
    // The expected text is written out here and not built by the program's own function, so a
    // change in its wording shows up. The wrong version also names the choice.
    const QString verdict =
        right
            ? QStringLiteral("Richteg: %1, Kanton %2.")
                  .arg(QString::fromStdString(commune.Name), QString::fromStdString(commune.Canton))
            : QStringLiteral("Falsch: %1, Kanton %2. Ausgewielt: %3.")
                  .arg(QString::fromStdString(commune.Name), QString::fromStdString(commune.Canton),
                       CommuneName(chosen));
    QCOMPARE(MapAccessible()->text(QAccessible::Description), verdict);
    QCOMPARE(EditText("edEval").startsWith(QStringLiteral("Falsch!")), !right);
}

void TestMap::keyboardReachesTheFactsBetweenQuestions()
{
    Start(ShippedData());
    OpenMap();
    MapWindow()->activateWindow();
    MapView()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
    QTest::keyClick(MapView(), Qt::Key_Up);
    const std::int32_t middle = Map().NearestCommune(Map().Bounds().center());
    // Between questions the keys move Selected, which is kept apart from Outlined, the choice that
    // counts as an answer.
    QCOMPARE(MapView()->Selected(), middle);
    QCOMPARE(MapView()->Marks().Outlined, -1); // looking is no choice: the map shows no mark
    const auto &communes = fTarvo1->Communes();
    const auto township = std::find_if(communes.begin(), communes.end(), [&](const TTownship &t) {
        return QString::fromStdString(t.Name) == CommuneName(middle);
    });
    QVERIFY(township != communes.end());
    const QString facts = QString::fromStdString(CommuneFacts(*township, "."));
    // With no question waiting, the entry's description holds the facts, canton included; during a
    // question it is empty.
    QCOMPARE(EntryOf(middle)->text(QAccessible::Description), facts);
    QVERIFY(EntryOf(middle)->state().selected);
    QVERIFY(QToolTip::isVisible()); // and the eyes see what pointing at it shows
    QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(facts));
    QTest::keyClick(MapView(), Qt::Key_Right);
    const std::int32_t east = Map().NextCommune(middle, TMapDirection::East);
    QCOMPARE(MapView()->Selected(), east);
    QVERIFY(EntryOf(east)->state().selected);

    // A question of another kind lets the keys look at nothing.
    Click(QuestionButton());
    // Asking drops what was looked at, so the facts of the last commune do not stay available
    // during the question.
    QCOMPARE(MapView()->Selected(), -1);
    MapWindow()->activateWindow();
    MapView()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
    QTest::keyClick(MapView(), Qt::Key_Up);
    QCOMPARE(MapView()->Selected(), -1);
    QVERIFY(!QToolTip::isVisible());
}

// The macro supplies main() with an application object and runs the test class. The include after
// it is needed because a class with Q_OBJECT stands in this source file, so its generated code has
// to be compiled here.
QTEST_MAIN(TestMap)
#include "tst_map.moc"
