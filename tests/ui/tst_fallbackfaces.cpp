// Window tests of the main window on a system without the design's faces, DejaVu standing in
// for them (the test runs with a font configuration that hides them): no caption is cut and
// the menu bar shows every menu. With the design's faces the first-paint test holds the pixels.
#include "captionfit.h"
#include "designfont.h"
#include "windowtestkit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

QWidget *Content() { return fTarvo1->centralWidget(); }

// Whether the menu bar shows every title in full, with none in its extension.
void CheckEveryMenuShown(const QMenuBar *bar)
{
    for (QAction *title : bar->actions()) {
        const QRect place = bar->actionGeometry(title);
        QVERIFY2(!place.isEmpty() && bar->rect().contains(place), qPrintable(title->text()));
    }
    for (const QToolButton *button : bar->findChildren<QToolButton *>())
        QVERIFY(!button->isVisible()); // the extension that holds menus with no room
}

// The controls the window shows besides the label, that a label's caption must not run under.
QStringList ControlsOver(const QLabel *label)
{
    QStringList over;
    for (const QWidget *control : Content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != label && control->isVisible() &&
            control->geometry().intersects(label->geometry()))
            over << control->objectName();
    return over;
}

} // namespace

class TestFallbackFaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void captionsAreWhole_data();
    void captionsAreWhole();
    void menuBarShowsEveryMenu();
    void menuBarGrowsForATallFace();

private:
    std::optional<TQuizFolder> folder;
};

void TestFallbackFaces::initTestCase()
{
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
             "the test's font configuration was not used");
    folder.emplace();
    StartQuizIn(*folder, SampleData());
}

void TestFallbackFaces::cleanup() { CancelPendingDialogAnswers(); }

void TestFallbackFaces::captionsAreWhole_data()
{
    QTest::addColumn<QByteArray>("menu");
    QTest::addColumn<QByteArray>("command");
    for (const char *command : {"mQuiz1", "mQuiz2", "mQuiz3", "mQuiz4"})
        QTest::newRow(command) << QByteArray("mQuiz") << QByteArray(command);
    QTest::newRow("mLearnMapQuiz") << QByteArray("mLearn") << QByteArray("mLearnMapQuiz");
}

void TestFallbackFaces::captionsAreWhole()
{
    QFETCH(QByteArray, menu);
    QFETCH(QByteArray, command);
    ChooseMenu(fTarvo1, menu.constData(), command.constData());
    // The desktop's own face, not any face that a bare style hint would take.
    const QString desktopFace =
        QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    for (const QLabel *label : Content()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!label->isVisible())
            continue;
        const QByteArray name = label->objectName().toLatin1();
        QCOMPARE(QFontInfo(label->font()).family(), desktopFace);
        QVERIFY2(label->width() >= label->sizeHint().width(), name);
        QVERIFY2(label->height() >= label->sizeHint().height(), name);
        QVERIFY2(label->geometry().right() < Content()->width(), name);
        QCOMPARE(ControlsOver(label), QStringList());
    }
    // The score grid's titles, which stand in a column of their own.
    auto *grid = MainControl<QTableWidget>("sgEval");
    QVERIFY(grid->columnWidth(0) >=
            static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(0));
    QVERIFY(grid->geometry().right() < Content()->width());
}

void TestFallbackFaces::menuBarShowsEveryMenu()
{
    auto *bar = MainControl<QMenuBar>("mMenu");
    CheckEveryMenuShown(bar);
    QCOMPARE(Content()->height(), fTarvo1->height() - bar->height());
}

// A face whose titles are taller than the design's bar: the bar grows rather than hide them.
void TestFallbackFaces::menuBarGrowsForATallFace()
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    for (const QString &title :
         {QStringLiteral("&Quiz"), QStringLiteral("&Léieren"), QStringLiteral("&Hëllef")})
        bar->addMenu(title)->addAction(QStringLiteral("Iwwer"));
    bar->setFont(DesignFont(30));
    window.resize(478, 340 + FitMenuBar(bar, 25));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CheckEveryMenuShown(bar);
    QVERIFY(bar->height() > 25);
}

QTEST_MAIN(TestFallbackFaces)
#include "tst_fallbackfaces.moc"
