// Window tests of the name quiz: typed answers judged folded with the quiz's texts, Return
// in the field and in the completion list, the results and "Feeler widderhuelen", and a question
// that names its commune nowhere before the answer.
#include "mapview.h"
#include "quizrules.h"
#include "windowtestkit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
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

const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

QPushButton *QuestionButton() { return MainControl<QPushButton>("btQuestion"); }
QLineEdit *AnswerField() { return MainControl<QLineEdit>("edAnswer"); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }
TMapView *MapView() { return fTarvo1->findChild<TMapView *>(QStringLiteral("pbMap")); }
QString Name(std::int32_t township)
{
    return QString::fromStdString(fTarvo1->Communes()[std::size_t(township)].Name);
}

// Typed as a user types, one key at a time, letters beyond ASCII too.
void Type(QLineEdit *edit, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), {});
}

// A key as a user presses it: to the completion list while that is open.
void Press(Qt::Key key)
{
    QWidget *popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
}

// The name in small letters, its accents dropped and its hyphens typed as blanks.
QString Folded(const QString &name)
{
    QString folded;
    for (const QChar character : name.normalized(QString::NormalizationForm_D)) {
        if (character.category() != QChar::Mark_NonSpacing)
            folded += character == u'-' ? QChar(u' ') : character.toLower();
    }
    return folded;
}

// Every text a user or a screen reader can take from the windows: labels, edits, window
// titles, tooltips and what the accessibility interface tells of each widget.
QStringList ShownTexts()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets << window;
        for (QWidget *widget : widgets) {
            if (!widget->isVisible())
                continue;
            texts << widget->windowTitle() << widget->toolTip() << widget->statusTip();
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                texts << edit->text();
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
                for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description,
                                                     QAccessible::Value, QAccessible::Help})
                    texts << accessible->text(kind);
        }
    }
    return texts;
}

// The pixels of the region's box on the map in the selection's dark blue.
int BluePixels(std::int32_t region)
{
    const QImage picture = MapView()->grab().toImage();
    const QRect box = MapView()
                          ->ToView()
                          .mapRect(MapView()->Map().Communes()[std::size_t(region)].Bounds)
                          .toAlignedRect() &
                      picture.rect();
    int blue = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            blue += picture.pixelColor(x, y) == QColor(0, 40, 160);
    }
    return blue;
}

QString TooltipAt(std::int32_t region)
{
    QToolTip::hideText();
    const QPointF label = MapView()->Map().Communes()[std::size_t(region)].LabelPoint;
    const QPoint point = MapView()->ToView().map(label).toPoint();
    QHelpEvent help(QEvent::ToolTip, point, MapView()->mapToGlobal(point));
    QApplication::sendEvent(MapView(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestNameQuiz : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startsWithTheAnswerField();
    void typedAnswersJudged_data();
    void typedAnswersJudged();
    void completionTakesTheNameChosen();
    void frenchNamesJudged_data();
    void frenchNamesJudged();
    void completionOffersFrenchNames();
    void questionNamesItsCommuneNowhere();
    void missedNamesAreAskedAgain();

private:
    void Start();
    std::int32_t Ask();
    std::optional<TQuizFolder> folder;
    std::int32_t asked = -1;
    std::vector<TJudgedQuestion> judged;
};

void TestNameQuiz::Start()
{
    folder.emplace();
    StartQuizIn(*folder, ShippedData());
    judged.clear();
    connect(fTarvo1, &TfTarvo1::questionAsked, this,
            [this](std::int32_t, std::int32_t entry) { asked = entry; });
    connect(fTarvo1, &TfTarvo1::answerJudged, this,
            [this](const TJudgedQuestion &question) { judged.push_back(question); });
    ChooseMenu(fTarvo1, "mLearn", "mLearnNameQuiz");
    QVERIFY(QTest::qWaitForWindowExposed(MapView()->window()));
}

std::int32_t TestNameQuiz::Ask()
{
    Click(QuestionButton());
    return asked;
}

void TestNameQuiz::cleanup()
{
    QToolTip::hideText();
    EndQuiz();
    folder.reset();
}

void TestNameQuiz::startsWithTheAnswerField()
{
    Start();
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), QStringLiteral("Wéi heescht déi blo Gemeng?"));
    QVERIFY(AnswerField()->isVisible());
    QCOMPARE(AnswerField()->geometry(), MainControl<QWidget>("cobCanton")->geometry());
    // The label names the field for a screen reader, and its access letter reaches it.
    QCOMPARE(MainControl<QLabel>("Label1")->buddy(), AnswerField());
    for (const char *hidden : {"cobCanton", "cobInhabitants", "cobWards", "btEmblem", "imEmblem"})
        QVERIFY2(!MainControl<QWidget>(hidden)->isVisible(), hidden);
    QVERIFY(MainControl<QAction>("mLearnMap")->isChecked());
    QCOMPARE(QApplication::focusWidget(), QuestionButton());

    // Asked, the field takes the keys; another quiz hides it again.
    Ask();
    QCOMPARE(QApplication::focusWidget(), AnswerField());
    QVERIFY(!AnswerField()->isReadOnly());
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    QVERIFY(!AnswerField()->isVisible());
    QVERIFY(MainControl<QWidget>("cobCanton")->isVisible());
}

void TestNameQuiz::typedAnswersJudged_data()
{
    QTest::addColumn<QString>("commune");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("exact") << "Ärenzdallgemeng"
                           << "Ärenzdallgemeng" << true;
    QTest::newRow("folded accents and case") << "Réiden op der Atert"
                                             << "reiden op der atert" << true;
    QTest::newRow("folded hyphen") << "Esch-Sauer"
                                   << "esch sauer" << true;
    QTest::newRow("folded blanks") << "Weiler zum Tuer"
                                   << "WeilerZumTuer" << true;
    QTest::newRow("another commune's name") << "Esch-Sauer"
                                            << "Esch-Uelzecht" << false;
    QTest::newRow("empty") << "Bech"
                           << "" << false;
    QTest::newRow("no commune's name") << "Bech"
                                       << "Atlantis" << false;
}

void TestNameQuiz::typedAnswersJudged()
{
    QFETCH(QString, commune);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    Start();
    const std::int32_t entry = EntryNamed(commune);
    QVERIFY(entry >= 0);
    fTarvo1->RepeatQuestions(NameQuiz, {entry});
    QCOMPARE(Name(Ask()), commune);
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok); // a quiz of one question
    const QString &name = commune;
    Type(AnswerField(), typed);
    QCOMPARE(AnswerField()->text(), typed);
    Press(Qt::Key_Return);
    QCOMPARE(QuestionButton()->text(), QStringLiteral("Fro"));
    QVERIFY(verdict->seen);

    QCOMPARE(EditText("edEval"),
             right ? QStringLiteral("Dat ass richteg!")
                   : QStringLiteral("Falsch! Dat ass %1 am Kanton %2.")
                         .arg(name, QString::fromStdString(
                                        fTarvo1->Communes()[std::size_t(entry)].Canton)));
    QCOMPARE(MainControl<QLineEdit>("edEval")->palette().color(QPalette::Base), right ? Lime : Red);
    QCOMPARE(judged.back().Kind, NameQuiz);
    QCOMPARE(QString::fromStdString(judged.back().Question), name);
    QCOMPARE(QString::fromStdString(judged.back().Given), typed);
    QCOMPARE(QString::fromStdString(judged.back().Right), name);
    QCOMPARE(judged.back().Correct, right);
    QCOMPARE(ScoreColumn(), ExpectedScore(1, right ? 1 : 0));
    // The answer stays as typed, no longer to be changed, and the map marks the commune.
    QCOMPARE(AnswerField()->text(), typed);
    QVERIFY(AnswerField()->isReadOnly());
    QCOMPARE(MapView()->Marks().Commune, MapView()->Map().CommuneNamed(name.toStdString()));
    QCOMPARE(MapView()->Marks().Asked, -1);

    // The results window shows the answer as it was typed.
    ChooseMenu(fTarvo1, "mLearn", "mLearnResults");
    auto *table =
        MainControl<QWidget>("fResults")->findChild<QTableView *>(QStringLiteral("tvResults"));
    const QAbstractItemModel *model = table->model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 1).data().toString(), name);
    QCOMPARE(model->index(0, 2).data().toString(), typed.isEmpty() ? QStringLiteral("–") : typed);
    QCOMPARE(model->index(0, 3).data().toString(), name);
}

// The list offers the names folded; Return there takes the one chosen and answers with it.
void TestNameQuiz::completionTakesTheNameChosen()
{
    Start();
    const std::int32_t township = Ask();
    const QString name = Name(township);
    Type(AnswerField(), Folded(name).left(name.size() - 1));
    QAbstractItemView *list = AnswerField()->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    // Down to the commune's own row among those offered.
    const QAbstractItemModel *offered = list->model();
    int row = 0;
    while (row < offered->rowCount() && offered->index(row, 0).data().toString() != name)
        ++row;
    QVERIFY2(row < offered->rowCount(), qPrintable(name));
    for (int step = 0; step <= row; ++step)
        Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(AnswerField()->text(), name);
    QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
}

void TestNameQuiz::frenchNamesJudged_data()
{
    QTest::addColumn<QString>("commune");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("French name") << "Klierf"
                                 << "Clervaux"
                                 << "Dat ass richteg! Op Lëtzebuergesch: Klierf.";
    QTest::newRow("French name folded, small letters")
        << "Klierf"
        << "clervaux"
        << "Dat ass richteg! Op Lëtzebuergesch: Klierf.";
    QTest::newRow("French name with blanks for hyphens")
        << "Esch-Uelzecht"
        << "Esch sur Alzette"
        << "Dat ass richteg! Op Lëtzebuergesch: Esch-Uelzecht.";
    QTest::newRow("French name without its accent")
        << "Esch-Sauer"
        << "esch sur sure"
        << "Dat ass richteg! Op Lëtzebuergesch: Esch-Sauer.";
    QTest::newRow("Luxembourgish name") << "Klierf"
                                        << "klierf"
                                        << "Dat ass richteg!";
    QTest::newRow("another commune's French name") << "Esch-Sauer"
                                                   << "Esch-sur-Alzette"
                                                   << "Falsch! Dat ass Esch-Sauer am Kanton Wolz.";
}

// The official French name is right as well; the line then tells the Luxembourgish one, and
// the record keeps what was typed.
void TestNameQuiz::frenchNamesJudged()
{
    QFETCH(QString, commune);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    Start();
    const std::int32_t entry = EntryNamed(commune);
    QVERIFY(entry >= 0);
    fTarvo1->RepeatQuestions(NameQuiz, {entry});
    QCOMPARE(Name(Ask()), commune);
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    Type(AnswerField(), typed);
    Press(Qt::Key_Return);
    QVERIFY(verdict->seen);
    QCOMPARE(EditText("edEval"), line);
    const bool right = line.startsWith(QStringLiteral("Dat ass richteg!"));
    QCOMPARE(MainControl<QLineEdit>("edEval")->palette().color(QPalette::Base), right ? Lime : Red);
    QCOMPARE(MainControl<QLineEdit>("edEval")->cursorPosition(),
             line == QStringLiteral("Dat ass richteg!") ? int(line.size()) : 0);
    QCOMPARE(judged.back().Correct, right);
    QCOMPARE(QString::fromStdString(judged.back().Given), typed);
    QCOMPARE(QString::fromStdString(judged.back().Right), commune);
}

// French names are offered beside their communes' own, and the one chosen is put in the field.
void TestNameQuiz::completionOffersFrenchNames()
{
    Start();
    Ask();
    Type(AnswerField(), QStringLiteral("clerv"));
    QAbstractItemView *list = AnswerField()->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    const QAbstractItemModel *offered = list->model();
    QCOMPARE(offered->rowCount(), 1);
    QCOMPARE(offered->index(0, 0).data().toString(), QStringLiteral("Clervaux (Klierf)"));
    // The own names still match by themselves.
    AnswerField()->clear();
    Type(AnswerField(), QStringLiteral("klier"));
    QTRY_COMPARE(offered->rowCount(), 1);
    QCOMPARE(offered->index(0, 0).data().toString(), QStringLiteral("Klierf"));
    AnswerField()->clear();
    Type(AnswerField(), QStringLiteral("sur alz"));
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(offered->index(0, 0).data().toString(),
             QStringLiteral("Esch-sur-Alzette (Esch-Uelzecht)"));
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(AnswerField()->text(), QStringLiteral("Esch-sur-Alzette"));
}

void TestNameQuiz::questionNamesItsCommuneNowhere()
{
    Start();
    const QStringList before = ShownTexts();
    for (int question = 0; question < 10; ++question) {
        const std::int32_t township = Ask();
        const QString name = Name(township);
        const std::int32_t region = MapView()->Map().CommuneNamed(name.toStdString());
        QCOMPARE(MapView()->Marks().Asked, region);
        QVERIFY2(BluePixels(region) > 20, qPrintable(name)); // in the selection's dark blue
        QCOMPARE(MapView()->Marks().Commune, -1);
        QCOMPARE(MapView()->Marks().Outlined, -1);
        QCOMPARE(MapView()->Selected(), -1); // no entry of the map's is the selected one
        QCOMPARE(EditText("edQuestion"), QString());
        QCOMPARE(MapView()->accessibleDescription(), QStringLiteral("Gefrot: déi blo Gemeng."));
        QCOMPARE(TooltipAt(region), QString());
        // A text that names it anywhere, unless it did so before the quiz began (a canton of
        // the same name in the lists, say).
        for (const QString &text : ShownTexts())
            QVERIFY2(!text.contains(name) || before.contains(text), qPrintable(text));
        Click(QuestionButton());
        QVERIFY(MapView()->accessibleDescription().contains(name));
    }
}

// Practising the missed names is a name quiz again, over them alone.
void TestNameQuiz::missedNamesAreAskedAgain()
{
    Start();
    MainControl<QLineEdit>("edQuestions")->setText(QStringLiteral("10"));
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    QSet<std::int32_t> missed;
    for (int question = 0; question < 10; ++question) {
        const std::int32_t township = Ask();
        if (question % 3 == 0)
            missed.insert(township);
        else
            Type(AnswerField(), Name(township));
        Click(QuestionButton());
    }
    QVERIFY(verdict->seen);
    ChooseMenu(fTarvo1, "mLearn", "mLearnRepeat");
    QCOMPARE(MainControl<QLabel>("laQuiz")->text(), QStringLiteral("Wéi heescht déi blo Gemeng?"));
    QVERIFY(AnswerField()->isVisible());
    QCOMPARE(EditText("edQuestions"), QString::number(missed.size()));
    QSet<std::int32_t> askedAgain;
    const auto secondVerdict = AnswerNextMessageBox(QMessageBox::Ok);
    for (int question = 0; question < missed.size(); ++question) {
        askedAgain.insert(Ask());
        QCOMPARE(MapView()->Marks().Asked,
                 MapView()->Map().CommuneNamed(Name(asked).toStdString()));
        Click(QuestionButton());
    }
    QCOMPARE(askedAgain, missed);
    QVERIFY(secondVerdict->seen);
}

QTEST_MAIN(TestNameQuiz)
#include "tst_namequiz.moc"
