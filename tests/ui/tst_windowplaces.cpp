// Window tests of where the windows come up, run on screens of two sizes (the test's platform
// configuration gives the screen): every window on the screen, and on a screen with room for
// them all none covers another.
#include "windowtestkit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <optional>

class TestWindowPlaces : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void mapAndResultsBesideTheQuiz_data();
    void mapAndResultsBesideTheQuiz();
    void pickerOnTheScreen();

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

QTEST_MAIN(TestWindowPlaces)
#include "tst_windowplaces.moc"
