// Window tests of where the windows come up, run on screens of two sizes (the test's platform
// configuration gives the screen): every window on the screen, and on a screen with room for
// them all none covers another.
#include "progressstore.h"
#include "windowplacement.h"
#include "windowtestkit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

class TestWindowPlaces : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void mapAndResultsBesideTheQuiz_data();
    void mapAndResultsBesideTheQuiz();
    void pickerOnTheScreen();
    void sideWindowsLeaveTheQuizFree_data();
    void sideWindowsLeaveTheQuizFree();
    void sideWindowsInEveryOrder_data();
    void sideWindowsInEveryOrder();
    void placeKeepsTheQuizAndTheColumns_data();
    void placeKeepsTheQuizAndTheColumns();

private:
    std::optional<TQuizFolder> folder;
};

void TestWindowPlaces::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestWindowPlaces::mapAndResultsBesideTheQuiz_data()
{
    QTest::addColumn<QByteArrayList>("commands");
    QTest::newRow("map, then results") << QByteArrayList{"mLearnMap", "mLearnResults"};
    QTest::newRow("results, then map") << QByteArrayList{"mLearnResults", "mLearnMap"};
}

void TestWindowPlaces::mapAndResultsBesideTheQuiz()
{
    QFETCH(QByteArrayList, commands);
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    QList<QWidget *> windows = {fTarvo1};
    for (const QByteArray &command : commands) {
        ChooseMenu(fTarvo1, "mLearn", command.constData());
        const QString name =
            command == "mLearnMap" ? QStringLiteral("fMap") : QStringLiteral("fResults");
        windows << fTarvo1->findChild<QWidget *>(name);
        QVERIFY(windows.back() && QTest::qWaitForWindowExposed(windows.back()));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    int room = 0;
    for (const QWidget *window : windows) {
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(window->objectName() + QLatin1Char(' ') +
                            QString::number(window->frameGeometry().x()) + QLatin1Char(',') +
                            QString::number(window->frameGeometry().y()) + QLatin1Char(' ') +
                            QString::number(window->frameGeometry().width()) + QLatin1Char('x') +
                            QString::number(window->frameGeometry().height())));
        room += window->frameGeometry().width() + 8;
    }
    // Side by side they need the screen's width.
    if (room > screen.width())
        return;
    for (qsizetype first = 0; first < windows.size(); ++first)
        for (qsizetype second = first + 1; second < windows.size(); ++second)
            QVERIFY2(!windows[first]->frameGeometry().intersects(windows[second]->frameGeometry()),
                     qPrintable(windows[first]->objectName() + QLatin1Char('/') +
                                windows[second]->objectName()));
}

// The picker comes up where it was designed, moved only as far as puts it on the screen.
void TestWindowPlaces::pickerOnTheScreen()
{
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
    Click(MainControl<QPushButton>("btQuestion"));
    auto place = std::make_shared<QRect>();
    OnNextModalDialog(
        [place](QWidget *dialog) {
            *place = dialog->frameGeometry();
            Click(dialog->findChild<QPushButton *>(QStringLiteral("btOK")));
        },
        "TfEmblems");
    Click(MainControl<QPushButton>("btEmblem"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(!place->isEmpty());
    QVERIFY2(screen.contains(*place),
             qPrintable(QStringLiteral("%1,%2").arg(place->x()).arg(place->y())));
    if (screen.contains(QRect(QPoint(600, 339), place->size())))
        QCOMPARE(place->topLeft(), QPoint(600, 339));
}

void TestWindowPlaces::sideWindowsLeaveTheQuizFree_data()
{
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("map") << QByteArrayList{"mLearnMap"} << QStringList{QStringLiteral("fMap")};
    QTest::newRow("results") << QByteArrayList{"mLearnResults"}
                             << QStringList{QStringLiteral("fResults")};
    QTest::newRow("progress") << QByteArrayList{"mLearnProgress"}
                              << QStringList{QStringLiteral("fProgress")};
    QTest::newRow("map, then results")
        << QByteArrayList{"mLearnMap", "mLearnResults"}
        << QStringList{QStringLiteral("fMap"), QStringLiteral("fResults")};
}

// Where their minimum sizes allow, the windows are made smaller to fit beside the main window,
// which stays at its place, rather than cover it.
void TestWindowPlaces::sideWindowsLeaveTheQuizFree()
{
    QFETCH(QByteArrayList, commands);
    QFETCH(QStringList, windows);
    // "Fortschrëtt" needs a store, here an empty one of the test's own; the others are shown
    // without one, which would add the map's row of layers.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    if (commands.contains("mLearnProgress"))
        QVERIFY(TProgressStore().OpenOrCreate());
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    for (const QByteArray &command : commands)
        ChooseMenu(fTarvo1, "mLearn", command.constData());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(fTarvo1->pos(), QPoint(303, 143));
    for (const QString &name : windows) {
        QWidget *window = fTarvo1->findChild<QWidget *>(name);
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        const QRect place = window->frameGeometry();
        const QString where = QStringLiteral("%1 %2,%3 %4x%5")
                                  .arg(name)
                                  .arg(place.x())
                                  .arg(place.y())
                                  .arg(place.width())
                                  .arg(place.height());
        QVERIFY2(screen.contains(place), qPrintable(where));
        QVERIFY2(!place.intersects(fTarvo1->frameGeometry()), qPrintable(where));
        QVERIFY(window->size().width() >= window->minimumSizeHint().width());
        QVERIFY(window->size().height() >= window->minimumSizeHint().height());
    }
    EndQuiz();
    qunsetenv("XDG_DATA_HOME");
}

namespace {

QString Where(const QWidget *window)
{
    const QRect place = window->frameGeometry();
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(window->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

// Whether every column of the window's tables is wholly in view.
bool ShowsEveryColumn(const QWidget *window)
{
    for (const QTableView *table : window->findChildren<QTableView *>()) {
        const QHeaderView *header = table->horizontalHeader();
        const int last = header->count() - 1;
        if (!table->isVisible() || last < 0)
            continue;
        // A stretched last column is in view when it is as wide as its contents need.
        const int needed = header->sectionPosition(last) +
                           std::max(header->sectionSizeHint(last),
                                    header->stretchLastSection() ? 0 : header->sectionSize(last));
        if (header->offset() != 0 || needed > table->viewport()->width())
            return false;
    }
    return true;
}

// The learner's store with an answer in each quiz kind, so that the map shows its row of layers
// and the progress table a row per kind.
void WriteStoreOfEveryKind()
{
    TProgressStore store;
    QVERIFY(store.OpenOrCreate());
    const TMilliseconds now = QDateTime::currentMSecsSinceEpoch();
    for (std::int32_t kind = 1; kind <= 6; ++kind)
        QVERIFY(store.Record(
            {kind, kind == 4 ? "Dikrech" : "Dikrech1", "Dikrech", kind % 2 == 0, now, 900}));
}

} // namespace

void TestWindowPlaces::sideWindowsInEveryOrder_data()
{
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<bool>("longTitle");
    QTest::addColumn<QByteArrayList>("commands");
    const QByteArrayList withoutStore = {"mLearnMap", "mLearnResults"};
    QByteArrayList all = {"mLearnMap", "mLearnProgress", "mLearnResults"};
    for (const bool longTitle : {false, true}) {
        QByteArrayList order = withoutStore;
        do
            QTest::addRow("no store%s: %s", longTitle ? ", long title" : "",
                          order.join(", ").constData())
                << false << longTitle << order;
        while (std::next_permutation(order.begin(), order.end()));
        order = all;
        std::sort(order.begin(), order.end());
        do
            QTest::addRow("store%s: %s", longTitle ? ", long title" : "",
                          order.join(", ").constData())
                << true << longTitle << order;
        while (std::next_permutation(order.begin(), order.end()));
    }
}

// Whatever the order they are opened in, the side windows leave the main window free, stay on the
// screen and show every column of their tables; on a screen with room for all of them, none
// covers another. A long title keeps the main window's size and its heading centred.
void TestWindowPlaces::sideWindowsInEveryOrder()
{
    QFETCH(bool, withStore);
    QFETCH(bool, longTitle);
    QFETCH(QByteArrayList, commands);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    if (withStore)
        WriteStoreOfEveryKind();
    folder.emplace();
    StartQuizIn(*folder, SampleData());
    const QSize mainSize = fTarvo1->size();
    if (longTitle) {
        // The longest title there is: the inhabitants quiz in the canton with the longest name.
        ChooseMenu(fTarvo1, "mQuiz", "mQuiz2");
        ChooseCanton(CantonList().indexOf(QStringLiteral("Esch-Uelzecht")) + 1);
    }
    QList<QWidget *> windows;
    for (const QByteArray &command : commands) {
        ChooseMenu(fTarvo1, "mLearn", command.constData());
        const char *name = command == "mLearnMap"        ? "fMap"
                           : command == "mLearnProgress" ? "fProgress"
                                                         : "fResults";
        windows << fTarvo1->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY(windows.back() && QTest::qWaitForWindowExposed(windows.back()));
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(fTarvo1->size(), mainSize);
    QCOMPARE(fTarvo1->pos(), QPoint(303, 143));
    const auto *heading = MainControl<QLabel>("StaticText1");
    QVERIFY(std::abs(heading->geometry().center().x() - fTarvo1->rect().center().x()) <= 1);
    const auto *title = MainControl<QLabel>("laQuiz");
    QVERIFY2(title->geometry().right() < fTarvo1->width(), qPrintable(title->text()));
    QVERIFY(!title->geometry().intersects(MainControl<QLabel>("laQuestion")->geometry()));
    QStringList places = {Where(fTarvo1)};
    for (const QWidget *window : windows)
        places << Where(window);
    const QString all = places.join(QStringLiteral("; "));
    for (qsizetype index = 0; index < windows.size(); ++index) {
        const QWidget *window = windows[index];
        QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(all));
        QVERIFY2(!window->frameGeometry().intersects(fTarvo1->frameGeometry()), qPrintable(all));
        if (window->objectName() == QStringLiteral("fMap"))
            QCOMPARE(window->findChild<QWidget *>(QStringLiteral("wiMapLayer"))->isVisible(),
                     withStore);
        // Only the small screen lacks the room for whole tables: beside the main window it has
        // 295 pixels to the left, 231 to the right and 248 below.
        if (screen.width() < 1600)
            continue;
        QVERIFY2(ShowsEveryColumn(window), qPrintable(all));
        // Each window is placed as it opens, the others staying where they are, yet the middling
        // screen and the large one have room for all three, whatever their order.
        for (qsizetype other = index + 1; other < windows.size(); ++other)
            QVERIFY2(!window->frameGeometry().intersects(windows[other]->frameGeometry()),
                     qPrintable(all));
    }
    EndQuiz();
    qunsetenv("XDG_DATA_HOME");
}

void TestWindowPlaces::placeKeepsTheQuizAndTheColumns_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<bool>("coversOthers");
    const QRect small(0, 0, 1024, 768);
    const QRect map(0, 0, 295, 476);
    // The map, the results and the progress window as they ask on a small screen.
    QTest::newRow("room at its own size")
        << QRect(0, 0, 1920, 1080) << QList<QRect>{} << QSize(424, 604) << QSize(281, 476) << false;
    QTest::newRow("cut in height, not below its columns")
        << small << QList<QRect>{map} << QSize(684, 404) << QSize(684, 122) << false;
    QTest::newRow("no room clear of the others")
        << small << QList<QRect>{map, QRect(0, 516, 684, 252)} << QSize(624, 664) << QSize(624, 458)
        << true;
}

// A window may cover another side window where the screen has no room for it, never the main
// window, and is never cut below the least it asks where a clear room has it.
void TestWindowPlaces::placeKeepsTheQuizAndTheColumns()
{
    QFETCH(QRect, screen);
    QFETCH(QList<QRect>, others);
    QFETCH(QSize, size);
    QFETCH(QSize, least);
    QFETCH(bool, coversOthers);
    const QRect mainWindow(303, 143, 482, 369);
    const std::vector<QRect> sideWindows(others.begin(), others.end());
    const QRect place = FitBesideWindows({size, least, QSize(262, 458), TShrink::Freely},
                                         mainWindow, sideWindows, screen);
    const QString where = QStringLiteral("%1,%2 %3x%4")
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height());
    QVERIFY2(screen.contains(place), qPrintable(where));
    QVERIFY2(!place.intersects(mainWindow), qPrintable(where));
    const bool covers = std::any_of(sideWindows.begin(), sideWindows.end(),
                                    [&](const QRect &other) { return place.intersects(other); });
    QCOMPARE(covers, coversOthers);
    if (!covers)
        QVERIFY2(place.width() >= least.width() && place.height() >= least.height(),
                 qPrintable(where));
}

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
