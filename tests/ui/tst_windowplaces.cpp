// Window tests of where the windows come up, run on screens of two sizes (the test's platform
// configuration gives the screen): every window on the screen, and on a screen with room for
// them all none covers another.
#include "progressstore.h"
#include "windowtestkit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
