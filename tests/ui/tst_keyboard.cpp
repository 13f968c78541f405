// Window tests of playing by keyboard: access letters in the menus, Return on the question
// button, and the picker's arrow keys and Return.
#include "emblemimage.h"
#include "emblempicture.h"
#include "emblems.h"
#include "windowtestkit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

QPushButton *Button(const char *name) { return MainControl<QPushButton>(name); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }
QMenuBar *MenuBar() { return MainControl<QMenuBar>("mMenu"); }

TEmblemImage *PickerSlot(int slot)
{
    return fEmblems->findChild<TEmblemImage *>(QStringLiteral("imEmblem%1").arg(slot + 1));
}

QList<int> StretchedSlots()
{
    QList<int> stretched;
    for (int slot = 0; slot < CantonCount; ++slot)
        if (PickerSlot(slot)->stretch())
            stretched << slot;
    return stretched;
}

// The slot whose picture is the canton's, as the picker shows it now.
int SlotShowing(const QString &canton)
{
    const QImage picture = LoadEmblemPicture(canton.toStdString()).Pixels;
    for (int slot = 0; slot < CantonCount; ++slot)
        if (PickerSlot(slot)->picture() == picture)
            return slot;
    return -1;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Keys go to the focus widget, and a modal window just shown may not have it yet on a busy
// machine; one that never gets it is closed, so that the test fails instead of waiting.
bool TakesTheKeys(QWidget *window)
{
    if (QTest::qWaitFor([window] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
        }))
        return true;
    window->close();
    return false;
}

// What the menu bar or a menu draws, with its access letters as they are and, to compare,
// with the captions that the design writes: those have none.
QImage Drawing(QWidget *menus) { return menus->grab().toImage(); }

QImage DrawingWithDesignCaptions(QWidget *menus)
{
    const QList<QAction *> items = menus->actions();
    QStringList captions;
    for (QAction *item : items) {
        captions << item->text();
        item->setText(WithoutAccessLetter(item->text()));
    }
    const QImage drawing = Drawing(menus);
    for (qsizetype index = 0; index < items.size(); ++index)
        items[index]->setText(captions[index]);
    return drawing;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void accessLettersAreDistinct();
    void altLetterOpensMenuAndLetterChoosesCommand_data();
    void altLetterOpensMenuAndLetterChoosesCommand();
    void menusShowAccessLettersOnlyWhileAltIsHeld();
    void labelLettersReachTheirFields_data();
    void labelLettersReachTheirFields();
    void returnAsksAndAnswers_data();
    void returnAsksAndAnswers();
    void returnOnAnotherControlAsksNothing();
    void arrowsMoveSelection_data();
    void arrowsMoveSelection();
    void coatOfArmsQuestionByKeyboard();

private:
    void Start();
    std::optional<TQuizFolder> folder;
};

void TestKeyboard::Start()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

void TestKeyboard::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestKeyboard::accessLettersAreDistinct()
{
    Start();
    const auto checkDistinct = [](const QList<QAction *> &items, const QString &where) {
        QList<QKeySequence> letters;
        for (const QAction *item : items) {
            if (item->isSeparator())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(where + QLatin1Char(' ') + item->text()));
            QVERIFY2(!letters.contains(letter),
                     qPrintable(where + QLatin1Char(' ') + item->text()));
            letters << letter;
        }
    };
    checkDistinct(MenuBar()->actions(), QStringLiteral("menu bar"));
    for (const QAction *title : MenuBar()->actions())
        checkDistinct(title->menu()->actions(), title->menu()->objectName());
}

void TestKeyboard::altLetterOpensMenuAndLetterChoosesCommand_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Qt::Key>("menuLetter");
    QTest::addColumn<Qt::Key>("commandLetter");
    QTest::addColumn<Qt::KeyboardModifiers>("commandModifiers");
    const auto row = [](const char *menu, const char *command, Qt::Key menuLetter,
                        Qt::Key commandLetter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::newRow(command) << QString::fromLatin1(menu) << QString::fromLatin1(command)
                               << menuLetter << commandLetter << modifiers;
    };
    row("mQuiz", "mQuiz1", Qt::Key_Q, Qt::Key_K);
    row("mQuiz", "mQuiz2", Qt::Key_Q, Qt::Key_A);
    row("mQuiz", "mQuiz3", Qt::Key_Q, Qt::Key_B);
    row("mQuiz", "mQuiz4", Qt::Key_Q, Qt::Key_W);
    row("mQuiz", "mQuizExit", Qt::Key_Q, Qt::Key_V);
    row("mLearn", "mLearnMap", Qt::Key_L, Qt::Key_K);
    row("mLearn", "mLearnMapQuiz", Qt::Key_L, Qt::Key_Q);
    row("mLearn", "mLearnResults", Qt::Key_L, Qt::Key_R);
    row("mLearn", "mLearnRepeat", Qt::Key_L, Qt::Key_F);
    row("mHelp", "mHelpAbout", Qt::Key_H, Qt::Key_I);
    // Alt may still be held when the command's letter is typed.
    QTest::newRow("mQuiz2 with Alt held")
        << QStringLiteral("mQuiz") << QStringLiteral("mQuiz2") << Qt::Key_Q << Qt::Key_A
        << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestKeyboard::altLetterOpensMenuAndLetterChoosesCommand()
{
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(Qt::Key, menuLetter);
    QFETCH(Qt::Key, commandLetter);
    QFETCH(Qt::KeyboardModifiers, commandModifiers);
    Start();
    auto *popup = fTarvo1->findChild<QMenu *>(menu);
    auto *action = fTarvo1->findChild<QAction *>(command);
    QVERIFY(popup && action);
    // A disabled command takes no letter; whether "Feeler widderhuelen" may be chosen is not
    // the keyboard's business, so it is offered here.
    action->setEnabled(true);
    QSignalSpy chosen(action, &QAction::triggered);
    const auto about = AnswerNextMessageBox(QMessageBox::Ok);

    PressKey(menuLetter, Qt::AltModifier);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(chosen.count(), 0);
    QTest::keyClick(popup, commandLetter, commandModifiers);
    QCOMPARE(chosen.count(), 1);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(about->seen, command == QLatin1String("mHelpAbout"));
}

void TestKeyboard::menusShowAccessLettersOnlyWhileAltIsHeld()
{
    Start();
    QMenuBar *bar = MenuBar();
    const QImage unmarked = Drawing(bar);
    QCOMPARE(unmarked, DrawingWithDesignCaptions(bar));
    QTest::keyPress(fTarvo1, Qt::Key_Alt);
    QVERIFY(Drawing(bar) != unmarked);
    QTest::keyRelease(fTarvo1, Qt::Key_Alt);
    // Alt alone hands the menu bar the keyboard, as Qt does; Escape takes it back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(Drawing(bar), unmarked);

    // An open menu, opened with the mouse, shows no letters either until Alt is held.
    auto *quiz = MainControl<QMenu>("mQuiz");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(quiz->menuAction()).center());
    QTRY_VERIFY(quiz->isVisible());
    const QImage menuUnmarked = Drawing(quiz);
    QCOMPARE(menuUnmarked, DrawingWithDesignCaptions(quiz));
    QTest::keyPress(quiz, Qt::Key_Alt);
    QVERIFY(Drawing(quiz) != menuUnmarked);
    QTest::keyRelease(quiz, Qt::Key_Alt);
    QCOMPARE(Drawing(quiz), menuUnmarked);
    QTest::keyClick(quiz, Qt::Key_Escape);
    QTRY_VERIFY(!quiz->isVisible());
}

void TestKeyboard::labelLettersReachTheirFields_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Qt::Key>("letter");
    QTest::addColumn<QString>("field");
    QTest::newRow("count field") << QByteArray("mQuiz1") << Qt::Key_U
                                 << QStringLiteral("edQuestions");
    QTest::newRow("count field, coat of arms quiz")
        << QByteArray("mQuiz4") << Qt::Key_U << QStringLiteral("edQuestions");
    QTest::newRow("canton list") << QByteArray("mQuiz1") << Qt::Key_N
                                 << QStringLiteral("cobCanton");
    QTest::newRow("band list") << QByteArray("mQuiz2") << Qt::Key_N
                               << QStringLiteral("cobInhabitants");
    QTest::newRow("ward list") << QByteArray("mQuiz3") << Qt::Key_N << QStringLiteral("cobWards");
}

// The count field and the lists of kinds 2 and 3 are no tab stops; their labels' letters reach
// them, and Tab goes round the design's stops as before.
void TestKeyboard::labelLettersReachTheirFields()
{
    QFETCH(QByteArray, command);
    QFETCH(Qt::Key, letter);
    QFETCH(QString, field);
    Start();
    ChooseMenu(fTarvo1, "mQuiz", command.constData());
    QTRY_COMPARE(QApplication::focusWidget(), Button("btQuestion"));
    PressKey(letter, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), MainControl<QWidget>(field.toLatin1().constData()));
    QVERIFY(!MainControl<QMenu>("mQuiz")->isVisible());
    QVERIFY(!MainControl<QMenu>("mLearn")->isVisible());

    Button("btQuestion")->setFocus();
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(),
             command == "mQuiz1" ? QStringLiteral("cobCanton") : QStringLiteral("btQuestion"));
}

void TestKeyboard::returnAsksAndAnswers_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::returnAsksAndAnswers()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Start();
    QCOMPARE(QApplication::focusWidget(), Button("btQuestion"));
    PressKey(key, modifiers);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Äntwert"));
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro 1/25."));
    QVERIFY(!EditText("edQuestion").isEmpty());
    PressKey(key, modifiers);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QVERIFY(!EditText("edEval").isEmpty());
    PressKey(key, modifiers);
    QCOMPARE(MainControl<QLabel>("laQuestion")->text(), QStringLiteral("Fro 2/25."));
}

void TestKeyboard::returnOnAnotherControlAsksNothing()
{
    Start();
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), MainControl<QWidget>("cobCanton"));
    PressKey(Qt::Key_Return);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QCOMPARE(EditText("edQuestion"), QString());
}

void TestKeyboard::arrowsMoveSelection_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("selected");
    // The arrows are given by their initials: Left, Right, Up, Down.
    QTest::newRow("right selects the first picture") << -1 << QStringLiteral("R") << 0;
    QTest::newRow("down selects the first picture") << -1 << QStringLiteral("D") << 0;
    QTest::newRow("right along the top row") << -1 << QStringLiteral("RRR") << 2;
    QTest::newRow("right from the top row's end") << -1 << QStringLiteral("RRRRRRR") << 6;
    QTest::newRow("right stops at the last picture") << -1 << QString(14, QLatin1Char('R')) << 11;
    QTest::newRow("left stops at the first picture") << -1 << QStringLiteral("RRLLL") << 0;
    QTest::newRow("down and up again") << -1 << QStringLiteral("RRDU") << 1;
    QTest::newRow("down stays in the bottom row") << -1 << QStringLiteral("RDD") << 6;
    QTest::newRow("up stays in the top row") << -1 << QStringLiteral("RRU") << 1;
    QTest::newRow("down from a clicked picture") << 4 << QStringLiteral("D") << 10;
    QTest::newRow("left from the bottom row's start") << 6 << QStringLiteral("L") << 5;
}

void TestKeyboard::arrowsMoveSelection()
{
    QFETCH(int, clicked);
    QFETCH(QString, arrows);
    QFETCH(int, selected);
    Start();
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(Button("btQuestion"));
    QList<int> stretched;
    QString focused;
    OnNextModalDialog(
        [&](QWidget *picker) {
            if (!TakesTheKeys(picker))
                return;
            if (clicked >= 0)
                Click(PickerSlot(clicked));
            for (const QChar arrow : arrows) {
                const Qt::Key key = arrow == QLatin1Char('L')   ? Qt::Key_Left
                                    : arrow == QLatin1Char('R') ? Qt::Key_Right
                                    : arrow == QLatin1Char('U') ? Qt::Key_Up
                                                                : Qt::Key_Down;
                PressKey(key);
            }
            stretched = StretchedSlots();
            focused = QApplication::focusWidget()->objectName();
            PressKey(Qt::Key_Escape);
        },
        "TfEmblems");
    Click(Button("btEmblem"));
    QVERIFY(!fEmblems->isVisible());
    QCOMPARE(stretched, QList<int>{selected});
    QCOMPARE(focused, QStringLiteral("btOK"));
}

void TestKeyboard::coatOfArmsQuestionByKeyboard()
{
    Start();
    PressKey(Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(MainControl<QMenu>("mQuiz")->isVisible());
    QTest::keyClick(MainControl<QMenu>("mQuiz"), Qt::Key_W);
    QTRY_COMPARE(QApplication::focusWidget(), Button("btQuestion"));
    PressKey(Qt::Key_Return);
    const QString asked = EditText("edQuestion");
    QCOMPARE(QApplication::focusWidget(), Button("btEmblem"));

    bool closedByReturn = false;
    OnNextModalDialog(
        [&closedByReturn](QWidget *picker) {
            if (!TakesTheKeys(picker))
                return;
            const int slot = SlotShowing(EditText("edQuestion"));
            for (int step = 0; step <= slot; ++step)
                PressKey(Qt::Key_Right);
            PressKey(Qt::Key_Return);
            closedByReturn = !picker->isVisible();
            if (!closedByReturn)
                PressKey(Qt::Key_Escape); // a failure must not leave the test waiting
        },
        "TfEmblems");
    PressKey(Qt::Key_Return); // "Wopen", which has the focus after the question
    QVERIFY(closedByReturn);
    QCOMPARE(fEmblems->Chosen, asked.toStdString());
    QCOMPARE(MainControl<TEmblemImage>("imEmblem")->picture(),
             LoadEmblemPicture(asked.toStdString()).Pixels);

    // The window manager gives the keyboard back to the main window; offscreen nobody does.
    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QCOMPARE(QApplication::focusWidget(), Button("btEmblem"));
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Button("btQuestion"));
    PressKey(Qt::Key_Return);
    QCOMPARE(EditText("edEval"), QStringLiteral("Dat ass richteg!"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
