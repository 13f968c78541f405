// Window tests of looking around the map: zoom and pan by wheel, drag, keys and double click,
// with clicks and arrow keys as exact as without; a canton framed with the rest faded; the
// communes' names where they fit, never over each other; and the status line.
#include "cantonpool.h"
#include "mapnames.h"
#include "maptexts.h"
#include "mapview.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <optional>

namespace {

QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QWidget *MapWindow() { return fTarvo1->findChild<QWidget *>(QStringLiteral("fMap")); }
TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
QCheckBox *NamesChoice()
{
    return MapWindow()->findChild<QCheckBox *>(QStringLiteral("cbMapNames"));
}
QLabel *StatusLine() { return MapWindow()->findChild<QLabel *>(QStringLiteral("laMapStatus")); }
QString Status() { return StatusLine()->text(); }
const TCommuneMap &Map() { return MapView()->Map(); }
const TMapRegion &Commune(std::int32_t commune) { return Map().Communes()[std::size_t(commune)]; }
std::int32_t CommuneNamed(const char *name) { return Map().CommuneNamed(name); }

QPointF PointOf(std::int32_t commune)
{
    return MapView()->ToView().map(Commune(commune).LabelPoint);
}

// Notches of the wheel at a point of the map, as a mouse turns it.
void Wheel(QPointF at, int notches)
{
    QWheelEvent wheel(at, MapView()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(MapView(), &wheel);
}

// A drag with the left button in steps, as a hand moves the mouse.
void Drag(QPoint from, QPoint to)
{
    QTest::mousePress(MapView(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4,
                         MapView()->mapToGlobal(from + (to - from) * step / 4), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(MapView(), &move);
    }
    QTest::mouseRelease(MapView(), Qt::LeftButton, {}, to);
}

// The box a name takes on the map, centred on the point, measured by its font.
QRectF BoxOf(const std::string &name, const QFont &font, QPointF centre)
{
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(name);
    return NameBox(metrics, text, CantonNameOrigin(metrics, text, centre));
}

// The colour drawn at a point of the map widget.
QColor PixelAt(QPointF point) { return MapView()->grab().toImage().pixelColor(point.toPoint()); }

int Lightness(const QColor &colour) { return colour.red() + colour.green() + colour.blue(); }

} // namespace

class TestMapExplore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup();
    void zoomKeepsClicksAndArrowsExact_data();
    void zoomKeepsClicksAndArrowsExact();
    void wheelDragKeysAndDoubleClick();
    void zoomResetsWithEachQuiz();
    void cantonFramedTheRestFaded();
    void namesNeverMeet();
    void namesOffWhileAQuestionWaits();
    void clickTellsTheCommuneInTheStatusLine();
    void statusLineShowsAllAtTheDefaultSize_data();
    void statusLineShowsAllAtTheDefaultSize();

private:
    void Start();
    std::optional<TQuizFolder> folder;
};

void TestMapExplore::Start()
{
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
}

void TestMapExplore::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestMapExplore::zoomKeepsClicksAndArrowsExact_data()
{
    QTest::addColumn<int>("notches");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QByteArray>("zoomedAt");
    QTest::newRow("1x") << 0 << 1.0 << QByteArray("Miersch");
    QTest::newRow("2x at Lëtzebuerg") << 2 << 2.0 << QByteArray("Lëtzebuerg");
    QTest::newRow("4x at Esch-Uelzecht") << 4 << 4.0 << QByteArray("Esch-Uelzecht");
    QTest::newRow("4x at Wolz") << 4 << 4.0 << QByteArray("Wolz");
}

// The map quiz's clicks choose the commune under the pointer, and the arrows the neighbour
// that the map's metres give, whatever the zoom; a commune chosen off the part shown is
// brought into it.
void TestMapExplore::zoomKeepsClicksAndArrowsExact()
{
    QFETCH(int, notches);
    QFETCH(double, zoom);
    QFETCH(QByteArray, zoomedAt);
    Start();
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    Click(QuestionButton());
    const std::int32_t centre = CommuneNamed(zoomedAt.constData());
    Wheel(PointOf(centre), notches);
    QVERIFY(qAbs(MapView()->Zoom() - zoom) < 1e-9);
    int clicked = 0;
    for (std::int32_t commune = 0; commune < std::int32_t(Map().Communes().size()); ++commune) {
        const QPoint point = PointOf(commune).toPoint();
        if (!MapView()->rect().contains(point))
            continue;
        QTest::mouseClick(MapView(), Qt::LeftButton, {}, point);
        QCOMPARE(MapView()->Marks().Outlined, commune);
        ++clicked;
    }
    QVERIFY(clicked >= (zoom == 1 ? 100 : 6));
    // The arrows from the commune zoomed at, each to the neighbour the map gives.
    std::int32_t at = centre;
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(at).toPoint());
    for (const auto &[key, direction] :
         {std::pair{Qt::Key_Left, TMapDirection::West},
          std::pair{Qt::Key_Down, TMapDirection::South},
          std::pair{Qt::Key_Down, TMapDirection::South},
          std::pair{Qt::Key_Right, TMapDirection::East},
          std::pair{Qt::Key_Up, TMapDirection::North}, std::pair{Qt::Key_Up, TMapDirection::North},
          std::pair{Qt::Key_Up, TMapDirection::North}}) {
        const std::int32_t next = Map().NextCommune(at, direction);
        QTest::keyClick(MapView(), key);
        if (next >= 0)
            at = next;
        QCOMPARE(MapView()->Marks().Outlined, at);
        QVERIFY2(MapView()->rect().contains(PointOf(at).toPoint()), Commune(at).Name.c_str());
    }
    QVERIFY(qAbs(MapView()->Zoom() - zoom) < 1e-9); // bringing a commune in view pans only
}

void TestMapExplore::wheelDragKeysAndDoubleClick()
{
    Start();
    const QPointF pointer = PointOf(CommuneNamed("Ettelbréck"));
    const QPointF under = MapView()->ToView().inverted().map(pointer);
    Wheel(pointer, 3);
    QVERIFY(qAbs(MapView()->Zoom() - 2 * std::sqrt(2.0)) < 1e-9);
    QVERIFY(QLineF(MapView()->ToView().map(under), pointer).length() < 1e-6);

    // A drag moves the map with the pointer, and is no click.
    std::vector<std::int32_t> clicks;
    connect(MapView(), &TMapView::communeClicked, this,
            [&clicks](std::int32_t commune) { clicks.push_back(commune); });
    const QPoint from = pointer.toPoint();
    Drag(from, from + QPoint(-40, 30));
    QVERIFY(QLineF(MapView()->ToView().map(under), pointer + QPointF(-40, 30)).length() < 1e-6);
    QVERIFY(clicks.empty());

    QTest::keyClick(MapView(), Qt::Key_Minus);
    QVERIFY(qAbs(MapView()->Zoom() - 2) < 1e-9);
    QTest::keyClick(MapView(), Qt::Key_Plus);
    QVERIFY(qAbs(MapView()->Zoom() - 2 * std::sqrt(2.0)) < 1e-9);
    QTest::keyClick(MapView(), Qt::Key_0);
    QCOMPARE(MapView()->Zoom(), 1.0);
    QTest::mouseDClick(MapView(), Qt::LeftButton, {}, from);
    QVERIFY(qAbs(MapView()->Zoom() - 2) < 1e-9);
    // Zooming out never goes past the whole country.
    Wheel(pointer, -10);
    QCOMPARE(MapView()->Zoom(), 1.0);
}

void TestMapExplore::zoomResetsWithEachQuiz()
{
    Start();
    Wheel(PointOf(CommuneNamed("Bech")), 4);
    QVERIFY(MapView()->Zoom() > 3);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    QCOMPARE(MapView()->Zoom(), 1.0);
    QCOMPARE(MapView()->FramedCanton(), -1);
}

void TestMapExplore::cantonFramedTheRestFaded()
{
    Start();
    const std::int32_t bech = CommuneNamed("Bech");      // in Iechternach
    const std::int32_t mersch = CommuneNamed("Miersch"); // in Miersch
    const QColor bechAtWhole = PixelAt(PointOf(bech) + QPointF(0, 3));
    ChooseCanton(4); // Iechternach
    ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    const std::int32_t canton = Map().CantonNamed("Iechternach");
    QCOMPARE(MapView()->FramedCanton(), canton);
    QVERIFY(MapView()->Zoom() > 1.5);
    const QRectF framed = MapView()->ToView().mapRect(Map().Cantons()[std::size_t(canton)].Bounds);
    QVERIFY(QRectF(MapView()->rect()).contains(framed));
    QVERIFY(framed.width() > MapView()->width() * 0.8 ||
            framed.height() > MapView()->height() * 0.8);
    // The canton keeps its colour; a neighbour is there, paler.
    QCOMPARE(PixelAt(PointOf(bech) + QPointF(0, 3)), bechAtWhole);
    if (MapView()->rect().contains(PointOf(mersch).toPoint()))
        QVERIFY(Lightness(PixelAt(PointOf(mersch))) > Lightness(QColor(0xD8, 0xD8, 0xD8)) + 40);
    // Every question of the quiz is a commune of the canton, which the frame shows whole.
    for (int question = 0; question < 5; ++question) {
        Click(QuestionButton());
        const std::int32_t asked =
            Map().CommuneNamed(MainControl<QLineEdit>("edQuestion")->text().toStdString());
        QCOMPARE(QString::fromStdString(Commune(asked).Canton), QStringLiteral("Iechternach"));
        QVERIFY(QRectF(MapView()->rect()).contains(PointOf(asked)));
        Click(QuestionButton());
    }
    // The whole country again: no frame, nothing faded.
    ChooseCanton(0);
    QCOMPARE(MapView()->FramedCanton(), -1);
    QCOMPARE(MapView()->Zoom(), 1.0);
}

// At three zooms: the names shown, measured by their font, meet neither each other nor the
// canton names; closer in, a larger share of the communes in view has its name.
void TestMapExplore::namesNeverMeet()
{
    Start();
    QVERIFY(!NamesChoice()->isChecked());
    QVERIFY(MapView()->ShownNames().empty());
    const QImage without = MapView()->grab().toImage();
    Click(NamesChoice());
    QVERIFY(MapView()->NamesShown());
    QVERIFY(MapView()->grab().toImage() != without);
    double shareOfWhole = 0;
    for (const int notches : {0, 2, 2}) {
        Wheel(QRectF(MapView()->rect()).center(), notches);
        MapView()->grab(); // draws, and with it places the names
        const std::vector<std::int32_t> &shown = MapView()->ShownNames();
        QVERIFY2(!shown.empty(), qPrintable(QString::number(MapView()->Zoom())));
        std::vector<QRectF> boxes;
        for (const TMapRegion &canton : Map().Cantons())
            boxes.push_back(BoxOf(canton.Name, MapNameFont(CantonNamePixels),
                                  MapView()->ToView().map(canton.LabelPoint)));
        for (const std::int32_t commune : shown) {
            const QRectF box =
                BoxOf(Commune(commune).Name, MapNameFont(CommuneNamePixels, QFont::Normal),
                      PointOf(commune));
            QVERIFY(QRectF(MapView()->rect()).contains(box));
            for (const QRectF &other : boxes)
                QVERIFY2(!box.intersects(other), Commune(commune).Name.c_str());
            boxes.push_back(box);
        }
        const auto inView = std::count_if(
            Map().Communes().begin(), Map().Communes().end(), [](const TMapRegion &region) {
                return MapView()->rect().contains(
                    MapView()->ToView().map(region.LabelPoint).toPoint());
            });
        const double share = double(shown.size()) / double(inView);
        if (notches == 0)
            QVERIFY2(share < 1, "the whole country has no room for every name");
        else
            QVERIFY2(share > shareOfWhole, qPrintable(QString::number(MapView()->Zoom())));
        shareOfWhole = notches == 0 ? share : shareOfWhole;
    }
}

void TestMapExplore::namesOffWhileAQuestionWaits()
{
    Start();
    Click(NamesChoice());
    for (const char *quiz : {"mLearnMapQuiz", "mLearnNameQuiz"}) {
        ChooseMenu(fTarvo1, "mLearn", quiz);
        QVERIFY2(MapView()->NamesShown(), quiz);
        Click(QuestionButton());
        QVERIFY2(!MapView()->NamesShown(), quiz);
        QVERIFY(!NamesChoice()->isChecked());
        QVERIFY(!NamesChoice()->isEnabled());
        Click(NamesChoice()); // a disabled box takes no click
        QVERIFY(!MapView()->NamesShown());
        Click(QuestionButton());
        QVERIFY2(MapView()->NamesShown(), quiz); // back with the answer
        QVERIFY(NamesChoice()->isChecked());
    }
    Click(NamesChoice());
    QVERIFY(!MapView()->NamesShown());
}

void TestMapExplore::clickTellsTheCommuneInTheStatusLine()
{
    Start();
    QCOMPARE(Status(), QString());
    const std::int32_t commune = CommuneNamed("Esch-Sauer");
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(commune).toPoint());
    const TTownships &communes = fTarvo1->Communes();
    const auto township = std::find_if(communes.begin(), communes.end(),
                                       [](const TTownship &t) { return t.Name == "Esch-Sauer"; });
    QCOMPARE(Status(), QString::fromStdString(CommuneStatus(*township, ".")));
    QVERIFY(Status().contains(QStringLiteral("Kanton Wolz")));
    // A question clears it, and while it waits a click tells nothing.
    Click(QuestionButton());
    QCOMPARE(Status(), QString());
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(commune).toPoint());
    QCOMPARE(Status(), QString());
    Click(QuestionButton());
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, QPoint(2, 2)); // outside the country
    QCOMPARE(Status(), QString());
}

void TestMapExplore::statusLineShowsAllAtTheDefaultSize_data()
{
    QTest::addColumn<QString>("commune");
    QTest::newRow("Miersch") << QStringLiteral("Miersch");
    QTest::newRow("the longest line of all") << QString();
}

void TestMapExplore::statusLineShowsAllAtTheDefaultSize()
{
    QFETCH(QString, commune);
    Start();
    if (commune.isEmpty()) {
        const TTownships &communes = fTarvo1->Communes();
        commune = QString::fromStdString(
            std::max_element(communes.begin(), communes.end(),
                             [](const TTownship &a, const TTownship &b) {
                                 return CommuneStatus(a, ".").size() < CommuneStatus(b, ".").size();
                             })
                ->Name);
    }
    const QSize defaultSize = MapWindow()->size();
    QTest::mouseClick(MapView(), Qt::LeftButton, {},
                      PointOf(CommuneNamed(commune.toUtf8().constData())).toPoint());
    QVERIFY(Status().startsWith(commune + QStringLiteral(": Kanton ")));
    QTRY_VERIFY2(ShowsAllOf(StatusLine()), qPrintable(Status()));
    QCOMPARE(MapWindow()->size(), defaultSize);
}

QTEST_MAIN(TestMapExplore)
#include "tst_mapexplore.moc"
