// Window tests of the map coloured by what the learner remembers, from stores written here in a
// data folder of the test's own: the choice of layer, the communes' fills and the legend, the
// tooltip's lines, and a waiting question that the layer never gives away.
#include "maptexts.h"
#include "mapview.h"
#include "progressstore.h"
#include "recallscale.h"
#include "shippedmap.h"
#include "windowtestkit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>
#include <optional>

namespace {

constexpr TMilliseconds Minute = 60 * 1000;
constexpr TMilliseconds Day = 24 * 60 * Minute;
const QColor HatchColour(120, 120, 120);

QWidget *MapWindow() { return fTarvo1->findChild<QWidget *>(QStringLiteral("fMap")); }
TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
QComboBox *LayerChoice() { return fTarvo1->findChild<QComboBox *>(QStringLiteral("cobMapLayer")); }
QWidget *MapPart(const char *name)
{
    return MapWindow()->findChild<QWidget *>(QString::fromLatin1(name));
}

QStringList Choices()
{
    QStringList texts;
    for (int entry = 0; entry < LayerChoice()->count(); ++entry)
        texts << LayerChoice()->itemText(entry);
    return texts;
}

const TMapRegion &Region(const char *name)
{
    const TCommuneMap &map = MapView()->Map();
    return map.Communes()[static_cast<std::size_t>(map.CommuneNamed(name))];
}

// How many pixels inside the region have the colour, and how many lie inside it at all.
std::pair<int, int> PixelsIn(const TMapRegion &region, const QColor &colour)
{
    const QImage picture = MapView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QTransform toMap = MapView()->ToView().inverted();
    const QRect area = MapView()->ToView().mapRect(region.Bounds).toAlignedRect() & picture.rect();
    int coloured = 0, inside = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (RegionContains(region, toMap.map(QPointF(x + 0.5, y + 0.5)))) {
                ++inside;
                coloured += picture.pixel(x, y) == colour.rgb();
            }
    return {coloured, inside};
}

// The region is mostly of the colour: its borders and smoothed edges take the rest.
bool MostlyFilled(const char *name, const QColor &colour, double share = 0.5)
{
    const auto [coloured, inside] = PixelsIn(Region(name), colour);
    return coloured > inside * share;
}

QString TooltipAt(const char *name)
{
    QToolTip::hideText();
    const QPoint point = MapView()->ToView().map(Region(name).LabelPoint).toPoint();
    QHelpEvent help(QEvent::ToolTip, point, MapView()->mapToGlobal(point));
    QApplication::sendEvent(MapView(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Two right answers ten minutes apart take an item into review; the answers follow those given.
void IntoReview(std::vector<TAnswerRecord> &answers, std::int32_t kind, const char *item,
                TMilliseconds at)
{
    answers.push_back({kind, item, item, true, at - 10 * Minute, 900});
    answers.push_back({kind, item, item, true, at, 900});
}

TCard CardOf(std::int32_t kind, const char *item)
{
    TProgressStore store;
    if (!store.OpenExisting())
        return {};
    for (const TItemCard &card : store.Cards())
        if (card.Kind == kind && card.Item == item)
            return card.Card;
    return {};
}

// "haut" for a due moment later today, else its day.
QString DueLaterDay(TMilliseconds due)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(due).date();
    return day == QDate::currentDate() ? QStringLiteral("haut")
                                       : day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Facts(const char *name)
{
    for (const TTownship &township : fTarvo1->Communes())
        if (township.Name == name)
            return QString::fromStdString(CommuneFacts(township, "."));
    return QString();
}

} // namespace

class TestKnowledgeLayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init();
    void cleanup();
    void choiceWithoutCards_data();
    void choiceWithoutCards();
    void communesFilledByRecall();
    void tooltipTellsWhatIsRemembered();
    void recallByTheParametersInUse();
    void waitingQuestionIsNotGivenAway();
    void dueMapReviewIsNotGivenAway();
    void followsEveryAnswerRecorded();
    void changedFillsDrawnAsAfresh();

private:
    void Record(const std::vector<TAnswerRecord> &answers);
    void OpenMap();

    std::optional<QTemporaryDir> home;
    std::optional<TQuizFolder> folder;
};

void TestKnowledgeLayer::init()
{
    home.emplace();
    qputenv("XDG_DATA_HOME", home->path().toUtf8());
}

void TestKnowledgeLayer::cleanup()
{
    QToolTip::hideText();
    EndQuiz();
    folder.reset();
    home.reset();
}

void TestKnowledgeLayer::Record(const std::vector<TAnswerRecord> &answers)
{
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    for (const TAnswerRecord &answer : answers)
        QVERIFY(store.Record(answer));
}

// Esch-Sauer taken into review just now (recalled for sure), Wolz two hundred days ago
// (forgotten), Ettelbréck in review and then answered wrong a minute ago (relearning), Hesper in
// the map quiz; then the map opened.
void TestKnowledgeLayer::OpenMap()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    std::vector<TAnswerRecord> answers;
    IntoReview(answers, 1, "Esch-Sauer", now - 1);
    // At noon, so that its two answers fall on one calendar day whenever the test runs.
    IntoReview(answers, 1, "Wolz", (now - 200 * Day) / Day * Day + Day / 2);
    IntoReview(answers, 1, "Ettelbréck", now - 3 * Day);
    answers.push_back({1, "Ettelbréck", "Miersch", false, now - Minute, 900});
    IntoReview(answers, 5, "Hesper", now - 1);
    Record(answers);
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(MapWindow() && QTest::qWaitForWindowExposed(MapWindow()));
}

void TestKnowledgeLayer::choiceWithoutCards_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::newRow("no store: no choice") << false;
    QTest::newRow("empty store: the cantons alone") << true;
}

void TestKnowledgeLayer::choiceWithoutCards()
{
    QFETCH(bool, storeExists);
    if (storeExists)
        Record({});
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(MapWindow() && QTest::qWaitForWindowExposed(MapWindow()));
    QCOMPARE(LayerChoice()->isVisible(), storeExists);
    QCOMPARE(Choices(), QStringList{QStringLiteral("Kantonen")});
    QVERIFY(!MostlyFilled("Esch-Sauer", NeverAskedColour, 0.05));
}

void TestKnowledgeLayer::communesFilledByRecall()
{
    OpenMap();
    QVERIFY(LayerChoice()->isVisible());
    QCOMPARE(Choices(),
             (QStringList{QStringLiteral("Kantonen"), QStringLiteral("Wat ech weess: Kantonen"),
                          QStringLiteral("Wat ech weess: Kaart")}));
    QCOMPARE(LayerChoice()->currentIndex(), 0);
    QVERIFY(!MapPart("lgRecall")->isVisible());

    ChooseComboItem(LayerChoice(), 1);
    // Return chose the layer in the list; it asked no question as it does on the map.
    QCOMPARE(MainControl<QPushButton>("btQuestion")->text(), QStringLiteral("Fro"));
    QVERIFY(MapPart("lgRecall")->isVisible());
    // The legend, all of it shown, leaves the window at its own width.
    QVERIFY(MapPart("lgRecall")->width() >= MapPart("lgRecall")->sizeHint().width());
    QCOMPARE(MapWindow()->width(), 420);
    QVERIFY(MostlyFilled("Esch-Sauer", RecallColour(1)));
    QVERIFY(MostlyFilled("Wolz", RecallColour(0)));
    // In review before, answered wrong a minute ago: still being learnt, not sure.
    QVERIFY(MostlyFilled("Ettelbréck", LearningColour));
    // Never asked in the canton quiz: grey under a hatch.
    QVERIFY(MostlyFilled("Hesper", NeverAskedColour, 0.3));
    QVERIFY(PixelsIn(Region("Hesper"), HatchColour).first > 0);

    ChooseComboItem(LayerChoice(), 2);
    QVERIFY(MostlyFilled("Hesper", RecallColour(1)));
    QVERIFY(MostlyFilled("Esch-Sauer", NeverAskedColour, 0.3));

    ChooseComboItem(LayerChoice(), 0);
    QVERIFY(!MapPart("lgRecall")->isVisible());
    QCOMPARE(PixelsIn(Region("Esch-Sauer"), RecallColour(1)).first, 0);
    QCOMPARE(PixelsIn(Region("Hesper"), NeverAskedColour).first, 0);
}

void TestKnowledgeLayer::tooltipTellsWhatIsRemembered()
{
    OpenMap();
    QCOMPARE(TooltipAt("Esch-Sauer"), Qt::convertFromPlainText(Facts("Esch-Sauer")));
    ChooseComboItem(LayerChoice(), 1);
    const QString sureDue = DueLaterDay(CardOf(1, "Esch-Sauer").Due);
    QCOMPARE(TooltipAt("Esch-Sauer"),
             Qt::convertFromPlainText(Facts("Esch-Sauer") +
                                      QStringLiteral("\nErënnert: 100 %\nFälleg: ") + sureDue));
    // Two hundred days after its last review, due long since.
    const TCard forgotten = CardOf(1, "Wolz");
    const int recall = qRound(Retrievability(forgotten, QDateTime::currentMSecsSinceEpoch()) * 100);
    QVERIFY(recall < 60);
    QCOMPARE(TooltipAt("Wolz"),
             Qt::convertFromPlainText(Facts("Wolz") +
                                      QStringLiteral("\nErënnert: %1 %\nFälleg: elo").arg(recall)));
    // Answered wrong a minute ago: however fresh, not remembered yet, and due again soon.
    const QString relearnDue = DueLaterDay(CardOf(1, "Ettelbréck").Due);
    QCOMPARE(TooltipAt("Ettelbréck"),
             Qt::convertFromPlainText(Facts("Ettelbréck") +
                                      QStringLiteral("\nAm Léieren\nFälleg: ") + relearnDue));
    QCOMPARE(TooltipAt("Hesper"),
             Qt::convertFromPlainText(Facts("Hesper") + QStringLiteral("\nNach net gefrot")));

    Click(MainControl<QPushButton>("btQuestion")); // a question waits: no tooltip at all
    QCOMPARE(TooltipAt("Esch-Sauer"), QString());
}

// With a fit kept, the recall told is the scheduler's by the kept parameters; the fit forgotten,
// by the defaults again, at once.
void TestKnowledgeLayer::recallByTheParametersInUse()
{
    TSchedulerParameters fitted = DefaultSchedulerParameters;
    fitted[20] = 0.6; // another decay: far from the defaults' recall long after a review
    {
        TProgressStore store;
        QVERIFY(store.OpenOrCreate());
        QVERIFY(store.SetRecording(true));
        QVERIFY(store.KeepFit({QDateTime::currentMSecsSinceEpoch() - 300 * Day,
                               80,
                               fitted,
                               {0.4, 0.1},
                               {0.3, 0.05}}));
    }
    OpenMap();
    ChooseComboItem(LayerChoice(), 1);
    const TCard forgotten = CardOf(1, "Wolz");
    const auto tip = [&forgotten](const TSchedulerParameters &parameters) {
        const double recall =
            Retrievability(forgotten, QDateTime::currentMSecsSinceEpoch(), parameters);
        return Qt::convertFromPlainText(
            Facts("Wolz") +
            QStringLiteral("\nErënnert: %1 %\nFälleg: elo").arg(qRound(recall * 100)));
    };
    QVERIFY(tip(fitted) != tip(DefaultSchedulerParameters));
    QCOMPARE(TooltipAt("Wolz"), tip(fitted));

    const auto agreed = AnswerNextMessageBox(QMessageBox::Yes);
    ChooseMenu(fTarvo1, "mLearn", "mLearnFitReset");
    QTRY_VERIFY(agreed->seen);
    QCOMPARE(TooltipAt("Wolz"), tip(DefaultSchedulerParameters));
}

// While a question waits the map looks as before it was asked; the answer's mark then draws
// over the layer.
void TestKnowledgeLayer::waitingQuestionIsNotGivenAway()
{
    OpenMap();
    ChooseComboItem(LayerChoice(), 1);
    const QImage before = MapView()->grab().toImage();
    std::optional<TJudgedQuestion> answer;
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [&answer](const TJudgedQuestion &judged) { answer = judged; });
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question);
    QCOMPARE(MapView()->grab().toImage(), before);
    Click(question);
    QVERIFY(answer);
    // The mark's fill shows over the layer, which has none of its colour there. A small
    // commune's borders, outline and the names over it can take nearly all of its pixels, so
    // what counts is that the fill came, not how much of it shows.
    const QByteArray asked = QByteArray::fromStdString(answer->Question);
    const QColor markColour = answer->Correct ? QColor(0, 255, 0) : QColor(255, 0, 0);
    QVERIFY(PixelsIn(Region(asked.constData()), markColour).first > 0);
}

// A review asks exactly the communes that have cards, which the layer would single out among
// the grey ones: while a question waits on the map, the map shows the cantons' colours.
void TestKnowledgeLayer::dueMapReviewIsNotGivenAway()
{
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    Record({{5, "Hesper", "Wolz", false, now - Day, 900},
            {5, "Wolz", "Hesper", false, now - Day, 900}});
    {
        TProgressStore recording;
        QVERIFY(recording.OpenExisting() && recording.SetRecording(true));
    }
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(MapWindow() && QTest::qWaitForWindowExposed(MapWindow()));
    const QImage cantons = MapView()->grab().toImage();
    ChooseComboItem(LayerChoice(), 1);
    QVERIFY(MostlyFilled("Mamer", NeverAskedColour, 0.3));
    QTRY_VERIFY(fTarvo1->findChild<QAction *>(QStringLiteral("mLearnDue5"))->isEnabled());
    fTarvo1->findChild<QAction *>(QStringLiteral("mLearnDue5"))->trigger();
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question);
    QCOMPARE(question->text(), QStringLiteral("Äntwert"));
    QCOMPARE(MapView()->grab().toImage(), cantons);
    Click(question);
    QVERIFY(MostlyFilled("Mamer", NeverAskedColour, 0.3)); // the layer is back with the answer
}

// Answers recorded while the map is open show once they are judged: a kind with cards for the
// first time joins the choice, and the layer chosen stays, with the new card's commune filled.
void TestKnowledgeLayer::followsEveryAnswerRecorded()
{
    Record({{1, "Esch-Sauer", "Wolz", true, QDateTime::currentMSecsSinceEpoch() - 1, 900}});
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(MapWindow() && QTest::qWaitForWindowExposed(MapWindow()));
    ChooseComboItem(LayerChoice(), 1);
    QVERIFY(MostlyFilled("Wolz", NeverAskedColour, 0.3));

    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    std::vector<TAnswerRecord> answers;
    IntoReview(answers, 1, "Wolz", now);
    answers.push_back({5, "Hesper", "Hesper", true, now, 900});
    Record(answers);
    auto *question = MainControl<QPushButton>("btQuestion");
    Click(question);
    Click(question);
    QTRY_COMPARE(Choices(),
                 (QStringList{QStringLiteral("Kantonen"), QStringLiteral("Wat ech weess: Kantonen"),
                              QStringLiteral("Wat ech weess: Kaart")}));
    QCOMPARE(LayerChoice()->currentIndex(), 1);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1"); // no answer's mark over the commune asked
    QTRY_VERIFY(MostlyFilled("Wolz", RecallColour(1)));
}

// A map that draws again only the communes whose fill changed shows what a map given those fills
// from the start shows: every neighbour's edge, the hatch, the borders and names over them.
void TestKnowledgeLayer::changedFillsDrawnAsAfresh()
{
    const auto viewWith = [](const std::vector<TCommuneFill> &fills) {
        auto view = std::make_unique<TMapView>();
        view->resize(420, 560);
        view->SetCommuneFills(fills);
        view->show();
        return view;
    };
    const TCommuneMap &map = ShippedMap();
    std::vector<TCommuneFill> before(map.Communes().size(), TCommuneFill{RecallColour(0.9), false});
    std::vector<TCommuneFill> after = before;
    for (const char *name : {"Wolz", "Esch-Sauer", "Hesper", "Lëtzebuerg"})
        after[static_cast<std::size_t>(map.CommuneNamed(name))] =
            TCommuneFill{LearningColour, false};
    after[static_cast<std::size_t>(map.CommuneNamed("Kiischpelt"))] = {NeverAskedColour, true};

    const std::unique_ptr<TMapView> changed = viewWith(before);
    QVERIFY(QTest::qWaitForWindowExposed(changed.get()));
    const QImage first = changed->grab().toImage();
    changed->SetCommuneFills(after);
    const QImage redrawn = changed->grab().toImage();
    QVERIFY(redrawn != first);
    const std::unique_ptr<TMapView> fresh = viewWith(after);
    QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
    QCOMPARE(redrawn, fresh->grab().toImage());
}

QTEST_MAIN(TestKnowledgeLayer)
#include "tst_knowledgelayer.moc"
