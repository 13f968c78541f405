// Tests that a screen reader can name, read and use every control, through Qt's accessibility.
#include "emblemimage.h"
#include "emblems.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString AccessibleName(QObject *object) { return Accessible(object)->text(QAccessible::Name); }

// Every text a screen reader can reach below the interface.
QStringList ReadableTexts(QAccessibleInterface *node)
{
    QStringList texts{node->text(QAccessible::Name), node->text(QAccessible::Value),
                      node->text(QAccessible::Description)};
    for (int child = 0; child < node->childCount(); ++child)
        texts += ReadableTexts(node->child(child));
    return texts;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsHaveNames_data();
    void controlsHaveNames();
    void answerListsAreNamedAndLabelled_data();
    void answerListsAreNamedAndLabelled();
    void everyMenuItemIsNamed();
    void feedbackAndDialogTextsAreReadable();
    void pickerPicturesAreReachableButAnonymous();
    void windowsBesideTheQuizAreWindows();

private:
    std::optional<TQuizFolder> folder;
};

void TestAccessibility::init()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

void TestAccessibility::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestAccessibility::controlsHaveNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("question button") << QStringLiteral("btQuestion") << QStringLiteral("Fro");
    QTest::newRow("Wopen button") << QStringLiteral("btEmblem") << QStringLiteral("Wopen");
    QTest::newRow("question field") << QStringLiteral("edQuestion") << QStringLiteral("Fro");
    QTest::newRow("count field") << QStringLiteral("edQuestions") << QStringLiteral("Unzuel vun de Froen");
    QTest::newRow("feedback line") << QStringLiteral("edEval") << QStringLiteral("Resultat");
    QTest::newRow("score grid") << QStringLiteral("sgEval") << QStringLiteral("Punkten");
    QTest::newRow("picked emblem") << QStringLiteral("imEmblem") << QStringLiteral("Gewielte Wopen");
}

void TestAccessibility::controlsHaveNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(AccessibleName(fTarvo1->findChild<QWidget *>(control)), name);
}

void TestAccessibility::answerListsAreNamedAndLabelled_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("cantons") << QByteArray("mQuiz1") << QStringLiteral("cobCanton")
                             << QStringLiteral("Äntwert: Kanton");
    QTest::newRow("bands") << QByteArray("mQuiz2") << QStringLiteral("cobInhabitants")
                           << QStringLiteral("Äntwert: Awunnerzuel");
    QTest::newRow("wards") << QByteArray("mQuiz3") << QStringLiteral("cobWards")
                           << QStringLiteral("Äntwert: Wahlbezierk");
}

// Qt names a list by its own name on some platforms and by its label on Linux: both are set.
void TestAccessibility::answerListsAreNamedAndLabelled()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, list);
    QFETCH(QString, name);
    ChooseMenu(fTarvo1, "mQuiz", command.constData());
    QWidget *answerList = fTarvo1->findChild<QWidget *>(list);
    QCOMPARE(answerList->accessibleName(), name);
    QStringList labels;
    for (const auto &relation : Accessible(answerList)->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{QStringLiteral("Äntwert")});
}

void TestAccessibility::everyMenuItemIsNamed()
{
    for (const char *menuName : {"mQuiz", "mHelp"}) {
        QAccessibleInterface *menu = Accessible(fTarvo1->findChild<QMenu *>(QString::fromLatin1(menuName)));
        QVERIFY(menu->childCount() > 0);
        for (int item = 0; item < menu->childCount(); ++item)
            QVERIFY2(!menu->child(item)->text(QAccessible::Name).isEmpty(), menuName);
    }
}

void TestAccessibility::feedbackAndDialogTextsAreReadable()
{
    auto *button = MainControl<QPushButton>("btQuestion");
    Click(button);
    Click(button);
    const QString feedback = MainControl<QLineEdit>("edEval")->text();
    QCOMPARE(Accessible(MainControl<QLineEdit>("edEval"))->text(QAccessible::Value), feedback);

    QStringList texts;
    OnNextModalDialog([&texts](QWidget *dialog) {
        texts = ReadableTexts(Accessible(dialog));
        QTest::mouseClick(qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    }, "QMessageBox");
    ChooseMenu(fTarvo1, "mHelp", "mHelpAbout");
    QVERIFY(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Versioun 2.0")));
}

void TestAccessibility::pickerPicturesAreReachableButAnonymous()
{
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(MainControl<QPushButton>("btQuestion"));
    bool checked = false;
    OnNextModalDialog([&checked](QWidget *dialog) {
        QAccessibleInterface *picker = Accessible(dialog);
        QList<QAccessibleInterface *> pictures;
        for (int child = 0; child < picker->childCount(); ++child)
            if (picker->child(child)->role() == QAccessible::Graphic)
                pictures << picker->child(child);
        QCOMPARE(pictures.size(), 12);
        for (QAccessibleInterface *picture : pictures) {
            const QString said = picture->text(QAccessible::Name) + picture->text(QAccessible::Description);
            QVERIFY(!said.isEmpty());
            for (const QString &canton : CantonList())
                QVERIFY2(!said.contains(canton), qPrintable(said));
        }
        // A screen reader user can select a picture and confirm it.
        pictures[3]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(pictures[3]->state().selected);
        QVERIFY(!pictures[0]->state().selected);
        Accessible(fEmblems->findChild<QPushButton *>(QStringLiteral("btOK")))
            ->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        checked = true;
    }, "TfEmblems");
    Click(MainControl<QPushButton>("btEmblem"));
    QVERIFY(checked);
    QVERIFY(!fEmblems->Chosen.empty());
}

// A screen reader announces the map and the results as windows, as it does the main window.
void TestAccessibility::windowsBesideTheQuizAreWindows()
{
    ChooseMenu(fTarvo1, "mLearn", "mLearnMap");
    ChooseMenu(fTarvo1, "mLearn", "mLearnResults");
    for (const char *window : {"fMap", "fResults"}) {
        QAccessibleInterface *accessible = Accessible(MainControl<QWidget>(window));
        QVERIFY2(accessible->role() == QAccessible::Window, window);
    }
    QCOMPARE(Accessible(fTarvo1)->role(), QAccessible::Window);
    QCOMPARE(Accessible(MainControl<QWidget>("fMap"))->text(QAccessible::Name),
             QStringLiteral("Kaart vu Lëtzebuerg"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
