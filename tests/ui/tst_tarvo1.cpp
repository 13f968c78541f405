// Window tests of start-up, the main window's layout, the quiz commands, About and exit.
#include "emblems.h"
#include "startup.h"
#include "tarvo1.h"
#include "windowtestkit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

namespace {

// These helpers look the control up again at every call and keep no pointer, so they stay usable
// after cleanup() has ended one quiz and the next test has started another.
QString SelectedText(const char *combo) { return MainControl<QComboBox>(combo)->currentText(); }
// isVisible() is also false for a control whose window is not yet shown, so a test may draw
// conclusions from Shown() once the main window is up, not before.
bool Shown(const char *name) { return MainControl<QWidget>(name)->isVisible(); }
QString EditText(const char *name) { return MainControl<QLineEdit>(name)->text(); }
QString LabelText(const char *name) { return MainControl<QLabel>(name)->text(); }
QPushButton *Button(const char *name) { return MainControl<QPushButton>(name); }

// Every cell of the column must hold an item, since item() returns null for a cell without one. A
// cell counts as empty here when its item's text is empty. The result has one entry per row, so
// comparing it with a list checks the number of rows too.
QStringList GridColumn(int column)
{
    QStringList cells;
    auto *grid = MainControl<QTableWidget>("sgEval");
    for (int row = 0; row < grid->rowCount(); ++row)
        cells << grid->item(row, column)->text();
    return cells;
}

// Reads the texts in list order without opening the list or changing the selected item.
QStringList ComboItems(const char *name)
{
    QStringList items;
    auto *combo = MainControl<QComboBox>(name);
    for (int index = 0; index < combo->count(); ++index)
        items << combo->itemText(index);
    return items;
}

} // namespace

// Each test, and each row of a data-driven one, gets its own data folder and its own set of
// windows, and cleanup() takes both away again. Tests therefore share no state, apart from
// application-wide settings such as the palette, which a test must restore itself.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, also when a check failed and
    // left the test early.
    void cleanup();

    void startsReadyForCantonQuiz();
    void layoutMatchesDesign_data();
    void layoutMatchesDesign();
    void listsMenusAndFonts();
    void answerListRowsAreOfDesignHeight_data();
    void answerListRowsAreOfDesignHeight();
    void feedbackLineFollowsApplicationPalette();
    void quizCommandsSetStartingState_data();
    void quizCommandsSetStartingState();
    void cantonQuizAfterCoatOfArmsQuizKeepsCount();
    void menuCommandAbandonsQuestion();
    void tabMovesBetweenTabStopsOnly();
    void countFieldTakesThreeDigitsOnly();
    void aboutBoxLeavesEverythingAsItWas();
    void cantonNamesReachPickerAtFirstActivationOnly();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void failedLoadLeavesNoPlayableQuiz_data();
    void failedLoadLeavesNoPlayableQuiz();

private:
    void Start(const QByteArray &data);
    // Empty between tests; emplace() makes a new folder for the running test. It must last as long
    // as the windows started in it.
    std::optional<TQuizFolder> folder;
};

// The short way to a running quiz. Tests that look at the state between creating and showing the
// windows, or that need the data file missing, take the steps one by one instead.
void TestMainWindow::Start(const QByteArray &data)
{
    folder.emplace();
    StartQuizIn(*folder, data);
}

void TestMainWindow::cleanup()
{
    // The reverse of the order in Start(): the quiz ends while its folder still exists.
    EndQuiz();
    folder.reset();
}

// Goes through start-up in two stages: what must hold once the windows exist, then what can be
// seen only when the main window is shown and active.
void TestMainWindow::startsReadyForCantonQuiz()
{
    folder.emplace();
    // The data has to be in place before CreateWindows(), which already loads it:
    // failedLoadLeavesNoPlayableQuiz() gets its error box during that call.
    folder->WriteData(SampleData());
    CreateWindows();
    // The quiz was set up before the window was shown, without moving the focus.
    QCOMPARE(fTarvo1->focusWidget(), nullptr);
    QCOMPARE(fTarvo1->windowTitle(), QStringLiteral("Lëtzebuerg Quiz"));
    QCOMPARE(fTarvo1->objectName(), QStringLiteral("fTarvo1"));
    QCOMPARE(LabelText("laQuiz"), QStringLiteral("Rode vum Kanton an deem d'Gemenge leien."));
    QCOMPARE(LabelText("laQuestion"), QStringLiteral("Fro"));
    QCOMPARE(SelectedText("cobCanton"), QStringLiteral("Dikrech"));
    QCOMPARE(EditText("edQuestions"), QStringLiteral("25"));
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());
    // Four rows, all with empty text: nothing has been asked or judged yet.
    QCOMPARE(GridColumn(1), QStringList(4, QString()));
    QCOMPARE(GridColumn(0), (QStringList{QStringLiteral("Froen"), QStringLiteral("Richteg"),
                                         QStringLiteral("Falsch"), QStringLiteral("Bewertung")}));
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QVERIFY(Button("btQuestion")->isEnabled());

    ShowMainWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QVERIFY(Shown("cobCanton"));
    for (const char *hidden : {"cobInhabitants", "cobWards", "btEmblem", "imEmblem"})
        QVERIFY2(!Shown(hidden), hidden);
    QCOMPARE(QApplication::focusWidget(), Button("btQuestion"));
}

// One row per control, with its place relative to its parent. The three answer lists have the same
// rectangle, because no more than one of them is visible at a time.
void TestMainWindow::layoutMatchesDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("sizedByCaption");
    // The control's name serves as the row's tag too, so a failure names the control. The last
    // argument marks labels that take their size from their text.
    const auto row = [](const char *name, int x, int y, int width, int height, bool label = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, width, height) << label;
    };
    // Checked with its full size, unlike the other labels: its caption is centred in a fixed
    // width.
    row("StaticText1", 29, 10, 420, 38);
    row("laQuestion", 10, 104, 24, 23, true);
    row("laQuiz", 10, 59, 347, 23, true);
    row("edQuestion", 10, 136, 165, 31);
    row("Label1", 10, 184, 60, 23, true);
    row("cobCanton", 10, 216, 165, 31);
    row("btQuestion", 374, 304, 94, 31);
    row("cobWards", 10, 216, 165, 31);
    row("cobInhabitants", 10, 216, 165, 31);
    row("sgEval", 304, 104, 164, 112);
    row("edEval", 10, 264, 458, 28);
    row("btEmblem", 184, 136, 94, 31);
    row("imEmblem", 80, 184, 75, 75);
    row("Label2", 10, 308, 158, 23, true);
    row("edQuestions", 175, 304, 40, 31);
}

// Also checks controls that are hidden in the canton quiz, since a hidden control keeps its
// geometry.
void TestMainWindow::layoutMatchesDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizedByCaption);
    Start(SampleData());
    const QWidget *control = fTarvo1->findChild<QWidget *>(name);
    QVERIFY(control);
    // The size of such a label depends on the font, so the row's width and height go unused and
    // the top left corner alone is compared.
    if (sizedByCaption)
        QCOMPARE(control->pos(), geometry.topLeft());
    else
        QCOMPARE(control->geometry(), geometry);
    // The central widget is 340 high and the window 365, which leaves 25 pixels outside it, where
    // the menu bar stands. size() does not count the window frame.
    QCOMPARE(fTarvo1->centralWidget()->size(), QSize(478, 340));
    QCOMPARE(fTarvo1->size(), QSize(478, 365));
}

// Pairs each answer list with the command of the quiz that shows it, as a hidden list could not be
// clicked open.
void TestMainWindow::answerListRowsAreOfDesignHeight_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("command");
    QTest::newRow("cobCanton") << QStringLiteral("cobCanton") << QStringLiteral("mQuiz1");
    QTest::newRow("cobInhabitants") << QStringLiteral("cobInhabitants") << QStringLiteral("mQuiz2");
    QTest::newRow("cobWards") << QStringLiteral("cobWards") << QStringLiteral("mQuiz3");
}

void TestMainWindow::answerListRowsAreOfDesignHeight()
{
    QFETCH(QString, list);
    QFETCH(QString, command);
    Start(SampleData());
    ChooseMenu(fTarvo1, "mQuiz", command.toLatin1().constData());
    auto *combo = fTarvo1->findChild<QComboBox *>(list);
    Click(combo);
    QAbstractItemView *view = combo->view();
    // The popup may come up after the click has returned, so its visibility is polled. The rows
    // are measured after that, when the view has been laid out.
    QTRY_VERIFY(view->isVisible());
    for (int row = 0; row < combo->count(); ++row)
        QCOMPARE(view->visualRect(combo->model()->index(row, 0)).height(), 23);
    // Escape closes the popup without choosing an item. Waiting for it to go keeps an open popup
    // from reaching into cleanup().
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

// Runs one question through under a dark palette: the line starts in the palette's base colour,
// turns lime or red when the answer is judged, and returns to the palette's colour with the next
// question.
void TestMainWindow::feedbackLineFollowsApplicationPalette()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Base, QColor(30, 30, 36));
    dark.setColor(QPalette::Text, Qt::white);
    // Set before Start(), so that the windows are created under the dark palette.
    QApplication::setPalette(dark);
    Start(SampleData());
    auto *feedback = MainControl<QLineEdit>("edEval");
    // Reads the palette anew at each call, so the same lambda gives the colour before, during and
    // after the judgement.
    const auto base = [feedback] { return feedback->palette().color(QPalette::Base); };
    const QColor themeBase = dark.color(QPalette::Base);
    // The results are stored first and checked at the end. A failed check returns from the
    // function at once, and the dark palette would then stay in force for the tests that follow.
    const bool startsThemed = base() == themeBase;
    // The button asks a question at one press and judges the answer at the next, so three presses
    // ask, judge and ask again.
    Click(Button("btQuestion"));
    Click(Button("btQuestion")); // judged: lime or red
    const QColor judged = base();
    Click(Button("btQuestion")); // the next question clears the judgement
    const QColor cleared = base();
    const QColor textColour = feedback->palette().color(QPalette::Text);
    // From here on a check may fail without leaving the dark palette behind.
    QApplication::setPalette(original);
    QVERIFY(startsThemed);
    // Either colour will do, because the test submits the preselected answer without knowing
    // whether it is right.
    QVERIFY(judged == QColor(0, 255, 0) || judged == QColor(255, 0, 0));
    QCOMPARE(cleared, themeBase);
    QCOMPARE(textColour, QColor(Qt::white));
}

void TestMainWindow::listsMenusAndFonts()
{
    Start(SampleData());
    QCOMPARE(ComboItems("cobCanton"), CantonList());
    QCOMPARE(ComboItems("cobInhabitants"),
             (QStringList{QStringLiteral("manner wéi 2.500"), QStringLiteral("2.500 bis 5.000"),
                          QStringLiteral("5.000 bis 7.500"), QStringLiteral("7.500 bis 10.000"),
                          QStringLiteral("10.000 bis 15.000"), QStringLiteral("15.000 bis 20.000"),
                          QStringLiteral("20.000 bis 50.000"), QStringLiteral("iwwer 50.000")}));
    QCOMPARE(ComboItems("cobWards"),
             (QStringList{QStringLiteral("Norden"), QStringLiteral("Osten"),
                          QStringLiteral("Süden"), QStringLiteral("Zentrum")}));

    // The menus are flattened into one list of "name=caption" entries, so a single comparison
    // covers names, captions, order and separators.
    QStringList captions;
    for (QAction *top : fTarvo1->findChild<QMenuBar *>(QStringLiteral("mMenu"))->actions()) {
        captions << top->menu()->objectName() + QLatin1Char('=') + WithoutAccessLetter(top->text());
        // An item that opens a submenu goes in under the submenu's name, and its own entries are
        // not listed. An item with a shortcut would get " key" at its end; as no expected entry
        // has that, the comparison also proves that these items have no shortcuts.
        for (QAction *item : top->menu()->actions())
            captions << (item->isSeparator()
                             ? QStringLiteral("separator")
                             : (item->menu() ? item->menu()->objectName() : item->objectName()) +
                                   QLatin1Char('=') + WithoutAccessLetter(item->text())) +
                            (item->shortcut().isEmpty() ? QString() : QStringLiteral(" key"));
    }
    // The learning commands have a menu of their own between the design's two.
    QCOMPARE(captions, (QStringList{QStringLiteral("mQuiz=Quiz"),
                                    QStringLiteral("mQuiz1=Neie Kantons-Quiz"),
                                    QStringLiteral("mQuiz2=Neien Awunner-Quiz"),
                                    QStringLiteral("mQuiz3=Neie Wahlbezierk-Quiz"),
                                    QStringLiteral("mQuiz4=Neie Wope-Quiz"),
                                    QStringLiteral("mQuizExit=Verloossen"),
                                    QStringLiteral("mLearn=Léieren"),
                                    QStringLiteral("mLearnMap=Kaart"),
                                    QStringLiteral("mLearnMapQuiz=Neie Kaart-Quiz"),
                                    QStringLiteral("mLearnNameQuiz=Neien Numm-Quiz"),
                                    QStringLiteral("mLearnNeighbourQuiz=Neien Noperen-Quiz"),
                                    QStringLiteral("mLearnCanton=Kanton"),
                                    QStringLiteral("separator"),
                                    QStringLiteral("mLearnResults=Resultater"),
                                    QStringLiteral("mLearnRepeat=Feeler widderhuelen"),
                                    QStringLiteral("separator"),
                                    QStringLiteral("mLearnRecord=Fortschrëtt notéieren"),
                                    QStringLiteral("mLearnDue=Widderhuelen"),
                                    QStringLiteral("mLearnProgress=Fortschrëtt"),
                                    QStringLiteral("separator"),
                                    QStringLiteral("mLearnFit=Plang un mech upassen…"),
                                    QStringLiteral("mLearnFitReset=Plang zrécksetzen"),
                                    QStringLiteral("mLearnExport=Fortschrëtt exportéieren…"),
                                    QStringLiteral("mLearnMerge=Fortschrëtt vun engem anere "
                                                   "Computer derbäisetzen…"),
                                    QStringLiteral("mHelp=Hëllef"),
                                    QStringLiteral("mHelpAbout=Iwwer")}));

    QCOMPARE(MainControl<QWidget>("cobCanton")->font().pixelSize(), 17);
    // The title stands at the top of its place, centred across it.
    QCOMPARE(MainControl<QLabel>("StaticText1")->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    const QFont title = MainControl<QWidget>("StaticText1")->font();
    QVERIFY(title.pixelSize() == 22 && title.bold());
    QVERIFY(MainControl<QWidget>("laQuiz")->font().underline());
    auto *grid = MainControl<QTableWidget>("sgEval");
    // QFontInfo describes the font really in use, where QFont would just repeat what was asked
    // for.
    QVERIFY(QFontInfo(grid->font()).fixedPitch());
    QCOMPARE(grid->font().pixelSize(), 17);
    // The two columns take 95 + 65 = 160 of the 164 pixels that the layout test gives the grid.
    QCOMPARE(grid->columnWidth(0), 95);
    QCOMPARE(grid->columnWidth(1), 65);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(fTarvo1->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(fTarvo1->windowFlags() & Qt::WindowMinimizeButtonHint);
    // A window of fixed size would have equal minimum and maximum sizes. This one has no maximize
    // button, yet it is not fixed.
    QVERIFY(fTarvo1->minimumSize() != fTarvo1->maximumSize());
    QCOMPARE(fTarvo1->pos(), QPoint(303, 143));

    // The feedback line shows its judgement in a face of its own.
    Click(Button("btQuestion"));
    // The second press judges the answer. Before that the feedback line is empty and would have
    // nothing to show in its font.
    Click(Button("btQuestion"));
    QVERIFY(!EditText("edEval").isEmpty());
    QCOMPARE(MainControl<QWidget>("edEval")->font().pixelSize(), 15);
}

// An empty list name stands for the coat of arms quiz, which has no answer list. The test derives
// its other expectations for that quiz from this.
void TestMainWindow::quizCommandsSetStartingState_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("canton") << QByteArray("mQuiz1")
                            << QStringLiteral("Rode vum Kanton an deem d'Gemenge leien.")
                            << QStringLiteral("cobCanton") << QStringLiteral("Dikrech");
    QTest::newRow("inhabitants") << QByteArray("mQuiz2")
                                 << QStringLiteral("Rode vun der Awunnerzuel vun de Gemengen.")
                                 << QStringLiteral("cobInhabitants")
                                 << QStringLiteral("manner wéi 2.500");
    QTest::newRow("ward") << QByteArray("mQuiz3")
                          << QStringLiteral("Rode vum Wahlbezierk zu deem d'Gemenge gehéieren.")
                          << QStringLiteral("cobWards") << QStringLiteral("Norden");
    QTest::newRow("coat of arms") << QByteArray("mQuiz4")
                                  << QStringLiteral("Rode vum Wopen, dat zu de Kantone gehéiert.")
                                  << QString() << QString();
}

void TestMainWindow::quizCommandsSetStartingState()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, title);
    QFETCH(QString, combo);
    QFETCH(QString, firstItem);
    Start(SampleData());
    // Leave every list on another item, so that the command's reset shows.
    for (const char *list : {"cobCanton", "cobInhabitants", "cobWards"})
        MainControl<QComboBox>(list)->setCurrentIndex(2);
    // The command must undo the selections made above: in the canton row, for example, the list
    // goes from index 2 back to "Dikrech".
    ChooseMenu(fTarvo1, "mQuiz", command.constData());

    QCOMPARE(LabelText("laQuiz"), title);
    QCOMPARE(LabelText("laQuestion"), QStringLiteral("Fro"));
    // Each list must be visible exactly when it is the row's own. For the coat of arms quiz the
    // name is empty and matches none, so all three must be hidden.
    for (const char *list : {"cobCanton", "cobInhabitants", "cobWards"})
        QCOMPARE(Shown(list), combo == QLatin1String(list));
    if (!combo.isEmpty())
        QCOMPARE(fTarvo1->findChild<QComboBox *>(combo)->currentText(), firstItem);
    const bool emblemQuiz = combo.isEmpty();
    QCOMPARE(Shown("btEmblem"), emblemQuiz);
    QCOMPARE(Shown("imEmblem"), emblemQuiz);
    // Has an effect in the coat of arms row alone, where the picker's button must stay disabled
    // until a question is asked. For the other quizzes the right-hand side is true and the check
    // passes.
    QVERIFY(!Button("btEmblem")->isEnabled() || !emblemQuiz);
    // The coat of arms quiz fixes the number of questions at 12 and locks the field; the others
    // leave the 25 from start-up open to editing.
    QCOMPARE(EditText("edQuestions"), emblemQuiz ? QStringLiteral("12") : QStringLiteral("25"));
    QCOMPARE(MainControl<QLineEdit>("edQuestions")->isReadOnly(), emblemQuiz);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QVERIFY(Button("btQuestion")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Button("btQuestion"));
}

// The count goes from 25 to 12 with the coat of arms quiz. The canton quiz then unlocks the field
// but does not put 25 back, so a quiz command resets the lists and not the number of questions.
void TestMainWindow::cantonQuizAfterCoatOfArmsQuizKeepsCount()
{
    Start(SampleData());
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    QCOMPARE(EditText("edQuestions"), QStringLiteral("12"));
    QVERIFY(!MainControl<QLineEdit>("edQuestions")->isReadOnly());
    QVERIFY(!Shown("btEmblem"));
    QVERIFY(!Shown("imEmblem"));
}

// Stops a quiz while its second question is open, and checks that the results, the feedback and
// the question counter all start over.
void TestMainWindow::menuCommandAbandonsQuestion()
{
    Start(SampleData());
    Click(Button("btQuestion"));
    Click(Button("btQuestion")); // answered: the grid and the feedback line are filled
    Click(Button("btQuestion")); // a second question awaits its answer
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Äntwert"));
    // Set up to catch a message box that must not come. Its record is read at the end, where
    // "seen" has to be still false.
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz1");
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QCOMPARE(GridColumn(1), QStringList(4, QString()));
    QCOMPARE(EditText("edEval"), QString());
    // Back to the style's ordinary base colour, so no lime or red is left from the first
    // question's judgement.
    QCOMPARE(MainControl<QLineEdit>("edEval")->palette().color(QPalette::Base),
             QApplication::style()->standardPalette().color(QPalette::Base));
    QCOMPARE(LabelText("laQuestion"), QStringLiteral("Fro"));
    // The abandoned question is never judged: the next press asks question 1 again.
    Click(Button("btQuestion"));
    // Two questions had been asked before the command, so "1/25" shows that the counter was reset.
    QCOMPARE(LabelText("laQuestion"), QStringLiteral("Fro 1/25."));
    // Lets the event loop run for a moment, so that a message box opened with a delay would be
    // noticed before the check.
    QTest::qWait(50);
    QVERIFY(!verdict->seen);
}

// The focus starts on btQuestion. Four presses go round the circle of two stops twice, so a third
// stop anywhere in it would show up. The count field is not among them, though it takes the focus
// by a click, as the next test shows.
void TestMainWindow::tabMovesBetweenTabStopsOnly()
{
    Start(SampleData());
    QStringList visited;
    for (int press = 0; press < 4; ++press) {
        // The key goes to whichever control has the focus at that moment, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{QStringLiteral("cobCanton"), QStringLiteral("btQuestion"),
                                   QStringLiteral("cobCanton"), QStringLiteral("btQuestion")}));
}

void TestMainWindow::countFieldTakesThreeDigitsOnly()
{
    Start(SampleData());
    auto *count = MainControl<QLineEdit>("edQuestions");
    Click(count);
    QCOMPARE(QApplication::focusWidget(), count);
    // The digits typed must replace the 25 that is there; without the selection there would be
    // room for just one more.
    count->selectAll();
    // The letters, the dash and the space are refused, and 1, 2 and 3 are taken. The field is then
    // full, so 4 and 5 are dropped and "123" remains.
    QTest::keyClicks(count, QStringLiteral("a1-b2 3c45"));
    QCOMPARE(count->text(), QStringLiteral("123"));
    QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Opens the box while a question waits for its answer, then checks that the question and the
// button's caption are unchanged.
void TestMainWindow::aboutBoxLeavesEverythingAsItWas()
{
    Start(SampleData());
    Click(Button("btQuestion"));
    const QString asked = EditText("edQuestion");
    // Must be set up before the command: a modal box would otherwise wait for an answer that
    // nobody gives.
    const auto about = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mHelp", "mHelpAbout");
    QTRY_VERIFY(about->seen);
    QCOMPARE(about->title, QStringLiteral("Iwwer \"Valdora1\""));
    QCOMPARE(about->icon, QMessageBox::Information);
    QCOMPARE(about->textFormat, Qt::PlainText);
    const QStringList lines = about->text.split(QStringLiteral("\r\n"));
    // Guards the indexing below: three lines of text, the third of them empty, and the version
    // line.
    QCOMPARE(lines.size(), 3 + 1);
    QCOMPARE(lines[0], QStringLiteral("Quiz: Lëtzebuerger Kantonen a Gemengen."));
    QCOMPARE(lines[1],
             QStringLiteral("Rode vum Kanton, der Awunnerzuel oder dem Wahlbezierk vun de "
                            "lëtzebuerger Gemengen. Rode vum Wope vun de Kantonen."));
    QCOMPARE(lines[2], QString());
    // Compares just the beginning, so whatever follows the version number is left open.
    QVERIFY(lines[3].startsWith(QStringLiteral("Versioun 2.0")));
    QCOMPARE(EditText("edQuestion"), asked);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Äntwert"));
}

// Takes the start-up steps singly to see the picker's names at three moments: empty after
// creation, filled once the main window has become active, and untouched when it becomes active
// again.
void TestMainWindow::cantonNamesReachPickerAtFirstActivationOnly()
{
    folder.emplace();
    folder->WriteData(SampleData());
    CreateWindows();
    // A value-initialized TCantonNames, in which every name is an empty string.
    QCOMPARE(fEmblems->CantonNames, TCantonNames{});
    ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QStringList received;
    for (const std::string &name : fEmblems->CantonNames)
        received << QString::fromStdString(name);
    QCOMPARE(received, CantonList());

    // A later activation copies nothing.
    fEmblems->CantonNames[0] = "changed";
    // The main window has to lose activation before it can be activated a second time, and showing
    // the picker takes it away.
    fEmblems->show();
    QVERIFY(QTest::qWaitForWindowActive(fEmblems));
    fEmblems->hide();
    fTarvo1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fTarvo1));
    QCOMPARE(fEmblems->CantonNames[0], std::string("changed"));
}

void TestMainWindow::closingEndsTheProgram_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Verloossen") << true;
    QTest::newRow("close box") << false;
}

// Does not watch the process end. It checks the conditions under which Qt quits: the main window
// counts for quitting, quitting on the last close is switched on, and no top-level window is left
// visible.
void TestMainWindow::closingEndsTheProgram()
{
    QFETCH(bool, byMenu);
    Start(SampleData());
    if (byMenu)
        ChooseMenu(fTarvo1, "mQuiz", "mQuizExit");
    else
        fTarvo1->windowHandle()->close();
    // The application quits when its last quit-on-close window closes, and this was it.
    QTRY_VERIFY(!fTarvo1->isVisible());
    QVERIFY(fTarvo1->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(QApplication::quitOnLastWindowClosed());
    for (const QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void TestMainWindow::failedLoadLeavesNoPlayableQuiz_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<QString>("message");
    // Here no file is written at all, so the empty data is not used.
    QTest::newRow("no file") << QByteArray() << false << QStringLiteral("File not found.");
    // The sample data followed by one bad record: a name padded to 20 characters, a canton padded
    // to 15, then the six characters "  95 0" where the number belongs. The blank between 5 and 0
    // makes it no integer, and the message quotes all six characters, leading blanks included. One
    // bad record at the end is enough to leave no playable quiz, despite the records before it.
    QTest::newRow("invalid number") << SampleData() + QByteArray("Broken").leftJustified(20) +
                                           QByteArray("Wolz").leftJustified(15) + "  95 0N\n"
                                    << true << QStringLiteral("\"  95 0\" is an invalid integer.");
}

// After a failed load the program still comes up, in the canton quiz's starting state but with the
// question button disabled, and no quiz command may enable it.
void TestMainWindow::failedLoadLeavesNoPlayableQuiz()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, writeFile);
    QFETCH(QString, message);
    folder.emplace();
    if (writeFile)
        folder->WriteData(data);
    // Must be set up before CreateWindows(), because the error box appears during that call;
    // "seen" is therefore checked right after it, without polling.
    const auto error = AnswerNextMessageBox(QMessageBox::Ok);
    CreateWindows();
    QVERIFY(error->seen);
    QCOMPARE(error->title, QCoreApplication::applicationName());
    QCOMPARE(error->icon, QMessageBox::Critical);
    QCOMPARE(error->text,
             message + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                      "Press Abort to kill the program."));
    ShowMainWindow();
    // Being exposed is enough here, as no check of the keyboard focus follows.
    QVERIFY(QTest::qWaitForWindowExposed(fTarvo1));
    // The canton quiz's starting state, with nothing to ask.
    QCOMPARE(LabelText("laQuiz"), QStringLiteral("Rode vum Kanton an deem d'Gemenge leien."));
    QVERIFY(Shown("cobCanton"));
    for (const char *hidden : {"cobInhabitants", "cobWards", "btEmblem", "imEmblem"})
        QVERIFY2(!Shown(hidden), hidden);
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Fro"));
    QVERIFY(!Button("btQuestion")->isEnabled());
    // Choosing a quiz normally enables the button, so each of the four commands is tried against
    // the failed load.
    for (const char *command : {"mQuiz1", "mQuiz2", "mQuiz3", "mQuiz4"}) {
        ChooseMenu(fTarvo1, "mQuiz", command);
        QVERIFY2(!Button("btQuestion")->isEnabled(), command);
    }
    // The rest of the program must go on working: the menu still opens the About box.
    const auto about = AnswerNextMessageBox(QMessageBox::Ok);
    ChooseMenu(fTarvo1, "mHelp", "mHelpAbout");
    QTRY_VERIFY(about->seen);
}

// Makes a main() that creates the QApplication and runs the private slots as tests. The include
// after it is needed because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_tarvo1.moc"
