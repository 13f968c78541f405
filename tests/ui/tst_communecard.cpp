// Window tests of the card under the map: what it tells after an answer of every kind, that it
// is empty while a question waits (also for a screen reader), its neighbours' links between
// questions and their silence during one, a click on a commune, and that it reads whole at the
// window's size on the screens and in the faces it is run with.
#include "communecard.h"
#include "maptexts.h"
#include "mapview.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

QWidget *MapWindow() { return fTarvo1->findChild<QWidget *>(QStringLiteral("fMap")); }
TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
TCommuneCard *Card()
{
    return MapWindow()->findChild<TCommuneCard *>(QStringLiteral("frCommuneCard"));
}
QLabel *CardLine(const char *name) { return Card()->findChild<QLabel *>(QLatin1String(name)); }
QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
const TCommuneMap &Map() { return MapView()->Map(); }
QString NameOf(std::int32_t commune)
{
    return QString::fromStdString(Map().Communes()[std::size_t(commune)].Name);
}

QPoint PointOf(std::int32_t commune)
{
    return MapView()->ToView().map(Map().Communes()[std::size_t(commune)].LabelPoint).toPoint();
}

std::int32_t TownshipNamed(const QString &name)
{
    const TTownships &communes = fTarvo1->Communes();
    const auto found = std::find_if(communes.begin(), communes.end(), [&](const TTownship &t) {
        return QString::fromStdString(t.Name) == name;
    });
    return found == communes.end() ? -1 : std::int32_t(found - communes.begin());
}

// The neighbours' links the card shows, in their order.
QList<QToolButton *> Links()
{
    QList<QToolButton *> shown;
    for (int index = 0;; ++index) {
        auto *link = Card()->findChild<QToolButton *>(QStringLiteral("tbNeighbour%1").arg(index));
        if (!link || link->isHidden())
            return shown;
        shown << link;
    }
}

QStringList LinkTexts()
{
    QStringList texts;
    for (const QToolButton *link : Links())
        texts << link->text();
    return texts;
}

QStringList NeighbourNames(std::int32_t commune)
{
    QStringList names;
    for (const std::int32_t neighbour : Map().Neighbours(commune))
        names << NameOf(neighbour);
    return names;
}

QString Line(const std::string &text) { return QString::fromStdString(text); }

// The card of a commune of the table: every line, its arms, its links and what a screen reader
// hears.
void VerifyCommuneCard(std::int32_t township)
{
    const TTownship &commune = fTarvo1->Communes()[std::size_t(township)];
    const std::int32_t region = Map().CommuneNamed(commune.Name);
    QVERIFY(!Card()->IsEmpty());
    QCOMPARE(CardLine("laMapStatus")->text(), Line(CommuneStatus(commune, ".")));
    const std::string &french = Map().FrenchName(region);
    QCOMPARE(CardLine("laCardFrench")->isVisible(), french != commune.Name);
    QCOMPARE(CardLine("laCardFrench")->text(),
             french != commune.Name ? Line(FrenchNameLine(french)) : QString());
    QCOMPARE(CardLine("laCardArea")->text(), Line(AreaLine(Map().AreaKm2(region))));
    QCOMPARE(LinkTexts(), NeighbourNames(region));
    QVERIFY(!LinkTexts().isEmpty());
    QVERIFY(!CardLine("laCardArms")->pixmap().isNull());
    QCOMPARE(CardLine("laCardArms")->accessibleName(),
             QStringLiteral("Wope vum Kanton ") + Line(commune.Canton));
    QCOMPARE(Card()->accessibleName(), Line(commune.Name));
    const QString description = Card()->accessibleDescription();
    QVERIFY(description.startsWith(Line(CommuneStatus(commune, ".")) + QLatin1Char('\n')));
    QVERIFY(description.endsWith(QStringLiteral("Noperen: ") +
                                 NeighbourNames(region).join(QStringLiteral(", "))));
}

// The card of a canton of the list: its arms, the number of its communes, their inhabitants and
// area, and no links.
void VerifyCantonCard(std::int32_t canton)
{
    const std::string &name = fTarvo1->Cantons()[std::size_t(canton)];
    std::int32_t count = 0;
    std::int64_t inhabitants = 0;
    double area = 0;
    for (const TTownship &commune : fTarvo1->Communes()) {
        if (commune.Canton == name) {
            ++count;
            inhabitants += commune.Inhabitants;
            area += Map().AreaKm2(Map().CommuneNamed(commune.Name));
        }
    }
    QVERIFY(count > 1);
    QCOMPARE(CardLine("laMapStatus")->text(), Line(CantonStatus(name, count, inhabitants, ".")));
    QCOMPARE(CardLine("laCardArea")->text(), Line(AreaLine(area)));
    QVERIFY(!CardLine("laCardFrench")->isVisible());
    QVERIFY(Links().isEmpty());
    QVERIFY(!CardLine("laCardArms")->pixmap().isNull());
    QCOMPARE(Card()->accessibleName(), QStringLiteral("Kanton ") + Line(name));
}

// Nothing to see and nothing to hear: no text, no picture, no link that takes a click.
void VerifyEmpty()
{
    QVERIFY(Card()->IsEmpty());
    QCOMPARE(Card()->accessibleName(), QString());
    QCOMPARE(Card()->accessibleDescription(), QString());
    for (const QLabel *label : Card()->findChildren<QLabel *>()) {
        QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
        QVERIFY(label->pixmap().isNull());
        QCOMPARE(label->accessibleName(), QString());
        QVERIFY(!label->isVisible());
    }
    for (const QToolButton *link : Card()->findChildren<QToolButton *>()) {
        QCOMPARE(link->text(), QString());
        QVERIFY(!link->isEnabled());
        QVERIFY(!link->isVisible());
    }
}

// Every text a screen reader can reach in the map window: names, descriptions, values and text
// contents, of hidden parts too. The map's list of entries names every commune whatever is
// asked; its entries' names are left out, their descriptions are not.
void CollectTexts(QAccessibleInterface *node, bool isMapEntry, QStringList &texts)
{
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        const QString text = node->text(kind);
        if (!text.isEmpty() && !(isMapEntry && kind == QAccessible::Name))
            texts << text;
    }
    if (QAccessibleTextInterface *content = node->textInterface())
        texts << content->text(0, content->characterCount());
    const bool isMap = node->object() == MapView();
    for (int child = 0; child < node->childCount(); ++child)
        CollectTexts(node->child(child), isMap, texts);
}

// The texts that name the commune or canton asked, apart from those that are the same whatever
// is asked: the window's title, the map's name and its credit.
QStringList TextsNaming(const QStringList &names)
{
    QStringList texts;
    CollectTexts(QAccessible::queryAccessibleInterface(MapWindow()), false, texts);
    const QStringList fixed = {
        MapWindow()->windowTitle(), MapView()->accessibleName(),
        MapWindow()->findChild<QLabel *>(QStringLiteral("laCredit"))->text()};
    QStringList naming;
    for (const QString &text : std::as_const(texts))
        for (const QString &name : names)
            if (!fixed.contains(text) && text.contains(name))
                naming << text;
    return naming;
}

} // namespace

class TestCommuneCard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup();
    void cardAfterEachKindsAnswer_data();
    void cardAfterEachKindsAnswer();
    void screenReaderHearsNoAnswerDuringAQuestion_data();
    void screenReaderHearsNoAnswerDuringAQuestion();
    void neighbourLinkShowsItsCardAndMark();
    void linksAreSilentDuringAQuestion();
    void clickShowsTheCommunesCard_data();
    void clickShowsTheCommunesCard();
    void fullestCardReadsWhole();
    void dataTextsStayPlain();

private:
    void Start();
    void StartKind(int kind);
    void Ask() { Click(QuestionButton()); }
    void Answer() { Click(QuestionButton()); }
    std::optional<TQuizFolder> folder;
    std::int32_t asked = -1;
};

void TestCommuneCard::Start()
{
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    connect(fTarvo1, &TfTarvo1::questionAsked, this,
            [this](std::int32_t, std::int32_t entry) { asked = entry; });
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
}

// The quiz of the kind, with the map open; no question asked yet.
void TestCommuneCard::StartKind(int kind)
{
    Start();
    if (kind == MapQuiz)
        ChooseMenu(fTarvo1, "mLearn", "mLearnMapQuiz");
    else if (kind == NameQuiz)
        ChooseMenu(fTarvo1, "mLearn", "mLearnNameQuiz");
    else
        ChooseMenu(fTarvo1, "mQuiz", QByteArray("mQuiz" + QByteArray::number(kind)).constData());
}

void TestCommuneCard::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestCommuneCard::cardAfterEachKindsAnswer_data()
{
    QTest::addColumn<int>("kind");
    for (const int kind : {CantonQuiz, InhabitantsQuiz, WardQuiz, EmblemQuiz, MapQuiz, NameQuiz})
        QTest::newRow(qPrintable(QString::fromStdString(KindName(kind)))) << kind;
}

// Each answer shows the card of what was asked; the next question empties it, and the one after
// shows that one's.
void TestCommuneCard::cardAfterEachKindsAnswer()
{
    QFETCH(int, kind);
    StartKind(kind);
    VerifyEmpty();
    for (int question = 0; question < 3; ++question) {
        Ask();
        VerifyEmpty();
        Answer();
        if (kind == EmblemQuiz)
            VerifyCantonCard(asked);
        else
            VerifyCommuneCard(asked);
    }
}

void TestCommuneCard::screenReaderHearsNoAnswerDuringAQuestion_data()
{
    cardAfterEachKindsAnswer_data();
}

// While a question waits nothing in the map window names what is asked, the card it follows
// included; once answered, the card does.
void TestCommuneCard::screenReaderHearsNoAnswerDuringAQuestion()
{
    QFETCH(int, kind);
    StartKind(kind);
    for (int question = 0; question < 3; ++question) {
        Ask();
        QStringList names;
        if (kind == EmblemQuiz) {
            names << Line(fTarvo1->Cantons()[std::size_t(asked)]);
        } else {
            const TTownship &commune = fTarvo1->Communes()[std::size_t(asked)];
            names << Line(commune.Name) << QStringLiteral("Kanton ") + Line(commune.Canton)
                  << Line(Map().FrenchName(Map().CommuneNamed(commune.Name)));
        }
        QCOMPARE(TextsNaming(names), QStringList());
        Answer();
        QVERIFY(!TextsNaming(names).isEmpty());
    }
}

// Between questions a neighbour's link shows its card and outlines it on the map, where the
// answer's mark stays; a click on the map then looks there instead, with no outline.
void TestCommuneCard::neighbourLinkShowsItsCardAndMark()
{
    StartKind(CantonQuiz);
    Ask();
    Answer();
    const std::int32_t answered = Map().CommuneNamed(fTarvo1->Communes()[std::size_t(asked)].Name);
    std::int32_t at = answered;
    for (int step = 0; step < 3; ++step) {
        const std::int32_t next = Map().Neighbours(at).back();
        // By the mouse, and by the keyboard too: Tab reaches the links, Space follows one.
        if (step < 2) {
            Click(Links().back());
        } else {
            MapWindow()->activateWindow();
            MapView()->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(MapWindow()));
            // The application's focus follows the window's activation a moment later.
            QTRY_COMPARE(QApplication::focusWidget(), MapView());
            for (int tab = 0; tab < 20 && !Links().back()->hasFocus(); ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(Links().back()->hasFocus());
            QTest::keyClick(Links().back(), Qt::Key_Space);
        }
        VerifyCommuneCard(TownshipNamed(NameOf(next)));
        QCOMPARE(MapView()->Marks().Outlined, next);
        QCOMPARE(MapView()->Selected(), next);
        QCOMPARE(MapView()->Marks().Commune, answered);
        at = next;
    }
    const std::int32_t elsewhere = Map().CommuneNamed("Wolz");
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(elsewhere));
    VerifyCommuneCard(TownshipNamed(QStringLiteral("Wolz")));
    QCOMPARE(MapView()->Marks().Outlined, -1);
    QCOMPARE(MapView()->Marks().Commune, answered);
}

// A link kept from the last card takes no click while the next question waits, and tells
// nothing then.
void TestCommuneCard::linksAreSilentDuringAQuestion()
{
    StartKind(MapQuiz);
    Ask();
    Answer();
    const QPointer<QToolButton> link = Links().front();
    Ask();
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    link->click(); // not even when pressed by other means
    VerifyEmpty();
    QCOMPARE(MapView()->Marks().Outlined, -1);
    QCOMPARE(MapView()->Selected(), -1);
}

void TestCommuneCard::clickShowsTheCommunesCard_data()
{
    QTest::addColumn<QString>("commune");
    QTest::addColumn<bool>("frenchDiffers");
    QTest::newRow("a French name of its own") << QStringLiteral("Esch-Sauer") << true;
    QTest::newRow("the same name in French") << QStringLiteral("Bech") << false;
    QTest::newRow("the capital") << QStringLiteral("Lëtzebuerg") << true;
}

// Between questions a click on a commune, or an arrow key, shows its card; while a question waits
// a click shows none.
void TestCommuneCard::clickShowsTheCommunesCard()
{
    QFETCH(QString, commune);
    QFETCH(bool, frenchDiffers);
    Start();
    const std::int32_t region = Map().CommuneNamed(commune.toStdString());
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(region));
    VerifyCommuneCard(TownshipNamed(commune));
    QCOMPARE(CardLine("laCardFrench")->isVisible(), frenchDiffers);
    // An arrow key looks at the next commune that way, and shows its card.
    const std::int32_t west = Map().NextCommune(region, TMapDirection::West);
    QVERIFY(west >= 0);
    QTest::keyClick(MapView(), Qt::Key_Left);
    VerifyCommuneCard(TownshipNamed(NameOf(west)));
    Ask();
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(region));
    VerifyEmpty();
}

// The commune with the most neighbours, whose card is the fullest: every line shows whole, and
// every link lies in the card beside the others.
void TestCommuneCard::fullestCardReadsWhole()
{
    Start();
    std::int32_t fullest = 0;
    for (std::int32_t commune = 0; commune < std::int32_t(Map().Communes().size()); ++commune)
        if (Map().Neighbours(commune).size() > Map().Neighbours(fullest).size())
            fullest = commune;
    const QSize size = MapWindow()->size();
    QTest::mouseClick(MapView(), Qt::LeftButton, {}, PointOf(fullest));
    VerifyCommuneCard(TownshipNamed(NameOf(fullest)));
    // At its own size the window has room for the card; made smaller to fit beside the main
    // window, it grows for it, on the screen.
    if (size == QSize(420, 600))
        QCOMPARE(MapWindow()->size(), size);
    QVERIFY(MapWindow()->screen()->availableGeometry().contains(MapWindow()->frameGeometry()));
    for (const char *line : {"laMapStatus", "laCardFrench", "laCardArea", "laCardNeighbours"})
        if (CardLine(line)->isVisible())
            QTRY_VERIFY2(ShowsAllOf(CardLine(line)), line);
    QRect taken;
    for (const QToolButton *link : Links()) {
        const QRect place(link->mapTo(Card(), QPoint()), link->size());
        QVERIFY2(Card()->rect().contains(place), qPrintable(link->text()));
        QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(link->text()));
        QVERIFY(!taken.intersects(place));
        taken = place;
    }
    QVERIFY(Card()->geometry().top() >= MapView()->geometry().bottom());
    QVERIFY(MapView()->height() >= MapView()->minimumHeight());
}

// A name from the data file is shown as it is written, never read as markup; a commune the map
// lacks has a card of what the table tells.
void TestCommuneCard::dataTextsStayPlain()
{
    folder.emplace();
    StartQuizIn(*folder,
                DataLine(QStringLiteral("<b>Ëlwen</b>"), QStringLiteral("Klierf"), 3708, 'N'));
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    QVERIFY(QTest::qWaitForWindowExposed(MapWindow()));
    Ask();
    AnswerNextMessageBox(QMessageBox::Ok); // the verdict of a quiz of one question
    Answer();
    QCOMPARE(CardLine("laMapStatus")->text(),
             QStringLiteral("<b>Ëlwen</b>: Kanton Klierf, Wahlbezierk Norden, 3.708 Awunner"));
    QCOMPARE(Card()->accessibleName(), QStringLiteral("<b>Ëlwen</b>"));
    for (const QLabel *label : Card()->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!CardLine("laCardFrench")->isVisible());
    QVERIFY(!CardLine("laCardArea")->isVisible());
    QVERIFY(Links().isEmpty());
}

QTEST_MAIN(TestCommuneCard)
#include "tst_communecard.moc"
