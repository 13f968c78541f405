// Window tests of the emblem picker and the coat-of-arms quiz played through it.
#include "emblemimage.h"
#include "emblems.h"
#include "jpegwriter.h"
#include "startup.h"
#include "windowtestkit.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEmblemImage *Slot(int slot)
{
    return fEmblems->findChild<TEmblemImage *>(QStringLiteral("imEmblem%1").arg(slot + 1));
}

// The fixture pictures are 40 + canton index pixels wide, so a slot tells its canton.
int CantonInSlot(int slot) { return Slot(slot)->picture().width() - 40; }

QList<int> Arrangement()
{
    QList<int> cantons;
    for (int slot = 0; slot < 12; ++slot)
        cantons << CantonInSlot(slot);
    return cantons;
}

int SlotOfCanton(int canton) { return int(Arrangement().indexOf(canton)); }

QPushButton *Button(const char *name) { return MainControl<QPushButton>(name); }
QString Feedback() { return MainControl<QLineEdit>("edEval")->text(); }
int CantonAsked() { return int(CantonList().indexOf(MainControl<QLineEdit>("edQuestion")->text())); }
TEmblemImage *MainEmblem() { return MainControl<TEmblemImage>("imEmblem"); }

// Opens the picker with the Wopen button, clicks the given cantons' pictures in turn (none
// for an empty list) and confirms with OK; returns the arrangement that was shown.
QList<int> PickInPicker(const QList<int> &cantons)
{
    auto shown = std::make_shared<QList<int>>();
    OnNextModalDialog([shown, cantons](QWidget *dialog) {
        QCOMPARE(dialog, fEmblems);
        *shown = Arrangement();
        for (int slot = 0; slot < 12; ++slot)
            QVERIFY(!Slot(slot)->stretch());
        for (int canton : cantons)
            Click(Slot(SlotOfCanton(canton)));
        Click(fEmblems->findChild<QPushButton *>(QStringLiteral("btOK")));
    }, "TfEmblems");
    Click(Button("btEmblem"));
    return *shown;
}

} // namespace

class TestEmblemPicker : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void pickerHasDesignedLayout();
    void everyShowingPlacesEachCantonOnce();
    void clickSelectsByStretchingAndOkConfirms();
    void okWithNothingSelectedGivesWrongAnswer();
    void openingTwiceReplacesOrClearsAnswer();
    void pictureFaultsLeaveAnswerUnchanged_data();
    void pictureFaultsLeaveAnswerUnchanged();
    void cantonNameCannotLeavePictureFolder();
    void pictureIsFoundByTheNamesBytes_data();
    void pictureIsFoundByTheNamesBytes();
    void wholeQuizThroughPicker();

private:
    void Start(const QByteArray &data = SampleData());
    void AskQuestion();
    std::optional<TQuizFolder> folder;
};

void TestEmblemPicker::Start(const QByteArray &data)
{
    folder.emplace();
    StartQuizIn(*folder, data);
    ChooseMenu(fTarvo1, "mQuiz", "mQuiz4");
}

void TestEmblemPicker::AskQuestion()
{
    Click(Button("btQuestion"));
    QCOMPARE(Button("btQuestion")->text(), QStringLiteral("Äntwert"));
}

void TestEmblemPicker::cleanup()
{
    EndQuiz();
    folder.reset();
}

void TestEmblemPicker::pickerHasDesignedLayout()
{
    Start();
    QCOMPARE(fEmblems->objectName(), QStringLiteral("fEmblems"));
    QVERIFY(!fEmblems->isVisible());
    QCOMPARE(fEmblems->windowTitle(), QStringLiteral("Wopen"));
    QCOMPARE(fEmblems->size(), QSize(675, 318));
    QCOMPARE(fEmblems->minimumSize(), fEmblems->maximumSize());
    const Qt::WindowFlags flags = fEmblems->windowFlags();
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(fEmblems->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Fir e Wopen auszewielen, einfach uklicken. Mat \"OK\" zréck an "
                            "d'Haaptfënster."));
    for (int slot = 0; slot < 12; ++slot) {
        QCOMPARE(Slot(slot)->geometry(), QRect(10 + 111 * (slot % 6), slot < 6 ? 48 : 160, 100, 100));
        QVERIFY(Slot(slot)->proportional());
        QCOMPARE(Slot(slot)->focusPolicy(), Qt::NoFocus);
    }
    auto *ok = fEmblems->findChild<QPushButton *>(QStringLiteral("btOK"));
    QCOMPARE(ok->geometry(), QRect(571, 280, 94, 31));
    QVERIFY(!ok->isDefault() && !ok->autoDefault());
}

void TestEmblemPicker::everyShowingPlacesEachCantonOnce()
{
    Start();
    AskQuestion();
    QSet<QList<int>> arrangements;
    for (int showing = 0; showing < 5; ++showing) {
        QList<int> shown = PickInPicker({});
        arrangements.insert(shown);
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QVERIFY(!fEmblems->isVisible());
    }
    QVERIFY(arrangements.size() > 1);
}

void TestEmblemPicker::clickSelectsByStretchingAndOkConfirms()
{
    Start();
    AskQuestion();
    const int asked = CantonAsked();
    const int other = (asked + 1) % 12;
    OnNextModalDialog([&](QWidget *) {
        TEmblemImage *first = Slot(SlotOfCanton(other));
        TEmblemImage *second = Slot(SlotOfCanton(asked));
        Click(first);
        QVERIFY(first->stretch());
        Click(second);
        QVERIFY(!first->stretch());
        QVERIFY(second->stretch());
        Click(second); // clicking the selected picture again keeps it selected
        QVERIFY(second->stretch());
        Click(fEmblems->findChild<QPushButton *>(QStringLiteral("btOK")));
    });
    Click(Button("btEmblem"));
    QVERIFY(!fEmblems->isVisible());
    QCOMPARE(MainEmblem()->picture().width(), 40 + asked);
    Click(Button("btQuestion"));
    QCOMPARE(Feedback(), QStringLiteral("Dat ass richteg!"));
    QVERIFY(!Button("btEmblem")->isEnabled());
    QCOMPARE(MainEmblem()->picture().width(), 40 + asked); // stays until the next question
    Click(Button("btQuestion"));
    QVERIFY(MainEmblem()->picture().isNull());
}

void TestEmblemPicker::okWithNothingSelectedGivesWrongAnswer()
{
    Start();
    AskQuestion();
    PickInPicker({});
    QVERIFY(MainEmblem()->picture().isNull());
    Click(Button("btQuestion"));
    QCOMPARE(Feedback(), QStringLiteral("Falsch! "));
}

void TestEmblemPicker::openingTwiceReplacesOrClearsAnswer()
{
    Start();
    AskQuestion();
    const int asked = CantonAsked();
    const int kapellen = 4;
    const int wrong = asked == kapellen ? 0 : kapellen;
    PickInPicker({asked});
    PickInPicker({wrong});
    QCOMPARE(MainEmblem()->picture().width(), 40 + wrong);
    PickInPicker({}); // nothing confirmed: the answer is gone, the last picture stays
    QCOMPARE(MainEmblem()->picture().width(), 40 + wrong);
    Click(Button("btQuestion"));
    QCOMPARE(Feedback(), QStringLiteral("Falsch! "));

    AskQuestion();
    const int next = CantonAsked();
    const int picked = next == kapellen ? 0 : kapellen;
    PickInPicker({picked});
    Click(Button("btQuestion"));
    QCOMPARE(Feedback(), picked == kapellen
                             ? QStringLiteral("Falsch! Dat ausgewielte Wopen ass dat vu Kapellen")
                             : QStringLiteral("Falsch! Dat ausgewielte Wopen ass dat vun Dikrech"));
}

void TestEmblemPicker::pictureFaultsLeaveAnswerUnchanged_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << true << QByteArray()
                             << QStringLiteral("Unable to open file \"./Wopen/Lëtzebuerg.jpg\".");
    QTest::newRow("empty") << false << QByteArray() << QStringLiteral("JPEG error.");
    QTest::newRow("not a JPEG") << false << QByteArray("GIF89a not really") << QStringLiteral("JPEG error.");
    QTest::newRow("truncated") << false << JpegClaiming(8, 8).left(40) << QStringLiteral("JPEG error.");
    QTest::newRow("claims 30000 x 30000") << false << JpegClaiming(30000, 30000)
                                          << QStringLiteral("JPEG error.");
}

void TestEmblemPicker::pictureFaultsLeaveAnswerUnchanged()
{
    QFETCH(bool, remove);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Start();
    AskQuestion();
    const int asked = CantonAsked();
    PickInPicker({asked});

    const QString broken = QStringLiteral("Wopen/Lëtzebuerg.jpg");
    if (remove)
        QVERIFY(QDir(folder->Path()).remove(broken));
    else
        folder->WriteFile(broken, content);
    auto seen = std::make_shared<TSeenDialog>();
    bool pickerOpenAtError = true;
    OnNextModalDialog([&, seen](QWidget *dialog) {
        pickerOpenAtError = fEmblems->isVisible();
        *seen = ReadMessageBox(dialog);
        QTest::mouseClick(qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    }, "QMessageBox");
    Click(Button("btEmblem"));
    QVERIFY(seen->seen);
    QVERIFY(!pickerOpenAtError);
    QVERIFY(seen->text.startsWith(message + QStringLiteral("\n\n")));
    QCOMPARE(MainEmblem()->picture().width(), 40 + asked);
    Click(Button("btQuestion"));
    QCOMPARE(Feedback(), QStringLiteral("Dat ass richteg!"));
}

void TestEmblemPicker::cantonNameCannotLeavePictureFolder()
{
    QByteArray data = SampleData();
    data.replace("Wolz           ", "../Wolz        ");
    Start(data);
    // The picture exists where the name points, outside the picture folder: still refused.
    folder->WriteFile(QStringLiteral("Wolz.jpg"), JpegClaiming(8, 8));
    AskQuestion();
    const auto error = AnswerNextMessageBox(QMessageBox::Ok);
    Click(Button("btEmblem"));
    QVERIFY(error->seen);
    QVERIFY(error->text.startsWith(QStringLiteral("Unable to open file \"./Wopen/../Wolz.jpg\".")));
}

void TestEmblemPicker::pictureIsFoundByTheNamesBytes_data()
{
    QTest::addColumn<QByteArray>("canton");
    QTest::addColumn<QByteArray>("bytes");
    // Qt's image reader would take "@2x" for a picture of double density, drawn at half size.
    QTest::newRow("ending in @2x") << QByteArray("Wolz") << QByteArray("Wolz@2x");
    QTest::newRow("Latin-1 byte") << QByteArray("Réiden") << QByteArray("R\xE9iden");
}

void TestEmblemPicker::pictureIsFoundByTheNamesBytes()
{
    QFETCH(QByteArray, canton);
    QFETCH(QByteArray, bytes);
    QByteArray data = SampleData();
    data.replace(canton.leftJustified(15), bytes.leftJustified(15));
    Start(data);
    const int index = int(CantonList().indexOf(QString::fromUtf8(canton)));
    const QSize natural(40 + index, 30);
    QImage picture(natural, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray jpeg = EncodeJpeg(picture, TJpegKind::Baseline);
    const QByteArray path = QFile::encodeName(folder->Path()) + "/Wopen/" + bytes + ".jpg";
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(file >= 0);
    QCOMPARE(write(file, jpeg.constData(), size_t(jpeg.size())), ssize_t(jpeg.size()));
    close(file);

    AskQuestion();
    PickInPicker({index});
    QCOMPARE(Slot(SlotOfCanton(index))->naturalSize(), natural);
    QCOMPARE(MainEmblem()->drawnSize(), natural);
    QCOMPARE(MainEmblem()->picture().devicePixelRatio(), 1.0);
}

void TestEmblemPicker::wholeQuizThroughPicker()
{
    Start();
    const auto verdict = AnswerNextMessageBox(QMessageBox::Ok);
    for (int question = 0; question < 12; ++question) {
        AskQuestion();
        const int asked = CantonAsked();
        const bool right = question >= 2;
        PickInPicker({right ? asked : (asked + 1) % 12});
        Click(Button("btQuestion"));
        QCOMPARE(Feedback() == QStringLiteral("Dat ass richteg!"), right);
    }
    QVERIFY(verdict->seen);
    QCOMPARE(verdict->text, QStringLiteral("Bravo! Do kann ee wohl soen: Een dee sech mat de Wope vun "
                                           "de lëtzebuerger Kantonen auskennt!"));
    QVERIFY(!Button("btQuestion")->isEnabled());
    QVERIFY(!Button("btEmblem")->isEnabled());
}

QTEST_MAIN(TestEmblemPicker)
#include "tst_emblems.moc"
